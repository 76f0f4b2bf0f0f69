#include "ui/UIWithdraw_Rs.h"

#include <algorithm>

#include "core/Format.h"
#include "core/GameData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "ui/PanelNodes.h"
#include "ui/UIManager.h"
#include "ui/UIWithdrawChild_Rs.h"

namespace {

template <class T>
engine::Ref<T> ComponentAt(engine::Transform* root, const std::string& path) {
    engine::Transform* t = PanelNodes::FindTransform(root, path);
    return engine::Ref<T>{t != nullptr ? t->gameObject()->GetComponent<T>() : nullptr};
}

UIWithdrawChild_Rs* PageOf(engine::Transform* page) {
    return page != nullptr ? page->gameObject()->GetComponent<UIWithdrawChild_Rs>() : nullptr;
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------------------

void UIWithdraw_Rs::Awake() {
    UIBaseAniFull_Rs::Awake();
    engine::Transform* root = transform();
    jinBi = ComponentAt<engine::Text>(root, paths_.jinBi);
    zuanShi = ComponentAt<engine::Text>(root, paths_.zuanShi);
    gameBg = ComponentAt<engine::Image>(root, paths_.gameBg);
    btnParent = PanelNodes::FindTransform(root, paths_.btnParent);
    pageParent = PanelNodes::FindTransform(root, paths_.pageParent);
    topNode = PanelNodes::FindTransform(root, paths_.topNode);
    guidTarget1 = PanelNodes::FindTransform(root, paths_.guidTarget1);
    guidTarget5 = PanelNodes::FindTransform(root, paths_.guidTarget5);
    tabs_.SetBackground(gameBg.Get());
    tabs_.SetTabPress([self = engine::Ref<UIWithdraw_Rs>{this}](engine::GameObject& tab) {
        if (UIWithdraw_Rs* panel = self.Get()) panel->OnClick(&tab);
    });
}

void UIWithdraw_Rs::Visit(engine::FieldVisitor& v) {
    UIBaseAniFull_Rs::Visit(v);
    v.Field("jinBi", paths_.jinBi);
    v.Field("zuanShi", paths_.zuanShi);
    v.Field("gameBg", paths_.gameBg);
    v.Field("btnParent", paths_.btnParent);
    v.Field("pageParent", paths_.pageParent);
    v.Field("topNode", paths_.topNode);
    v.Field("guidTarget1", paths_.guidTarget1);
    v.Field("guidTarget5", paths_.guidTarget5);
}

void UIWithdraw_Rs::OnDestroy() {
    tabs_.Stop();
    UIBaseAniFull_Rs::OnDestroy();
}

// ---- entry ---------------------------------------------------------------------------------------------------

void UIWithdraw_Rs::OnEnter() {
    UIBaseAniFull_Rs::OnEnter();
    BuildPages();
    tabs_.RefreshBtnSelect(tabs_.SelectIndex(), true);
    RefreshJinBi();
    WZManage_Rs::SendEvent("s_redeem");
    if (auto* rect = dynamic_cast<engine::RectTransform*>(topNode.Get())) ShiPeiNotchScreen(rect);
    if (WZManage_Rs::Data().hasGuide == 0) FindGuideTargets();
}

void UIWithdraw_Rs::BuildPages() {
    if (WZManage_Rs::Data().arrSelectSkinId.empty()) {
        // Without a choice (the choice panel was skipped or failed) the default one keeps the panel usable.
        engine::Debug::LogWarning("WITHDRAW: no games chosen yet, the default choice is made");
        WZManage_Rs::CreatorInitSelect();
    }
    tabs_.Build(btnParent.Get(), pageParent.Get(), WZManage_Rs::Data().arrSelectSkinId,
                [](engine::Transform& page, const SkinExchange& row, int) {
                    if (UIWithdrawChild_Rs* child = PageOf(&page)) {
                        child->Refresh(row);
                    } else {
                        engine::Debug::LogWarning("WITHDRAW: page '" + page.gameObject()->name() +
                                                  "' has no UIWithdrawChild_Rs, left empty");
                    }
                });
    if (tabs_.PageCount() == 0) engine::Debug::LogWarning("WITHDRAW: no chosen game has a page, the panel is empty");
}

void UIWithdraw_Rs::FindGuideTargets() {
    engine::Transform* page = tabs_.Page(tabs_.SelectIndex());
    auto* scroll = page != nullptr ? page->gameObject()->GetComponentInChildren<engine::ScrollRect>(true) : nullptr;
    engine::Transform* list = scroll != nullptr ? scroll->content.Get() : nullptr;
    if (list == nullptr) {
        engine::Debug::LogWarning("WITHDRAW: the selected page has no scroll content, the guide has no page targets");
        return;
    }
    engine::Ref<engine::Transform>* targets[] = {&guidTarget2, &guidTarget3, &guidTarget4};
    for (int i = 0; i < 3; ++i) {
        engine::Transform* section = list->GetChild(i);
        *targets[i] = section != nullptr ? section->GetChild(0) : nullptr;
    }
}

// ---- economy calls -------------------------------------------------------------------------------------------

void UIWithdraw_Rs::RefreshJinBi() {
    const GameData& data = WZManage_Rs::Data();
    if (engine::Text* t = jinBi.Get()) t->text = GF::Format::Int(GF::Format::ToInt32(data.jinBi));
    if (engine::Text* t = zuanShi.Get()) t->text = WZManage_Rs::GetDiamondBalanceStr(data.zuanShi);
}

void UIWithdraw_Rs::RefreshAll() {
    for (int i = 0; i < tabs_.PageCount(); ++i)
        if (UIWithdrawChild_Rs* child = PageOf(tabs_.Page(i))) child->RefreshAll();
}

UIWithdraw_Rs* UIWithdraw_Rs::Opened() {
    UIManager* ui = UIManager::Instance();
    auto* panel = ui != nullptr ? ui->GetCom<UIWithdraw_Rs>(EUITYPE::UIWithdraw_Rs) : nullptr;
    if (panel == nullptr || !ui->UIHadInVisibleList(panel) || !panel->gameObject()->activeInHierarchy()) return nullptr;
    return panel;
}

void UIWithdraw_Rs::ConnectEconomy() {
    WZManage_Rs::hooks.RefreshWithdrawJinBi = [] {
        if (UIWithdraw_Rs* panel = Opened()) panel->RefreshJinBi();
    };
}

// ---- buttons -------------------------------------------------------------------------------------------------

void UIWithdraw_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnGameOne") {
        if (const std::optional<int> i = tabs_.IndexOfTab(obj)) tabs_.RefreshBtnSelect(*i, false);
    } else if (btnTag == "btnShuoMing") {
        if (UIManager* ui = UIManager::Instance()) (void)ui->OpenUI(EUITYPE::UIInstructions_Rs);
    } else if (btnTag == "btnBack") {
        CloseAni({});
    } else {
        UIBaseAniFull_Rs::MyClick(btnTag, obj);
    }
}
