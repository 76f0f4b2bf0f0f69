#pragma once
// The first panel of every start: the loading bar the SDK facade fills, the agreement row (first start only,
// ticked by default) and the hand-over to the game when the bar is full. Its agreement labels' link taps come
// to OnClickHy. Relies on Awake (fields by path) and OnEnter (the start-up steps).
//   AgreeText      the agreement line for a language, links in the link colour (Arabic: raw table text)
//   LinkTargetOf   which page a link text opens
//   EnterTheGame   the hand-over: closes this panel, opens the game screen, builds the level (static: it runs
//                  after this panel may be gone, from the agreement pop-up)

#include <string>
#include <string_view>

#include "ui/UIBase.h"

namespace engine {
class Image;
class Text;
class RichLabel;
}  // namespace engine

class UILoading_Rs final : public UIBase {
public:
    enum class LinkTarget { None, Privacy, Terms };

    // template fields (node paths from the panel root)
    engine::Ref<engine::Image> progress;         // the filled loading bar
    engine::Ref<engine::Text> progressText;      // "0%", then "37 %"
    engine::Ref<engine::GameObject> agreeNode;   // agreement row with the tick box; first start only
    engine::Ref<engine::GameObject> agreeGou;    // tick mark
    engine::Ref<engine::RichLabel> xieYiText;    // agreement line inside agreeNode
    engine::Ref<engine::RichLabel> xieYiText2;   // agreement line of later starts
    engine::Ref<engine::GameObject> firstLogin;  // first start only
    bool isAgree = true;                         // the tick box

    static constexpr const char* kAgreeKey =
        "Agree the  <color=#ffffff>#u#hPrivacy Policy#h#u </color> & <color=#ffffff>#u#hTerms of Use#h#u </color>";
    static constexpr const char* kLinkColor = "1c5882";

    void OnEnter() override;
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;  // "btnAgree"
    void OnClickHy(std::string_view linkText, bool isLink = true);              // link tap of an agreement label

    [[nodiscard]] static std::string AgreeText(std::string_view language);
    [[nodiscard]] static LinkTarget LinkTargetOf(std::string_view linkText);
    static void EnterTheGame();

    void Awake() override;
    std::string_view TypeName() const override { return "UILoading_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void OnLoadComplete();
    void FillAgreeLabels();
    void ShowTick();

    engine::Ref<engine::GameObject> xieYiText2Node_;  // the node of xieYiText2 (its card)
    bool waitsForTick_ = false;  // the bar is full but the pop-up could not open: the tick box enters
};
