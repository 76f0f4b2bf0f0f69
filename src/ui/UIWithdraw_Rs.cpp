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
#include "ui/UIManager.h"
#include "ui/UIWithdrawChild_Rs.h"

namespace {

// Accepts null, so the result of tabs_.Page can be passed in unchecked.
UIWithdrawChild_Rs* PageOf(engine::Transform* page) {
    return page != nullptr ? page->gameObject()->GetComponent<UIWithdrawChild_Rs>() : nullptr;
}

}  // namespace

// ---- set-up --------------------------------------------------------------------------------------------------

void UIWithdraw_Rs::Visit(engine::FieldVisitor& v) {
    GameTabScreen::Visit(v);
    nodes_.Field(v, "jinBi", jinBi);
    nodes_.Field(v, "zuanShi", zuanShi);
    nodes_.Field(v, "guidTarget1", guidTarget1);
    nodes_.Field(v, "guidTarget5", guidTarget5);
}

// ---- entry ---------------------------------------------------------------------------------------------------

void UIWithdraw_Rs::OnEnter() {
    GameTabScreen::OnEnter();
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
        // Has to run before Build, which reads arrSelectSkinId again below.
        WZManage_Rs::CreatorInitSelect();
    }
    tabs_.Build(btnParent.Get(), pageParent.Get(), WZManage_Rs::Data().arrSelectSkinId,
                [](engine::Transform& page, const SkinExchange& row, int) {
                    // A page without the component is only logged, so the remaining pages are
                    // still filled.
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
    // Slot i takes the first child of section i, so i = 1 fills guidTarget3 from section 1; a
    // missing section empties its target.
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
    // The null test comes first: a non-null panel implies a non-null ui, so the later tests can
    // use both.
    if (panel == nullptr || !ui->UIHadInVisibleList(panel) || !panel->gameObject()->activeInHierarchy()) return nullptr;
    return panel;
}

void UIWithdraw_Rs::ConnectEconomy() {
    // The panel is looked up at every call and not captured, since each opening makes a new one;
    // with no open panel the call does nothing, and OnEnter writes the balances at the next
    // opening.
    WZManage_Rs::hooks.RefreshWithdrawJinBi = [] {
        if (UIWithdraw_Rs* panel = Opened()) panel->RefreshJinBi();
    };
}
