/*
 * Shows one skin's row and collected pieces, and keeps its advert button in step with the
 * cooldown. Refresh stores the row, fills the card and starts a loop that calls RefreshBtn about
 * once a second. ViewOf turns the skin's record into the button's state, and both RefreshBtn and
 * MyClick use it, so the look and the press follow one rule. The record is shared through
 * WZManage_Rs and found by the row's title, so Refresh must run before the card has anything to
 * show.
 */
#include "ui/UISkinExchangeChild_Rs.h"

#include <cmath>
#include <vector>

#include "core/Format.h"
#include "core/GameData.h"
#include "core/MyUIJson.h"
#include "core/SkinChildData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Clock.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteCatalog.h"
#include "engine/ui/Text.h"
#include "text/Localization.h"
#include "ui/UIManager.h"
#include "ui/UIParam.h"

namespace {

constexpr const char* kLoop = "skinCardRefresh";

void SetSkinChildActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

void SetText(const engine::Ref<engine::Text>& ref, const std::string& value) {
    if (engine::Text* t = ref.Get()) t->text = value;
}

}  // namespace

// ---- rules ---------------------------------------------------------------------------------------------------

UISkinExchangeChild_Rs::ClaimView UISkinExchangeChild_Rs::ViewOf(const SkinChildData& local, bool isMax,
                                                                 double elapsed) {
    // The comparison is strict: with a cooldown of 300 s, exactly 300 s still rests and 301 s is
    // ready.
    const bool ready = elapsed > static_cast<double>(WZManage_Rs::skinAdCd);
    const bool left = static_cast<float>(local.hasAdCount) < WZManage_Rs::skinAdCountOneDay;
    // With 2 of 5 adverts used, 120 s after the last one gives a countdown without caption, and
    // 301 s gives a pressable button with caption. With 5 of 5 used the caption stays and the
    // countdown is off, but the button is not pressable.
    return ClaimView{!isMax, ready && left, !left || ready, left && !ready};
}

std::string UISkinExchangeChild_Rs::ProgressStr(float count, float need) {
    // Counts are sums of float portions: 0.7 may be held as 0.6999999. The small lift keeps such a sum on its
    // tenth without ever lifting a real 37.46 to 37.5.
    const double tenths = std::floor(static_cast<double>(count) * 10.0 + 1e-3);
    // For example 37.46 becomes 374 tenths and reads 37.4, while 0.6999999 becomes 7 tenths and
    // reads 0.7.
    return GF::Format::General(tenths / 10.0) + "/" + GF::Format::General(need);
}

// ---- card ----------------------------------------------------------------------------------------------------

SkinChildData& UISkinExchangeChild_Rs::Local() const {
    return WZManage_Rs::Data().dicSkinCount[data.title];
}

void UISkinExchangeChild_Rs::Refresh(const SkinExchangeChild& row) {
    // Stored first, because Local and RefreshBtn look the record up by data.title. When the pieces
    // pop-up calls back, row is the card's own data, so this may be a self-assignment.
    data = row;
    SkinChildData& local = Local();
    if (engine::Image* img = icon.Get()) {
        img->sprite = std::string(skinUrl) + row.img;
        // Portraits are drawn at the template's icon size; a catalogued size wins, an unknown one is no fault.
        if (engine::SpriteCatalog::Find(img->sprite)) img->SetNativeSize();
    }
    if (engine::Image* badge = gradeImg.Get()) {
        badge->sprite = "Sprites/grade_badge_" + row.grade;
        std::vector<engine::Text*> letters;
        badge->gameObject()->GetComponentsInChildren<engine::Text>(letters, true);
        if (!letters.empty()) letters.front()->text = row.grade;
    }
    const bool hasContent = !row.content.empty();
    SetSkinChildActive(noDirectNode, !hasContent);
    SetSkinChildActive(hasDirectNode, hasContent);
    const std::string name = Localization::GetValue(row.title);
    // Both layouts get the name, as only one of them is active for a given row.
    SetText(title, name);
    SetText(noDirectorTitle, name);
    SetText(content, Localization::GetValue(row.content));
    const float need = WZManage_Rs::GetSkinNeedCount(row);
    // A need of zero or less counts as complete, which also avoids dividing by zero. 15 pieces of
    // 50 fill the bar to 0.3.
    if (engine::Image* bar = progress.Get()) bar->fillAmount = need > 0.0f ? local.count / need : 1.0f;
    SetText(progressText, ProgressStr(local.count, need));
    RefreshBtn();
    StartLoop();
}

void UISkinExchangeChild_Rs::RefreshBtn() {
    // Before the first Refresh the title is empty, and Local would create a record under an empty
    // key.
    if (data.title.empty()) return;
    ++btnRefreshCount;
    SkinChildData& local = Local();
    double elapsed = WZManage_Rs::SecondsSince(local.startTime);
    // A startTime of 0 is left out of the clock check, since it stands for no advert yet.
    if (local.startTime != 0.0 && elapsed < 0.0) {
        // The clock went back past the last advert: a cooldown counted from the future would grey the button
        // for as long as the clock was moved. Restart it from now, so it never lasts longer than 300 s.
        WZManage_Rs::LogOnce("skinClockBack." + data.title, "SKIN: the clock is behind the last advert of '" +
                                                                data.title + "', its cooldown restarts from now");
        local.startTime = engine::Clock::NowOADate();
        WZManage_Rs::MarkDirty();
        // Follows the new startTime, so the view below already shows a full cooldown in this same
        // refresh.
        elapsed = 0.0;
    }
    const ClaimView view = ViewOf(local, WZManage_Rs::GetSkinIsMax(data.title), elapsed);
    if (engine::Transform* btn = btnClain.Get()) {
        btn->gameObject()->SetActive(view.shown);
        SetState(btn, !view.pressable, true);
    }
    // The badge is the exact opposite of the button: one of the two is active, depending on
    // whether the skin is complete.
    SetSkinChildActive(completeNode, !view.shown);
    SetSkinChildActive(clainTextNode, view.caption);
    if (engine::Text* t = cdTime.Get()) {
        t->gameObject()->SetActive(view.countdown);
        // The time text is only rewritten while it is visible.
        if (view.countdown) t->text = WZManage_Rs::GetLeftTimeStr2(local.startTime, WZManage_Rs::skinAdCd);
    }
}

void UISkinExchangeChild_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag != "btnClaim") {
        BaseUI::MyClick(btnTag, obj);
        return;
    }
    const SkinChildData& local = Local();
    // Worked out afresh from the record, because the button's look comes from the last refresh and
    // may be about a second old.
    const ClaimView view =
        ViewOf(local, WZManage_Rs::GetSkinIsMax(data.title), WZManage_Rs::SecondsSince(local.startTime));
    if (data.title.empty() || !view.shown || !view.pressable) {
        engine::Debug::LogWarning("SKIN: the pieces button of '" + data.title + "' is resting, press ignored");
        return;
    }
    UIManager* ui = UIManager::Instance();
    if (ui == nullptr) return;
    // The pop-up refreshes the card that opened it, found again by handle when the pieces arrive.
    engine::Ref<UISkinExchangeChild_Rs> self{this};
    (void)ui->OpenUI(EUITYPE::UIMorePieces_Rs, UIParams{UIParam(data.title), UIParam([self] {
                                                            if (UISkinExchangeChild_Rs* card = self.Get())
                                                                card->Refresh(card->data);
                                                        })});
}

// ---- refresh loop --------------------------------------------------------------------------------------------

void UISkinExchangeChild_Rs::StartLoop() {
    // An inactive card starts nothing here; OnEnable does it once the card is shown. The flag
    // keeps repeated Refresh calls from stacking a second loop.
    if (loopRunning_ || !gameObject()->activeInHierarchy()) return;
    loopRunning_ = true;
    StartCoroutine(RefreshLoop(), kLoop);
}

engine::Routine UISkinExchangeChild_Rs::RefreshLoop() {
    while (true) {
        // Waits first, because both callers of StartLoop have just refreshed the button. The loop
        // has no exit of its own and ends when the card is disabled.
        co_await engine::WaitForSeconds{kRefreshSeconds};
        RefreshBtn();
    }
}

void UISkinExchangeChild_Rs::OnEnable() {
    BaseUI::OnEnable();
    // A card enabled before its first Refresh has no row yet; Refresh then starts the loop itself.
    if (!data.title.empty()) {
        RefreshBtn();
        StartLoop();
    }
}

void UISkinExchangeChild_Rs::OnDisable() {
    // Routines end with the behaviour's enabled state; the flag follows, so OnEnable starts exactly one again.
    loopRunning_ = false;
    BaseUI::OnDisable();
}

// ---- fields --------------------------------------------------------------------------------------------------

void UISkinExchangeChild_Rs::Visit(engine::FieldVisitor& v) {
    BaseUI::Visit(v);
    nodes_.Field(v, "icon", icon);
    nodes_.Field(v, "hasDirectNode", hasDirectNode);
    nodes_.Field(v, "noDirectNode", noDirectNode);
    nodes_.Field(v, "title", title);
    nodes_.Field(v, "noDirectorTitle", noDirectorTitle);
    nodes_.Field(v, "content", content);
    nodes_.Field(v, "progress", progress);
    nodes_.Field(v, "progressText", progressText);
    nodes_.Field(v, "btnClain", btnClain);
    nodes_.Field(v, "cdTime", cdTime);
    nodes_.Field(v, "clainTextNode", clainTextNode);
    nodes_.Field(v, "completeNode", completeNode);
    nodes_.Field(v, "gradeImg", gradeImg);
    // A plain value, not a template node, so it goes to the visitor directly and not through
    // nodes_.
    v.Field("btnRefreshCount", btnRefreshCount);
}
