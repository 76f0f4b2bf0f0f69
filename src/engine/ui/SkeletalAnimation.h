#pragma once
// Animated panel art of our own: a rig of sprite parts (child images it builds under its object) driven by
// named animations of keyframed position, rotation, scale and alpha, read from a small JSON description:
//   {"parts": [{"name": "star", "sprite": "Sprites/star", "size": [80, 80], "position": [0, 0],
//               "color": "#ffd34d"}],
//    "animations": {"animation": {"duration": 0.8, "timelines": [
//        {"part": "star", "position": [[0, 0, 0], [0.4, 0, 40]], "rotation": [[0, 0], [0.8, 360]],
//         "scale": [[0, 1, 1], [0.4, 1.4, 1.4]], "alpha": [[0, 1], [0.8, 0]]}]}}}
// Keys are [time, values…], linearly interpolated and held before the first and after the last key.
//   SetAnimation(track, name, loop)   starts a named animation on a track (0 is the one panels use)
//   timeScale                         speed factor of every track (= 1)
//   onComplete                        called with the name at the end of a one-shot play and of every loop
// A missing or broken description, or an unknown animation name, logs one line and shows nothing new.
// Relies on Awake (builds the rig) and Update (advances by game time).

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Behaviour.h"

namespace engine {

class SkeletalAnimation : public Behaviour {
public:
    // settings (prefab fields)
    std::string skeletonData;       // = ""; resource path of the description, e.g. "Skeletons/fullbar"
    std::string startingAnimation;  // = ""; played from Awake when set
    bool startingLoop = false;      // = false
    float timeScale = 1.0f;         // = 1

    // playing
    bool SetAnimation(int track, std::string_view name, bool loop);  // false: unknown name (logged)
    void ClearTrack(int track);                                      // the parts keep their last pose
    [[nodiscard]] bool IsPlaying(int track = 0) const;
    [[nodiscard]] std::string CurrentAnimation(int track = 0) const;  // "" when idle
    [[nodiscard]] float TrackTime(int track = 0) const;               // seconds into the current loop
    [[nodiscard]] std::vector<std::string> AnimationNames() const;
    std::function<void(const std::string&)> onComplete;

    // the rig
    [[nodiscard]] GameObject* Part(std::string_view name) const;     // nullptr before Awake or when unknown
    bool Load(std::string_view jsonText, std::string_view context);  // replaces the rig; false when broken

    SkeletalAnimation();
    ~SkeletalAnimation() override;
    void Awake() override;
    void Update() override;
    void Step(float deltaTime);  // what Update does with the frame's game time (tests)
    std::string_view TypeName() const override { return "SkeletalAnimation"; }
    void Visit(FieldVisitor& v) override;

    struct Rig;  // parsed description and built parts (SkeletalAnimation.cpp)

private:
    struct Track {
        std::string name;
        float time = 0.0f;
        bool loop = false;
        bool playing = false;
    };
    void Apply(const Track& track) const;

    std::unique_ptr<Rig> rig_;
    std::map<int, Track> tracks_;
};

}  // namespace engine
