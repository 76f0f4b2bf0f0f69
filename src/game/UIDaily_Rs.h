#pragma once
// The daily level's card: the date, par, today's best, the current and best streak, PLAY; after a win the
// result and SHARE, which copies one line to the clipboard and says so. Opened from the game screen's calendar
// button (the ball waits while it is open) and by the daily's win, whose card leads back to the regular level.
// Relies on Awake (nodes by path), OnEnter (which of the two it is) and OnExit (onClosed, the way back).

#include <functional>
#include <string>

#include "ui/UIBaseAni_Rs.h"

namespace engine {
class Text;
}  // namespace engine

class UIDaily_Rs final : public UIBaseAni_Rs {
public:
    // template fields (node paths)
    engine::Ref<engine::Text> dateText, parText, bestText, streakText, bestStreakText, resultText, sharedTip;
    engine::Ref<engine::GameObject> btnPlay, btnShare, btnLevels;

    std::function<void()> onClosed;  // runs once, however the card closes

    // The line SHARE copies: "Tintmaze daily 2027-01-04 · 9 swipes · par 9 · crown · streak 3".
    [[nodiscard]] static std::string ShareLine(const std::string& date, int swipes, int par, int streak);
    [[nodiscard]] bool IsResult() const { return isResult_; }

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void OnExit() override;

    std::string_view TypeName() const override { return "UIDaily_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void Refresh();
    void Share();

    bool isResult_ = false;  // opened by the daily's win: closing leads back to the regular level
    bool leaveOnExit_ = false;
};
