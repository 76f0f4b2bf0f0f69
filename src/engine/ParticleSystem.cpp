/*
 * Moves, fades and expires particles on the CPU and emits new ones. Update feeds the frame time to
 * Simulate, which ages the existing particles first and then, while playing, emits by rate and by
 * cycle. Play and Simulate both create particles through Emit, which stops at maxParticles. After
 * Stop without clear, the remaining particles go on moving until their lifetime ends.
 */
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/FieldVisitor.h"
#include "engine/Random.h"
#include "engine/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    if (playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    elapsed_ = 0.0f;
    rateCarry_ = 0.0f;
    Emit(burstCount);
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
}

void ParticleSystem::Emit(int count) {
    const Vec3 origin = transform()->position();
    const float maxAngle = std::clamp(spread, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180.0f;
    for (int i = 0; i < count && static_cast<int>(particles_.size()) < maxParticles; ++i) {
        // Direction uniformly inside the cone around +Y.
        const float cosMax = std::cos(maxAngle);
        // A uniform z, rather than a uniform angle, gives equal density over the sphere's surface.
        // With spread 90, cosMax is about 0 and z covers the upper half; with 180 it runs from -1
        // to 1.
        const float z = Random::Range(cosMax, 1.0f);
        const float phi = Random::Range(0.0f, 2.0f * std::numbers::pi_v<float>);
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        const Vec3 dir{r * std::cos(phi), z, r * std::sin(phi)};
        Particle p;
        p.position = origin;
        p.velocity = dir * (startSpeed * Random::Range(0.6f, 1.0f));
        p.lifetime = startLifetime * Random::Range(0.7f, 1.0f);
        p.size = startSize * Random::Range(0.7f, 1.2f);
        p.color = startColor;
        particles_.push_back(p);
    }
}

void ParticleSystem::Simulate(float dt) {
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity.y -= gravity * dt;
        p.position = p.position + p.velocity * dt;
        // Guards the division when lifetime is zero; such a particle turns fully transparent and
        // the erase below removes it.
        const float left = p.lifetime > 0 ? 1.0f - p.age / p.lifetime : 0.0f;
        p.color = startColor;
        p.color.a = startColor.a * std::clamp(left, 0.0f, 1.0f);
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!playing_) return;
    elapsed_ += dt;
    if (rateOverTime > 0.0f) {
        // Carries the fraction of a particle between steps: at rate 10 and dt 0.25, 2.5 emits 2
        // and keeps 0.5, so the next step reaches 3.0 and emits 3.
        rateCarry_ += rateOverTime * dt;
        const int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        Emit(n);
    }
    if (elapsed_ >= duration) {
        if (loop) {
            elapsed_ = 0.0f;
            Emit(burstCount);
        } else if (particles_.empty()) {
            playing_ = false;
        }
    }
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime);
}

void ParticleSystem::Visit(FieldVisitor& v) {
    v.Field("duration", duration);
    v.Field("loop", loop);
    v.Field("playOnAwake", playOnAwake);
    v.Field("startLifetime", startLifetime);
    v.Field("startSpeed", startSpeed);
    v.Field("startSize", startSize);
    v.Field("startColor", startColor);
    v.Field("burstCount", burstCount);
    v.Field("rateOverTime", rateOverTime);
    v.Field("gravity", gravity);
    v.Field("spread", spread);
    v.Field("texture", texture);
    v.Field("maxParticles", maxParticles);
}

}  // namespace engine
