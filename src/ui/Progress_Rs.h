#pragma once
// A filled progress bar with an optional label ("value/max" or "N%") and tweened moves of the bar.
// Fields are node paths from this object, found in Awake. Numbers shown are cut to whole numbers.

#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/tween/Tween.h"
#include "ui/NodeFields.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

class Progress_Rs final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> progressImg;  // filled image
    engine::Ref<engine::Text> progressText;  // may be empty
    engine::Tween t;                         // the running ScrollTo move

    void Refresh(float value, float max, bool isKill);  // fill value/max; text min(value,max) "/" max
    void RefreshType2(float value, float max);          // fill value/max; text value/max×100 "%"
    engine::Tween JumpScoreEffect(float fromScor, float toScore, float time, std::function<void(float)> anction,
                                  std::function<void()> cb);
    engine::Tween ScrollTo(float from, float to, float max, float time, std::function<void()> cb);  // stored in t
    void ScrollToType2(float from, float to, float max, float time, float delayTime, std::function<void()> cb);

    void Awake() override;
    std::string_view TypeName() const override { return "Progress_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    NodeFields nodes_;
};
