#pragma once
// The shape the two redeem screens (withdraw panel, skin screen) share: a full-screen panel whose body is the
// game-tab carousel. It wires the tabs' presses to OnClick, handles the buttons both screens carry ("btnGameOne"
// a tab, "btnShuoMing" the instructions, "btnBack" the exit) and stops the slides when the panel goes; the
// screen builds its pages on entry. Relies on Awake (the tab wiring), MyClick and OnDestroy.

#include <string>
#include <utility>

#include "engine/ui/Image.h"  // the carousel keeps a Ref to the background
#include "ui/GameTabPages.h"
#include "ui/UIBaseAniFull_Rs.h"

namespace engine {
class Transform;
}

class GameTabScreen : public UIBaseAniFull_Rs {
public:
    explicit GameTabScreen(GameTabPages::Options options = {}) : tabs_(std::move(options)) {}

    // template fields (node paths)
    engine::Ref<engine::Image> gameBg;          // the selected game's background
    engine::Ref<engine::Transform> btnParent;   // child 0 is the tab model
    engine::Ref<engine::Transform> pageParent;  // child 0 is the page model
    engine::Ref<engine::Transform> topNode;     // the top strip, lowered for a notch

    [[nodiscard]] const GameTabPages& Tabs() const { return tabs_; }
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;

    void Awake() override;
    void OnDestroy() override;
    std::string_view TypeName() const override { return "GameTabScreen"; }
    void Visit(engine::FieldVisitor& v) override;

protected:
    void ResetTabs(GameTabPages::Options options);  // a fresh carousel, wired as in Awake
    virtual void OnTabSelected() {}                 // a tab press moved the selection

    GameTabPages tabs_;

private:
    void WireTabs();
};
