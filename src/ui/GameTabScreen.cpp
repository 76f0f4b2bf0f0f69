/*
 * Connects the tab carousel to the panel's button dispatch: a tab press goes through OnClick to
 * MyClick, which turns the pressed object into a page index and starts the slide.
 */
#include "ui/GameTabScreen.h"

#include <optional>

#include "ui/UIManager.h"

void GameTabScreen::Awake() {
    UIBaseAniFull_Rs::Awake();
    // Must follow the base Awake, which fills gameBg from its node path.
    WireTabs();
}

void GameTabScreen::Visit(engine::FieldVisitor& v) {
    UIBaseAniFull_Rs::Visit(v);
    nodes_.Field(v, "gameBg", gameBg);
    nodes_.Field(v, "btnParent", btnParent);
    nodes_.Field(v, "pageParent", pageParent);
    nodes_.Field(v, "topNode", topNode);
}

void GameTabScreen::OnDestroy() {
    tabs_.Stop();
    UIBaseAniFull_Rs::OnDestroy();
}

void GameTabScreen::ResetTabs(GameTabPages::Options options) {
    // The assignment also discards the old press handler and background, so both are wired again.
    tabs_ = GameTabPages(std::move(options));
    WireTabs();
}

void GameTabScreen::WireTabs() {
    tabs_.SetBackground(gameBg.Get());
    // A Ref, not a bare this: a press after the screen has gone does nothing.
    tabs_.SetTabPress([self = engine::Ref<GameTabScreen>{this}](engine::GameObject& tab) {
        if (GameTabScreen* screen = self.Get()) screen->OnClick(&tab);
    });
}

void GameTabScreen::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnGameOne") {
        if (const std::optional<int> i = tabs_.IndexOfTab(obj)) {
            tabs_.RefreshBtnSelect(*i, false);
            OnTabSelected();
        }
    } else if (btnTag == "btnShuoMing") {
        if (UIManager* ui = UIManager::Instance()) (void)ui->OpenUI(EUITYPE::UIInstructions_Rs);
    } else if (btnTag == "btnBack") {
        CloseAni({});
    } else {
        UIBaseAniFull_Rs::MyClick(btnTag, obj);
    }
}
