#pragma once
// A small CPU particle system: bursts (and an optional steady rate) of billboard particles with gravity,
// fading over their lifetime. The renderer draws `Particles()` as coloured quads.
//   Play / Stop(clear) / Clear, isPlaying   as the game expects; Play restarts a finished system
//   startColor                              the game tints bursts with the level colour

#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class ParticleSystem : public Behaviour {
public:
    struct Particle {
        Vec3 position{};  // world
        Vec3 velocity{};  // world units per second
        float age = 0.0f;
        float lifetime = 1.0f;
        float size = 0.2f;
        Color color{};
    };

    // settings (prefab fields)
    float duration = 1.0f;  // seconds of emission
    bool loop = false;
    bool playOnAwake = false;
    float startLifetime = 0.8f;  // seconds
    float startSpeed = 3.0f;     // world units per second
    float startSize = 0.25f;     // world units
    Color startColor = Color::White();
    int burstCount = 24;        // particles at start of each cycle
    float rateOverTime = 0.0f;  // particles per second while emitting
    float gravity = 4.0f;       // world units per second², downwards
    float spread = 180.0f;      // cone half-angle in degrees around +Y; 180 = sphere
    std::string texture;        // sprite for the quads; "" = soft dot
    int maxParticles = 256;

    void Play();
    void Stop(bool clear = false);
    void Clear();
    [[nodiscard]] bool isPlaying() const { return playing_; }
    [[nodiscard]] const std::vector<Particle>& Particles() const { return particles_; }
    void Simulate(float dt);  // one step; Update calls it with deltaTime

    void Awake() override;
    void Update() override;
    std::string_view TypeName() const override { return "ParticleSystem"; }
    void Visit(FieldVisitor& v) override;

private:
    void Emit(int count);

    std::vector<Particle> particles_;
    bool playing_ = false;
    float elapsed_ = 0.0f;
    float rateCarry_ = 0.0f;
};

}  // namespace engine
