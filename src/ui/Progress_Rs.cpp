/*
 * Draws a bar's fill and label, at once or step by step while a tween runs. Both scrolling methods
 * go through JumpScoreEffect, which only moves a number and hands it to a callback; the callback
 * redraws the bar. Those callbacks hold a Ref and ask it again at each step, so when it yields
 * null the drawing is skipped while the caller's end callback still runs.
 */
#include "ui/Progress_Rs.h"

#include <algorithm>
#include <memory>

#include "core/Format.h"
#include "engine/FieldVisitor.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

std::string Whole(float value) {
    return GF::Format::Int(GF::Format::ToInt32(static_cast<double>(value)));
}

}  // namespace

void Progress_Rs::Awake() {
    nodes_.Find(transform());
}

void Progress_Rs::Refresh(float value, float max, bool isKill) {
    // ScrollTo's own steps pass false here, because killing t would stop the very tween that is
    // calling.
    if (isKill) t.Kill(false);
    if (engine::Image* img = progressImg.Get()) img->SetFillAmount(value / max);
    // The label is capped at max: 120 of 100 reads "100/100".
    if (engine::Text* text = progressText.Get()) text->text = Whole(std::min(value, max)) + "/" + Whole(max);
}

void Progress_Rs::RefreshType2(float value, float max) {
    if (engine::Image* img = progressImg.Get()) img->SetFillAmount(value / max);
    if (engine::Text* text = progressText.Get()) text->text = Whole(value / max * 100.0f) + "%";
}

engine::Tween Progress_Rs::JumpScoreEffect(float fromScor, float toScore, float time,
                                           std::function<void(float)> anction, std::function<void()> cb) {
    // The reading and writing lambdas share this one number, and it must outlive the call because
    // the tween runs later.
    auto value = std::make_shared<float>(fromScor);
    return engine::Tweens::To([value] { return *value; },
                              [value, anction = std::move(anction)](float v) {
                                  *value = v;
                                  if (anction) anction(v);
                              },
                              toScore, time)
        .SetTarget(this)
        .OnComplete([cb = std::move(cb)] {
            if (cb) cb();
        });
}

engine::Tween Progress_Rs::ScrollTo(float from, float to, float max, float time, std::function<void()> cb) {
    engine::Ref<Progress_Rs> self{this};
    t = JumpScoreEffect(
        from, to, time,
        [self, max](float v) {
            if (Progress_Rs* p = self.Get()) p->Refresh(v, max, false);
        },
        [self, to, max, cb = std::move(cb)] {
            // Draws the exact end value before the caller's callback hears of the end.
            if (Progress_Rs* p = self.Get()) p->Refresh(to, max, false);
            if (cb) cb();
        });
    return t;
}

void Progress_Rs::ScrollToType2(float from, float to, float max, float time, float, std::function<void()> cb) {
    engine::Ref<Progress_Rs> self{this};
    (void)JumpScoreEffect(
        from, to, time,
        [self, max](float v) {
            if (Progress_Rs* p = self.Get()) p->RefreshType2(v, max);
        },
        [self, to, max, cb = std::move(cb)] {
            if (Progress_Rs* p = self.Get()) p->RefreshType2(to, max);
            if (cb) cb();
        });
}

void Progress_Rs::Visit(engine::FieldVisitor& v) {
    nodes_.Field(v, "progressImg", progressImg);
    nodes_.Field(v, "progressText", progressText);
}
