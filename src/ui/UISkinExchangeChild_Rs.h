#pragma once
// One skin card of the skin screen: the skin's portrait, name (and description when the row has one), its pieces
// as a bar and "count/need", and the advert button that opens the more-pieces pop-up. The button rests 300 s
// after each advert (with a countdown) and allows five adverts a day; it hides once the skin is complete.
// Relies on Awake (fields by path), a routine that refreshes the button once a second while the card is enabled
// (one per card, however often Refresh runs) and OnEnable (the routine again for a card shown anew).

#include <string>

#include "core/UIConfigData.h"
#include "engine/Routine.h"
#include "ui/BaseUI.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace engine
struct SkinChildData;

class UISkinExchangeChild_Rs final : public BaseUI {
public:
    static constexpr const char* skinUrl = "UIRes/WZRes/skin/";  // folder of the portraits
    static constexpr float kRefreshSeconds = 1.0f;               // button refresh period

    // What the advert button shows for a skin's record.
    struct ClaimView {
        bool shown = true;       // btnClain: hidden once the skin is complete
        bool pressable = true;   // not greyed: the cooldown is over and adverts are left today
        bool caption = true;     // clainTextNode
        bool countdown = false;  // cdTime, reading the cooldown left
    };
    // elapsed: seconds since the record's last advert (startTime)
    [[nodiscard]] static ClaimView ViewOf(const SkinChildData& local, bool isMax, double elapsed);
    // "count/need" with the count cut (never rounded) to one decimal: a count short of need never reads as need.
    [[nodiscard]] static std::string ProgressStr(float count, float need);

    // template fields (node paths)
    engine::Ref<engine::Image> icon;
    engine::Ref<engine::GameObject> hasDirectNode;  // layout with a description
    engine::Ref<engine::GameObject> noDirectNode;   // layout without one
    engine::Ref<engine::Text> title;                // in hasDirectNode
    engine::Ref<engine::Text> noDirectorTitle;      // in noDirectNode
    engine::Ref<engine::Text> content;              // the description
    engine::Ref<engine::Image> progress;            // filled image
    engine::Ref<engine::Text> progressText;
    engine::Ref<engine::Transform> btnClain;  // its Button sends "btnClaim"
    engine::Ref<engine::Text> cdTime;
    engine::Ref<engine::GameObject> clainTextNode;  // the button's caption
    engine::Ref<engine::GameObject> completeNode;   // optional badge shown instead of the button
    engine::Ref<engine::Image> gradeImg;            // optional grade badge; its first Text gets the letter

    // run-time
    SkinExchangeChild data;   // the card's row; empty title before the first Refresh
    int btnRefreshCount = 0;  // button refreshes so far (dumps, tests)

    void Refresh(const SkinExchangeChild& row);  // fills the card and makes sure its refresh loop runs
    void RefreshBtn();
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "UISkinExchangeChild_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void StartLoop();
    engine::Routine RefreshLoop();
    [[nodiscard]] SkinChildData& Local() const;  // the row's record, created when missing

    bool loopRunning_ = false;
};
