/*
 * Runs the start-up panel from the loading bar to the first game screen. OnEnter resets the bar
 * and hands it to the SDK manager, whose completion callback leads to OnLoadComplete. That either
 * enters the game or asks for agreement first, depending on the tick box. EnterTheGame is static
 * and needs no live panel, so the callback, the pop-up and the tick box can all end in it.
 */
#include "ui/UILoading_Rs.h"

#include <array>
#include <vector>

#include "core/App_Rs.h"
#include "core/AudioManage_Rs.h"
#include "core/GameData.h"
#include "core/LocalManage_Rs.h"
#include "core/MusicEnum.h"
#include "core/MyUIJson.h"
#include "core/UIConfigData.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichLabel.h"
#include "engine/ui/Text.h"
#include "sdk/SDKManager.h"
#include "text/ArabicLineFixer.h"
#include "text/Localization.h"
#include "ui/GameHooks.h"
#include "ui/UIDiamond_Rs.h"
#include "ui/UIManager.h"

namespace {

// Link texts are compared with these whole and byte for byte, so a link reworded in the language
// table needs the same wording here, or tapping it opens nothing.
constexpr std::array<std::string_view, 12> kPrivacyTexts = {
    "Privacy Policy",
    "Política de Privacidad",
    "Política de Privacidade",
    "Dasar Privasi",
    "Kebijakan Privasi",
    "นโยบายความเป็นส่วนตัว",
    "политика конфиденциальности",
    "chính sách bảo mật",
    "Politique de confidentialité",
    "Datenschutzbestimmungen",
    "गोपनीयता नीति",
    "秘密規約",
};
constexpr std::array<std::string_view, 12> kTermsTexts = {
    "Terms of Use",          "Términos de Uso",      "Termos de Uso",
    "Syarat Penggunaan",     "Ketentuan Penggunaan", "ข้อตกลงผู้ใช้",
    "Условия использования", "Điều khoản Sử dụng",   "Conditions d'utilisation",
    "Nutzungsbedingungen",   "उपयोग की शर्तें",         "使用条件",
};

// The search resumes after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty, as it would match forever.
void ReplaceAllIn(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

void SetLoadingActive(const engine::Ref<engine::GameObject>& ref, bool active) {
    if (engine::GameObject* go = ref.Get()) go->SetActive(active);
}

// The raw Arabic line keeps its markup intact, which the line fixer would turn around. The label draws
// left to right, so the plain runs are shaped one by one and the runs are laid out from the right.
std::string ArabicDisplayOrder(std::string_view raw) {
    // For example, "A<color=x>B</color>C" splits into A, the coloured B with its tags, and C, and
    // is put together as C, coloured B, A.
    std::vector<std::string> runs;
    std::size_t at = 0;
    while (at < raw.size()) {
        const std::size_t open = raw.find("<color=", at);
        if (open == std::string_view::npos) {
            runs.push_back(ArabicLineFixer::ChangeALBText2(raw.substr(at)));
            break;
        }
        if (open > at) runs.push_back(ArabicLineFixer::ChangeALBText2(raw.substr(at, open - at)));
        const std::size_t close = raw.find("</color>", open);
        // The 8 is the length of "</color>", which keeps the closing tag inside its run. With no
        // closing tag the rest of the text becomes one run and the loop ends.
        const std::size_t end = close == std::string_view::npos ? raw.size() : close + 8;
        runs.emplace_back(raw.substr(open, end - open));
        at = end;
    }
    std::string out;
    for (auto it = runs.rbegin(); it != runs.rend(); ++it) out += *it;
    return out;
}

GameData* Data() {
    return App_Rs::gameData;
}

}  // namespace

// ---- fields ------------------------------------------------------------------------------------------------------

void UILoading_Rs::Awake() {
    UIBase::Awake();
    // Looks up the object at the label field's own path, so hiding it hides the whole card and not
    // just the label found inside.
    xieYiText2Node_ = NodeFields::FindAt<engine::GameObject>(transform(), nodes_.PathOf("xieYiText2"));
}

void UILoading_Rs::Visit(engine::FieldVisitor& v) {
    UIBase::Visit(v);
    nodes_.Field(v, "progress", progress);
    nodes_.Field(v, "progressText", progressText);
    nodes_.Field(v, "agreeNode", agreeNode);
    nodes_.Field(v, "agreeGou", agreeGou);
    // A label may sit on its own card: the field names the card, the label is found inside it.
    nodes_.Field(v, "xieYiText", xieYiText, NodeFields::Lookup::InChildren);
    nodes_.Field(v, "xieYiText2", xieYiText2, NodeFields::Lookup::InChildren);
    nodes_.Field(v, "firstLogin", firstLogin);
    v.Field("isAgree", isAgree);
}

// ---- entering ----------------------------------------------------------------------------------------------------

void UILoading_Rs::OnEnter() {
    UIBase::OnEnter();
    // Missing game data counts as not agreed, so the first-login nodes are shown.
    const bool hasAgree = Data() != nullptr && Data()->hasAgree;
    SetLoadingActive(firstLogin, !hasAgree);
    SetLoadingActive(agreeNode, !hasAgree);
    SetLoadingActive(xieYiText2Node_, hasAgree);
    // The box starts ticked on every start, whatever the template says.
    isAgree = true;
    ShowTick();
    engine::Image* bar = progress.Get();
    engine::Text* text = progressText.Get();
    if (bar != nullptr) bar->fillAmount = 0.0f;
    if (text != nullptr) text->text = "0%";
    engine::Ref<UILoading_Rs> self{this};
    // The callback holds a reference to the panel, not a bare pointer, because loading may outlast
    // it. If the panel is gone, its tick can't be read and the game is entered directly.
    GF::SDKManager::OnGameEnter(
        bar,
        [self] {
            if (UILoading_Rs* panel = self.Get()) {
                panel->OnLoadComplete();
                return;
            }
            engine::Debug::LogWarning("LOADING: the loading panel was gone when the bar was full, entered the game");
            EnterTheGame();
        },
        text);
    FillAgreeLabels();
    WZManage_Rs::SendEventOnece("gb01_alluser");
}

// Arabic reads its column straight from the table, as ArabicDisplayOrder needs the raw markup. A
// missing row or empty column falls back to the English key.
std::string UILoading_Rs::AgreeText(std::string_view language) {
    std::string text;
    if (language == "ar") {
        const ::language* row = MyUIJson::config.language.Find(kAgreeKey);
        text = row != nullptr ? Localization::ColumnText(*row, "ar") : std::string();
        if (text.empty()) text = kAgreeKey;
    } else {
        text = Localization::GetValue(kAgreeKey);
    }
    // The match is case-sensitive: only a lower-case "ffffff" in the markup takes the link colour.
    ReplaceAllIn(text, "ffffff", kLinkColor);
    return language == "ar" ? ArabicDisplayOrder(text) : text;
}

void UILoading_Rs::FillAgreeLabels() {
    const std::string text = AgreeText(Localization::curLanguage);
    for (engine::RichLabel* label : {xieYiText.Get(), xieYiText2.Get()}) {
        if (label == nullptr) continue;
        if (!Localization::curFont.empty()) label->font = Localization::curFont;
        label->SetMarkup(text);
    }
}

void UILoading_Rs::ShowTick() {
    SetLoadingActive(agreeGou, isAgree);
}

// ---- buttons and links -------------------------------------------------------------------------------------------

void UILoading_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    if (btnTag == "btnAgree") {
        isAgree = !isAgree;
        ShowTick();
        // Ticking enters the game only after OnLoadComplete has failed to open the pop-up; before
        // that it just flips the choice OnLoadComplete will read. Entering closes this panel, so
        // nothing here touches members afterwards.
        if (isAgree && waitsForTick_) EnterTheGame();
        return;
    }
    UIBase::MyClick(btnTag, obj);
}

UILoading_Rs::LinkTarget UILoading_Rs::LinkTargetOf(std::string_view linkText) {
    for (std::string_view t : kPrivacyTexts)
        if (t == linkText) return LinkTarget::Privacy;
    for (std::string_view t : kTermsTexts)
        if (t == linkText) return LinkTarget::Terms;
    return LinkTarget::None;
}

// The click sound plays for a tap anywhere on the label, but only a recognised link opens a page.
void UILoading_Rs::OnClickHy(std::string_view linkText, bool isLink) {
    PlayEffect(MusicEnum::button);
    if (!isLink) return;
    engine::Debug::LogWarning(std::string(linkText));
    switch (LinkTargetOf(linkText)) {
        case LinkTarget::Privacy:
            GF::SDKManager::Jump2PrivacyCenter("");
            break;
        case LinkTarget::Terms:
            GF::SDKManager::Jump2TermsUse("");
            break;
        case LinkTarget::None:
            break;
    }
}

// ---- hand-over ---------------------------------------------------------------------------------------------------

void UILoading_Rs::OnLoadComplete() {
    if (isAgree) {
        EnterTheGame();
        return;
    }
    UIManager* ui = UIManager::Instance();
    // The pop-up's callback captures nothing, so it works whatever has become of this panel, which
    // stays open until EnterTheGame closes it.
    if (ui == nullptr || ui->OpenUI(EUITYPE::UIAgree_Rs, UIParams{UIParam([] { EnterTheGame(); })}) == nullptr) {
        // Without the pop-up the player could never get in: the row's tick box asks instead, and ticking it
        // enters the game.
        waitsForTick_ = true;
        engine::Debug::LogError("LOADING: the agreement pop-up could not open, ticking the box enters the game");
    }
}

// Each step tolerates a missing manager: without a UI manager the level is still built and the
// agreement still recorded.
void UILoading_Rs::EnterTheGame() {
    WZManage_Rs::ListenerWzIsOpen();
    UIManager* ui = UIManager::Instance();
    if (ui != nullptr) {
        ui->CloseUI(EUITYPE::UILoading_Rs);
        (void)ui->OpenUI(EUITYPE::GameScene);
    }
    // Read once, after ListenerWzIsOpen, so every branch below acts on the same answer.
    const bool wzOpen = WZManage_Rs::wzIsOpen();
    if (wzOpen && ui != nullptr) (void)ui->OpenUI(EUITYPE::UIGameTop_Rs);
    // An unset hook and one that returns false are treated alike: a warning is logged and entry
    // carries on.
    if (!GameHooks::hooks.EnterGame || !GameHooks::hooks.EnterGame())
        engine::Debug::LogWarning("LOADING: no GameManager in the scene, no level was built");
    GameData* data = Data();
    if (data == nullptr) return;
    // From the next start on, OnEnter reads this flag and hides the first-login nodes.
    data->hasAgree = true;
    if (App_Rs::LocalManage_Rs != nullptr) App_Rs::LocalManage_Rs->MarkDirty();
    AudioManage_Rs* audio = App_Rs::AudioManage_Rs;
    // A player with a stored skin selection goes straight on; an empty list leads to the game
    // choice at the end.
    if (!data->arrSelectSkinId.empty()) {
        if (audio != nullptr) audio->PlayBGM(MusicEnum::bgmGame);
        if (!wzOpen || ui == nullptr) return;
        // A big gift left unclaimed (the game quit at it) comes first; its claim hands over to the guide.
        if (UIDiamond_Rs::IsDue() && ui->OpenUI(EUITYPE::UIDiamond_Rs) != nullptr) return;
        // Also reached when the gift is due but its panel fails to open, so the guide isn't lost
        // with it.
        if (data->hasGuide == 0) (void)ui->OpenUI(EUITYPE::UIGuide_Rs);
        return;
    }
    // Stored only on this path; a player who already has a selection keeps the value saved
    // earlier.
    data->WZIsOpen = wzOpen;
    if (!wzOpen) {
        if (audio != nullptr) audio->PlayBGM(MusicEnum::bgmGame);
        return;
    }
    for (const char* name : {"get_0", "gb02_aduser", "gb03_gamestart"}) WZManage_Rs::SendEventOnece(name);
    if (ui != nullptr && ui->OpenUI(EUITYPE::UIChooseGame_Rs) == nullptr)
        engine::Debug::LogWarning("LOADING: the game choice is not available, the maze is played without it");
}
