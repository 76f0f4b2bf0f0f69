#pragma once
// The always-open reward overlay on the Pop layer: diamond and coin bursts that credit the balance and fly into
// the matching counter (withdraw panel first, then top bar), card flights into the top bar's card node, and
// floating text tips. Icon and tip copies stay in their holders and are reused.
// Relies on Awake (holders by path), OnEnter (holders hidden) and routines (a credit without a target calls
// back on the next frame). Every effect holds one isPlayAnction count from its start until its callback ran.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Routine.h"
#include "ui/UIBase.h"

namespace engine {
class Transform;
}

// The count text after icon `index` of `count` has landed: the first icon shows the start balance, the last the
// full new one. A burst of fewer than two icons lands at the full balance at once.
[[nodiscard]] double CountStepValue(double fromCount, double addCount, int index, int count);

class UIEffect_Rs final : public UIBase {
public:
    // template fields (holders are node paths)
    int zuanShiCount = 6;                            // = 6; diamond icons per burst
    int jinBiCount = 6;                              // = 6; coin icons per burst
    engine::Ref<engine::Transform> zuanShiEfParent;  // child 0 is the icon model, copied when a burst needs more
    engine::Ref<engine::Transform> jinBiParent;      // the same for coins
    engine::Ref<engine::Transform> tragetContent;    // a flight's target is lifted under it, above the icons
    engine::Ref<engine::Transform> strTipContent;    // child 0 is the tip model
    float flyTime = 0.5f;                            // = 0.5; seconds from the scatter to the counter
    float flyStagger = 0.05f;                        // = 0.05; seconds between two icons' flights

    // effects; cb may be empty. Diamonds and coins are credited before the first icon moves; with no target
    // open they are still credited and cb runs on the next frame (one error line names the missing node).
    void AddZuanShiEffect(engine::Vec3 fromWordP, float addCount, std::function<void()> cb, bool isFast);
    void AddJinBiEffect(engine::Vec3 fromWordP, float addCount, std::function<void()> cb, bool isFast);
    // The diamond burst alone, for diamonds the caller has credited already (a reward paid at one point).
    void ShowZuanShiEffect(engine::Vec3 fromWordP, float addCount, std::function<void()> cb, bool isFast);
    // Credits nothing (the caller added the pieces). An empty list or no card node calls back on the next frame.
    void AddCardEffect(const std::vector<engine::Ref<engine::Transform>>& arrCard, std::function<void()> cb);
    void ShowStrTip(const std::string& str);  // localized text of the key; a text that is not a key shows as is

    // targets, looked up at the start of each effect
    [[nodiscard]] static UIEffect_Rs* Opened();                   // the overlay the panel manager holds, or none
    [[nodiscard]] static engine::Transform* FindZuanShiTarget();  // withdraw panel's diamond, else top bar's
    [[nodiscard]] static engine::Transform* FindJinBiTarget();
    [[nodiscard]] static engine::Transform* FindCardTarget();

    void OnEnter() override;  // the holders start hidden; the overlay has no buttons of its own

    std::string_view TypeName() const override { return "UIEffect_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    struct Burst;   // one diamond or coin effect in flight
    struct Flight;  // one card effect in flight
    struct Kind {
        engine::Transform* holder = nullptr;
        int count = 0;
        int xMin = 0, xMax = 0, yMin = 0, yMax = 0;  // scatter offset, max excluded
        float yShift = 0.0f;
        bool isDiamond = true;
    };

    void PlayZuanShiBurst(engine::Vec3 fromWordP, double fromCount, float addCount, std::function<void()> cb,
                          bool isFast);
    void PlayBurst(const Kind& kind, engine::Transform* target, engine::Vec3 fromWordP, double fromCount,
                   double addCount, std::function<void()> cb, bool isFast);
    void LandIcon(const std::shared_ptr<Burst>& burst, int index);
    void EndBurst(const std::shared_ptr<Burst>& burst);
    void EndCardFlight(const std::shared_ptr<Flight>& flight);
    void CallBackNextFrame(std::function<void()> cb, bool refreshDiamonds);
    engine::Routine NextFrameRoutine(std::function<void()> cb, bool refreshDiamonds);
    // Effects that overlap on one counter or one icon holder share it: the counter is lifted once and goes back
    // to its own parent when the last of them ends; the holder hides only then.
    void LiftTarget(engine::Transform* target);
    void DropTarget(const engine::Ref<engine::Transform>& target);  // a former parent that is gone takes it along
    void UseHolder(engine::Transform* holder);
    void ReleaseHolder(const engine::Ref<engine::Transform>& holder);
    static engine::Transform* IconAt(engine::Transform* holder, int index);  // copies child 0 when short

    struct Lift {
        engine::ObjectId node;
        engine::Ref<engine::Transform> parent;  // the counter's own parent (for holders: unused)
        int users = 0;
    };
    std::vector<Lift> lifts_;    // counters now under tragetContent
    std::vector<Lift> holders_;  // icon holders now shown
};
