/*
 * Gives a script runner the reward and advert commands. A diamond or coin reward goes through
 * Burst, which checks the amount, finds the opened overlay and starts its effect with a counting
 * callback, while a tip only shows text. The advert command sets how the next advert ends or ends
 * one that is being held, through the shared state of AdvertOutcome. The overlay must already be
 * open for a reward, as the commands do not open it.
 */
#include "app/RewardCommands.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/ScriptRunner.h"
#include "engine/AdvertOutcome.h"
#include "engine/Debug.h"
#include "engine/Transform.h"
#include "ui/UIEffect_Rs.h"

namespace {

StepOutcome RewardFail(std::string error) {
    return StepOutcome{false, std::move(error), 0, false};
}

StepOutcome Burst(const ScriptRunner::Args& a) {
    if (a.size() < 2 || a.size() > 3 || (a.size() == 3 && a[2] != "fast")) return StepOutcome::WrongUse();
    char* end = nullptr;
    const float amount = std::strtof(a[1].c_str(), &end);
    // nan needs the isfinite test, as its comparisons with 0 and 1e9 are both false. 1e9 itself
    // passes; 12x fails because strtof stops at the x.
    if (a[1].empty() || *end != '\0' || !std::isfinite(amount) || amount < 0.0f || amount > 1e9f)
        return RewardFail("an amount from 0 to 1e9, found '" + a[1] + "'");
    UIEffect_Rs* effect = UIEffect_Rs::Opened();
    if (effect == nullptr) return RewardFail("the reward overlay UIEffect_Rs open, found none");
    const std::string kind = a[0];
    // kind is copied, so the callback can still use it after this handler has returned.
    auto cb = [kind] {
        ++RewardCommands::callbacksRun;
        engine::Debug::Log("SCRIPT: " + kind + " reward callback ran");
    };
    const engine::Vec3 from = effect->transform()->position();
    const bool fast = a.size() == 3;
    // The caller lets only diamond and coin through, so the other branch is coin.
    if (kind == "diamond") {
        effect->AddZuanShiEffect(from, amount, cb, fast);
    } else {
        effect->AddJinBiEffect(from, amount, cb, fast);
    }
    return StepOutcome{};
}

}  // namespace

void RewardCommands::AddCommands(ScriptRunner& runner) {
    runner.AddCommand(
        "reward",
        [](const ScriptRunner::Args& a) {
            if (a.empty()) return StepOutcome::WrongUse();
            if (a[0] == "diamond" || a[0] == "coin") return Burst(a);
            if (a[0] != "tip" || a.size() < 2) return StepOutcome::WrongUse();
            UIEffect_Rs* effect = UIEffect_Rs::Opened();
            if (effect == nullptr) return RewardFail("the reward overlay UIEffect_Rs open, found none");
            std::string text = a[1];
            // Words are joined with one space, so wider gaps survive only inside quotes.
            for (std::size_t i = 2; i < a.size(); ++i) text += " " + a[i];
            effect->ShowStrTip(text);
            return StepOutcome{};
        },
        "reward diamond|coin AMOUNT [fast]|tip TEXT");
    runner.AddCommand(
        "advert",
        [](const ScriptRunner::Args& a) {
            if (a.size() != 2 || (a[0] != "next" && a[0] != "release")) return StepOutcome::WrongUse();
            const auto answer = engine::AdvertOutcome::Parse(a[1]);
            if (a[0] == "next") {
                if (!answer) return RewardFail("reward, closed, failed or hold, found '" + a[1] + "'");
                engine::AdvertOutcome::SetNext(*answer);
                return StepOutcome{};
            }
            // hold cannot end an advert, so it is refused before Release is called.
            if (!answer || *answer == engine::AdvertAnswer::Hold)
                return RewardFail("reward, closed or failed, found '" + a[1] + "'");
            if (!engine::AdvertOutcome::Release(*answer)) return RewardFail("a held advert to release, found none");
            return StepOutcome{};
        },
        "advert next reward|closed|failed|hold, or advert release reward|closed|failed");
}
