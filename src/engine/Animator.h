#pragma once
// Animation-controller parameters (ints, floats, bools, triggers) and a tiny procedural pose the renderer
// applies to the object: the game's ball squashes against walls ("ZhuangQiang" 1/2) and bounces
// ("HuiTan", "FanQiang"), so the controller turns those parameters into a short scale pulse of its transform.
//   SetInteger / GetInteger ...   parameters by name; unknown names read as 0
//   pulseSeconds                  = 0.18, length of the squash pulse after a parameter change

#include <map>
#include <string>
#include <string_view>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace engine {

class Animator : public Behaviour {
public:
    void SetInteger(std::string_view name, int value);
    [[nodiscard]] int GetInteger(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    [[nodiscard]] float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    [[nodiscard]] bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    [[nodiscard]] const std::map<std::string, float, std::less<>>& Parameters() const { return params_; }

    float pulseSeconds = 0.18f;
    float squash = 0.25f;  // fraction of scale lost along the hit axis at the pulse's peak

    void Awake() override;
    void Update() override;
    std::string_view TypeName() const override { return "Animator"; }
    void Visit(FieldVisitor& v) override;

private:
    void StartPulse(std::string_view name, float value);

    std::map<std::string, float, std::less<>> params_;
    Vec3 restScale_ = Vec3::One();
    Vec3 pulseAxis_{};  // scale change direction of the current pulse
    float pulseLeft_ = 0.0f;
};

}  // namespace engine
