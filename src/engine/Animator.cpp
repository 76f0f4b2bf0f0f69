/*
 * Stores named parameters as floats in one map and turns some changes into a short scale pulse.
 * Integers and triggers go through StartPulse, which picks the axes and sets the timer that Update
 * counts down; floats and bools are only stored. The pulse is computed from the scale saved in
 * Awake, so restarting it midway does not build up distortion.
 */
#include "engine/Animator.h"

#include <cmath>
#include <numbers>

#include "engine/FieldVisitor.h"
#include "engine/Time.h"

namespace engine {

void Animator::SetInteger(std::string_view name, int value) {
    params_[std::string(name)] = static_cast<float>(value);
    StartPulse(name, static_cast<float>(value));
}
int Animator::GetInteger(std::string_view name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0 : static_cast<int>(it->second);
}
void Animator::SetFloat(std::string_view name, float value) {
    params_[std::string(name)] = value;
}
float Animator::GetFloat(std::string_view name) const {
    auto it = params_.find(name);
    return it == params_.end() ? 0.0f : it->second;
}
void Animator::SetBool(std::string_view name, bool value) {
    params_[std::string(name)] = value ? 1.0f : 0.0f;
}
bool Animator::GetBool(std::string_view name) const {
    return GetFloat(name) != 0.0f;
}
void Animator::SetTrigger(std::string_view name) {
    // Only starts the pulse: no parameter is stored, so reading the name back is unaffected.
    StartPulse(name, 1.0f);
}

void Animator::Awake() {
    restScale_ = transform()->localScale;
}

void Animator::StartPulse(std::string_view name, float value) {
    // Setting an integer back to 0 is stored but does not move the object.
    if (value == 0.0f) return;
    // 1: hit sideways (squash along x), 2: hit up/down (squash along z); others bounce uniformly.
    if (name == "ZhuangQiang") {
        pulseAxis_ = value == 1.0f ? Vec3{-1, 0.5f, 0.5f} : Vec3{0.5f, 0.5f, -1};
    } else {
        pulseAxis_ = Vec3{0.3f, 0.3f, 0.3f};
    }
    pulseLeft_ = pulseSeconds;
}

void Animator::Update() {
    if (pulseLeft_ <= 0.0f) return;
    pulseLeft_ -= Time::deltaTime;
    const float t = pulseLeft_ > 0.0f ? 1.0f - pulseLeft_ / pulseSeconds : 1.0f;
    // Half a sine wave, 0 at both ends and largest at t = 0.5. With squash 0.25 and axis {-1, 0.5,
    // 0.5}, the peak scales x by 0.75 and y and z by 1.125.
    const float k = std::sin(t * std::numbers::pi_v<float>) * squash;
    transform()->localScale = {restScale_.x * (1 + pulseAxis_.x * k), restScale_.y * (1 + pulseAxis_.y * k),
                               restScale_.z * (1 + pulseAxis_.z * k)};
    // The sine of a float pi is not exactly 0, so the saved scale is put back as it was.
    if (pulseLeft_ <= 0.0f) transform()->localScale = restScale_;
}

void Animator::Visit(FieldVisitor& v) {
    v.Field("pulseSeconds", pulseSeconds);
    v.Field("squash", squash);
}

}  // namespace engine
