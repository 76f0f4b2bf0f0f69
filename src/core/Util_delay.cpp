// Util's delay timer, kept apart so only callers of Delay2Do pull in the tween library.
#include "core/Util.h"

#include "engine/tween/Tweens.h"

namespace GF {

engine::Tween Util::Delay2Do(float time, std::function<void()> complete, std::function<void()> update) {
    // The instance lives for the whole run, so the tween may hold its address.
    float* value = &delayValue_;
    engine::Tween tween = engine::Tweens::To([value] { return *value; }, [value](float v) { *value = v; }, 0.0f, time);
    // The float counts down from `time`; the getter is read when the tween starts, so set it first.
    delayValue_ = time;
    tween.SetEase(engine::Ease::Linear);
    if (update) tween.OnUpdate(std::move(update));
    if (complete) tween.OnComplete(std::move(complete));
    return tween;
}

}  // namespace GF
