/*
 * Runs a tester's menu: a list of command rows, each with a button and possibly a number field,
 * plus a language choice. Activation fills the rows and the language list from fixed tables; a
 * pressed button reaches MyClick, which reads the number beside it, remembers it in configDic,
 * runs the command and usually closes the menu. ToggleContent opens and closes the menu, for
 * buttons and keys alike, and refills the rows before showing them. Update moves the choice with
 * the arrow keys, and chosen_ and the focus frame follow it.
 */
#include "ui/TestUi_Rs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/App_Rs.h"
#include "core/Format.h"
#include "core/GameData.h"
#include "core/LocalManage_Rs.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/Input.h"
#include "engine/PlayerPrefs.h"
#include "engine/RectTransform.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "text/Localization.h"
#include "ui/GameHooks.h"
#include "ui/UIEffect_Rs.h"
#include "ui/UIManager.h"

// Sections: commands · rules · activation · keys · lifecycle

namespace {

// Each text serves as row label, node name, configDic key and the tag RunCommand compares, so
// these constants must stay distinct.
constexpr const char* kDiamondDraw = "钻石抽奖";
constexpr const char* kChest = "宝箱";
constexpr const char* kChestReward = "宝箱打开的奖励";
constexpr const char* kChooseGame = "选择游戏";
constexpr const char* kBigGift = "大礼包";
constexpr const char* kSkinTest = "获取皮肤测试*10";
constexpr const char* kFlyingGift = "礼包飞行";
constexpr const char* kAddDiamonds = "添加钻石";
constexpr const char* kGuide = "新手引导";
constexpr const char* kAddCoins = "添加金币";
constexpr const char* kChooseLevel = "选关";
constexpr const char* kEconomySwitch = "网赚开关";
constexpr const char* kAgreement = "同意协议界面";
constexpr const char* kFiveStar = "五星好评";

// The rows, in the order the menu shows them.
constexpr const char* kCommands[] = {kDiamondDraw, kChest,         kChestReward, kChooseGame, kBigGift,
                                     kSkinTest,    kFlyingGift,    kAddDiamonds, kGuide,      kAddCoins,
                                     kChooseLevel, kEconomySwitch, kAgreement,   kFiveStar};
static_assert(std::size(kCommands) == TestUi_Rs::kCommandCount, "TestUi_Rs: one row per command");

// Commands that only open a panel, by the panel's identifier.
struct PanelCommand {
    const char* tag;
    EUITYPE type;
};
// RunCommand searches this table first; a command that needs parameters or other calls is handled
// in its branches instead.
constexpr PanelCommand kPanelCommands[] = {
    {kChest, EUITYPE::UIBonus_Rs},           {kChestReward, EUITYPE::UICongrats_Rs},
    {kChooseGame, EUITYPE::UIChooseGame_Rs}, {kBigGift, EUITYPE::UIDiamond_Rs},
    {kFlyingGift, EUITYPE::UIGift_Rs},       {kAgreement, EUITYPE::UIAgree_Rs},
    {kFiveStar, EUITYPE::UIFiveStar_Rs},
};

std::vector<std::string> ToStrings(const auto& names) {
    return {std::begin(names), std::end(names)};
}

bool IsInside(const engine::GameObject* node, const engine::GameObject* root) {
    for (const engine::Transform* t = node != nullptr ? node->transform() : nullptr; t != nullptr; t = t->parent())
        if (t->gameObject() == root) return true;
    return false;
}

}  // namespace

TestUi_Rs::TestUi_Rs() : config(ToStrings(kCommands)), arrLanStr(ToStrings(kLanguages)) {}

// ---- commands ------------------------------------------------------------------------------------------------------

void TestUi_Rs::MyClick(const std::string& btnTag, engine::GameObject* obj) {
    // These tags return before the number is read, so opening and closing leaves no entry in
    // configDic.
    if (btnTag == "close" || btnTag == "btnTest") {
        ToggleContent();
        return;
    }
    if (btnTag == "btnLanguage") {
        const std::string code = NextLanguage(Localization::curLanguage);
        Localization::SetLanguage(code);
        ShowLanguage(code);
        if (engine::Dropdown* drop = chooseLanguage.Get())
            drop->SetValueWithoutNotify(
                static_cast<int>(std::find(arrLanStr.begin(), arrLanStr.end(), code) - arrLanStr.begin()));
        return;
    }
    const float number = NumberNear(obj);
    // Stored before the command runs; the next BuildRows shows it on the button as "name:number".
    configDic[btnTag] = number;
    bool keepOpen = false;
    if (btnTag == kEconomySwitch)
        keepOpen = SwitchEconomy();
    else
        RunCommand(btnTag, number);
    if (!keepOpen) ToggleContent();
}

void TestUi_Rs::RunCommand(const std::string& tag, float number) {
    for (const PanelCommand& c : kPanelCommands) {
        if (tag != c.tag) continue;
        OpenPanel(c.type);
        return;
    }
    if (tag == kDiamondDraw) {
        UIManager* ui = UIManager::Instance();
        // The number goes in the second place, cut to a whole number; the empty first parameter
        // holds the place before it.
        if (ui != nullptr)
            (void)ui->OpenUI(EUITYPE::UIDiamondMore_Rs, UIParams{UIParam{}, UIParam{GF::Format::ToInt32(number)}});
    } else if (tag == kSkinTest) {
        WZManage_Rs::GetTest();
    } else if (tag == kAddDiamonds) {
        AddDiamonds(number);
    } else if (tag == kGuide) {
        ReplayGuide();
    } else if (tag == kAddCoins) {
        AddCoins(number);
    } else if (tag == kChooseLevel) {
        ChooseLevel(number);
    } else {
        BaseUI::MyClick(tag, nullptr);
    }
}

void TestUi_Rs::OpenPanel(EUITYPE type) {
    UIManager* ui = UIManager::Instance();
    // The manager logs a panel it has no template for; the menu has nothing to add to that.
    if (ui != nullptr) (void)ui->OpenUI(type);
}

// The overlay, when open, gets the amount and a callback that refreshes the shown balances;
// without one the credit and the refresh happen here at once.
void TestUi_Rs::AddDiamonds(float number) {
    // A negative or endless amount would leave a balance no player could have earned.
    if (!std::isfinite(number) || number < 0.0f) {
        engine::Debug::LogWarning("TESTUI: diamond amount " + GF::Format::General(number) + " refused, nothing added");
        return;
    }
    UIEffect_Rs* effect = UIEffect_Rs::Opened();
    if (effect == nullptr) {
        engine::Debug::LogWarning("TESTUI: no reward overlay open, diamonds credited without the fly-in");
        WZManage_Rs::CreditZuanShi(number);
        WZManage_Rs::RefreshAllDiamondStr();
        return;
    }
    effect->AddZuanShiEffect(
        engine::Vec3{0.0f, 0.0f, 0.0f}, number, [] { WZManage_Rs::RefreshAllDiamondStr(); }, false);
}

void TestUi_Rs::AddCoins(float number) {
    // The isfinite test is needed because NaN is not below zero and would pass the second test
    // alone.
    if (!std::isfinite(number) || number < 0.0f) {
        engine::Debug::LogWarning("TESTUI: coin amount " + GF::Format::General(number) + " refused, nothing added");
        return;
    }
    WZManage_Rs::Data().jinBi += number;
    WZManage_Rs::MarkDirty();
    WZManage_Rs::RefreshAllDiamondStr();
}

void TestUi_Rs::ChooseLevel(float number) {
    const int level = LevelFromNumber(number);
    if (App_Rs::LocalManage_Rs != nullptr)
        App_Rs::LocalManage_Rs->WriteLevel(level);
    else
        engine::PlayerPrefs::SetInt("Level", level);
    // The level controller keeps its own index: without a reload the next win would write the old one back.
    if (GameHooks::hooks.ReloadLevel) GameHooks::hooks.ReloadLevel();
}

void TestUi_Rs::ReplayGuide() {
    WZManage_Rs::Data().hasGuide = 0;
    WZManage_Rs::MarkDirty();
    OpenPanel(EUITYPE::UIGuide_Rs);
}

// ---- rules
// -----------------------------------------------------------------------------------------------------------

float TestUi_Rs::ReadNumber(std::string_view text) {
    // Trims blanks and tabs at both ends, so " +12 " is read as 12. An empty text gives 0 in
    // silence, while one of blanks alone gives 0 with an error.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) {
        if (!text.empty()) engine::Debug::LogError("TESTUI: '" + std::string(text) + "' is not a number, 0 used");
        return 0.0f;
    }
    std::string_view digits = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    // from_chars does not accept a leading plus, so one is removed first.
    if (digits.front() == '+') digits.remove_prefix(1);
    double value = 0.0;
    const char* end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value);
    // The whole text must be used up: "12a" stops at the a and is refused, and a lone "+" leaves
    // nothing to read.
    const bool whole = ptr == end && !digits.empty();
    // from_chars leaves value untouched when out of range, so the sign has to come from the text:
    // "-1e999" becomes minus infinity, which LevelFromNumber turns into 0 and AddCoins refuses.
    if (ec == std::errc::result_out_of_range && whole) {
        // Past every float: keep the sign, so a level choice clamps it to the matching end.
        return digits.front() == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    }
    if (ec != std::errc{} || !whole || std::isnan(value)) {
        engine::Debug::LogError("TESTUI: '" + std::string(text) + "' is not a number, 0 used");
        return 0.0f;
    }
    return static_cast<float>(value);
}

int TestUi_Rs::LevelFromNumber(float number) {
    // Handled first: NaN fails both comparisons below and would reach the cast to int, which is
    // undefined for it.
    if (std::isnan(number)) return 0;
    if (number < 0.0f) {
        engine::Debug::LogWarning("TESTUI: level " + GF::Format::General(number) + " is below the first, level 0 used");
        return 0;
    }
    // Compared as double: the last index is not exactly a float.
    if (static_cast<double>(number) >= static_cast<double>(GameData::kLastLevelIndex) + 1.0) {
        engine::Debug::LogWarning("TESTUI: level " + GF::Format::General(number) + " is past the last, level " +
                                  std::to_string(GameData::kLastLevelIndex) + " used");
        return GameData::kLastLevelIndex;
    }
    // Cuts the fraction, so 4.9 is level 4. The bound above is the last index plus 1, so a
    // fraction past the last index still lands here and gives the last.
    return static_cast<int>(number);
}

std::string TestUi_Rs::NextLanguage(std::string_view code) {
    // Walks the list as a ring: the last code is followed by the first, and an unknown code also
    // starts over at the first.
    const auto* at = std::find(kLanguages.begin(), kLanguages.end(), code);
    if (at == kLanguages.end()) return kLanguages.front();
    ++at;
    return at == kLanguages.end() ? kLanguages.front() : *at;
}

// The first press takes the opposite of the current state and returns true, which keeps the menu
// open; later presses flip the stored choice and let it close. If wzIsOpen gives true at first,
// the first press stores false and the second true.
bool TestUi_Rs::SwitchEconomy() {
    const bool first = !WZManage_Rs::isForecOpen.has_value();
    WZManage_Rs::isForecOpen = first ? !WZManage_Rs::wzIsOpen() : !*WZManage_Rs::isForecOpen;
    WZManage_Rs::RefreshWZIsOpen();
    return first;
}

// ---- activation
// ------------------------------------------------------------------------------------------------------

void TestUi_Rs::ShowLanguage(const std::string& code) {
    if (engine::Text* label = language.Get()) label->text = "multi-" + code;
}

// The index is clamped into the list: -1 gives the first code and 99 the last. The list must hold
// at least one code, or the upper bound would fall to -1.
void TestUi_Rs::TexLanguage(int index) {
    const std::string code =
        arrLanStr[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(arrLanStr.size()) - 1))];
    engine::Debug::LogWarning("multi-" + code);
    Localization::SetLanguage(code);
    ShowLanguage(code);
}

void TestUi_Rs::FillLanguages(const std::string& code) {
    engine::Dropdown* drop = chooseLanguage.Get();
    if (drop == nullptr) return;
    drop->options.clear();
    for (const std::string& c : arrLanStr) drop->options.push_back({c, ""});
    const auto at = std::find(arrLanStr.begin(), arrLanStr.end(), code);
    drop->SetValueWithoutNotify(at == arrLanStr.end() ? 0 : static_cast<int>(at - arrLanStr.begin()));
    // The list shows one button per code, copied from its first item; a press picks that code.
    // Found by its path: the drop-down resolves its own reference only once the closed menu first opens.
    engine::Transform* items = drop->templatePath.empty() ? nullptr : drop->transform()->Find(drop->templatePath);
    if (items == nullptr || items->childCount() == 0) return;
    const engine::Ref<engine::Dropdown> dropRef{drop};
    for (int i = 0; i < static_cast<int>(arrLanStr.size()); ++i) {
        // Copies are made only up to the number of codes, so refilling at each opening reuses the
        // existing items.
        if (items->childCount() < i + 1) (void)engine::PrefabLoader::Clone(*items->GetChild(0)->gameObject(), items);
        engine::GameObject* item = items->GetChild(i)->gameObject();
        item->SetName(arrLanStr[static_cast<std::size_t>(i)]);
        if (auto* label = item->GetComponentInChildren<engine::Text>(true)) label->text = item->name();
        if (auto* button = item->GetComponent<engine::Button>()) {
            // This method runs again at each opening; without the clearing, listeners would pile
            // up on the same button.
            button->onClick.RemoveAllListeners();
            button->onClick.AddListener([dropRef, i] {
                if (engine::Dropdown* d = dropRef.Get()) d->SetValue(i);
            });
        }
    }
}

// The holder's first child is both row 0 and the model for the rest. With one child and 14
// commands the first call makes 13 copies, and later calls only rename and relabel.
void TestUi_Rs::BuildRows() {
    engine::Transform* holder = parent.Get();
    if (holder == nullptr || holder->childCount() == 0) return;
    for (std::size_t i = 0; i < config.size(); ++i) {
        const int index = static_cast<int>(i);
        if (holder->childCount() < index + 1)
            (void)engine::PrefabLoader::Clone(*holder->GetChild(0)->gameObject(), holder);
        engine::Transform* row = holder->GetChild(index);
        const std::string& name = config[i];
        // Copies all start with the model's name; the command's name gives each row a path of its own.
        row->gameObject()->SetName(name);
        if (engine::Transform* caption = row->Find("Label"))
            if (auto* t = caption->gameObject()->GetComponent<engine::Text>()) t->text = name;
        // The button must be the row's first child; Choices relies on the same layout.
        engine::Transform* buttonNode = row->GetChild(0);
        if (buttonNode == nullptr) continue;
        engine::GameObject& button = *buttonNode->gameObject();
        button.SetName(name);
        const auto entry = configDic.find(name);
        if (auto* t = button.GetComponentInChildren<engine::Text>(true))
            t->text = entry == configDic.end() ? name : name + ":" + GF::Format::General(entry->second);
        WireRowButton(button);
    }
}

void TestUi_Rs::WireRowButton(engine::GameObject& button) {
    // BuildRows passes the same button at each refill. A button already in wired_ is left alone,
    // as a second listener would run its command twice per press.
    for (const auto& done : wired_)
        if (done.Get() == &button) return;
    auto* widget = button.GetComponent<engine::Button>();
    if (widget == nullptr) return;
    const engine::Ref<TestUi_Rs> self{this};
    const engine::Ref<engine::GameObject> target{&button};
    widget->onClick.AddListener([self, target] {
        if (TestUi_Rs* menu = self.Get()) menu->OnClick(target.Get());
    });
    wired_.emplace_back(&button);
}

// The input is searched under the button's parent, so button and field must share a row. A missing
// row or field counts as 0.
float TestUi_Rs::NumberNear(engine::GameObject* button) const {
    engine::Transform* row = button != nullptr ? button->transform()->parent() : nullptr;
    if (row == nullptr) return 0.0f;
    auto* field = row->gameObject()->GetComponentInChildren<engine::InputField>(true);
    return field != nullptr ? ReadNumber(field->text()) : 0.0f;
}

void TestUi_Rs::ToggleContent() {
    engine::GameObject* body = content.Get();
    if (body == nullptr) return;
    // Tests the node's own switch, not whether it is visible, so the toggle works on what
    // SetActive below last set.
    const bool open = !body->activeSelf();
    if (open) {
        // Opening shows the numbers entered since the rows were last filled.
        BuildRows();
        ShowLanguage(Localization::curLanguage);
        FillLanguages(Localization::curLanguage);
    }
    // Must come before Choices, which drops nodes that are not active in the hierarchy.
    body->SetActive(open);
    if (open) {
        const auto choices = Choices();
        if (!choices.empty()) Choose(choices.front());
    } else {
        DropChoice();
    }
}

bool TestUi_Rs::IsContentOpen() const {
    const engine::GameObject* body = content.Get();
    return body != nullptr && body->activeInHierarchy();
}

// ---- keys
// ------------------------------------------------------------------------------------------------------------

std::vector<engine::GameObject*> TestUi_Rs::Choices() const {
    // The order here is the order of the arrow keys: each row's button, then its field, then the
    // language button and the close button.
    std::vector<engine::GameObject*> out;
    if (const engine::Transform* holder = parent.Get()) {
        for (int i = 0; i < holder->childCount(); ++i) {
            engine::Transform* row = holder->GetChild(i);
            if (engine::Transform* button = row->GetChild(0)) out.push_back(button->gameObject());
            if (auto* field = row->gameObject()->GetComponentInChildren<engine::InputField>())
                out.push_back(field->gameObject());
        }
    }
    if (const engine::Dropdown* drop = chooseLanguage.Get()) {
        if (engine::Transform* row = drop->transform()->parent())
            if (engine::Transform* next = row->Find("btnLanguage")) out.push_back(next->gameObject());
    }
    if (engine::GameObject* body = content.Get())
        if (engine::Transform* close = body->transform()->Find("content/close")) out.push_back(close->gameObject());
    std::erase_if(out, [](const engine::GameObject* go) { return !go->activeInHierarchy(); });
    return out;
}

void TestUi_Rs::Choose(engine::GameObject* target) {
    if (target == nullptr) return;
    // Remembered so that MoveChoice can go on from here when nothing in the menu is selected.
    chosen_ = target;
    // A chosen input takes typing at once; a chosen button is what Enter presses.
    if (auto* field = target->GetComponent<engine::InputField>())
        field->ActivateInputField();
    else
        engine::EventSystem::SetSelectedGameObject(target);
    engine::GameObject* frame = focus.Get();
    if (frame == nullptr) return;
    frame->transform()->SetParent(target->transform(), false);
    if (engine::RectTransform* r = frame->rectTransform()) {
        // Stretched over the target, then 16 units larger in width and height: around a 200 by 60
        // button the frame measures 216 by 76.
        r->anchorMin = {0.0f, 0.0f};
        r->anchorMax = {1.0f, 1.0f};
        r->anchoredPosition = {0.0f, 0.0f};
        r->sizeDelta = {16.0f, 16.0f};
    }
    frame->SetActive(true);
}

// With keepFrameInPlace the frame is only hidden; otherwise it also goes back under the card, out
// of the rows, whose first one BuildRows copies as its model.
void TestUi_Rs::DropChoice(bool keepFrameInPlace) {
    chosen_ = {};
    // The ball ignores its keys while anything is selected: a closed menu must not keep the selection.
    if (IsInside(engine::EventSystem::currentSelectedGameObject(), gameObject()))
        engine::EventSystem::SetSelectedGameObject(nullptr);
    engine::GameObject* frame = focus.Get();
    engine::GameObject* body = content.Get();
    if (frame == nullptr || body == nullptr) return;
    frame->SetActive(false);
    if (keepFrameInPlace) return;
    engine::Transform* card = body->transform()->Find("content");
    if (card != nullptr && frame->transform()->parent() != card) frame->transform()->SetParent(card, false);
}

void TestUi_Rs::MoveChoice(int step) {
    const auto choices = Choices();
    if (choices.empty()) return;
    // A click moves the selection too: the keys go on from whatever was pressed last.
    engine::GameObject* selected = engine::EventSystem::currentSelectedGameObject();
    // A selection inside the menu wins; one elsewhere in the scene is ignored in favour of the
    // remembered choice.
    engine::GameObject* current = IsInside(selected, gameObject()) ? selected : chosen_.Get();
    const auto at = std::find(choices.begin(), choices.end(), current);
    const int count = static_cast<int>(choices.size());
    // When the current node is not in the list, a step down starts from -1 and lands on the first
    // entry, and a step up starts from 0 and wraps to the last.
    const int from = at == choices.end() ? (step > 0 ? -1 : 0) : static_cast<int>(at - choices.begin());
    // C++ keeps the sign of a remainder, hence the added count: with 5 entries, -1 % 5 is -1, and
    // adding 5 gives 4, the last.
    Choose(choices[static_cast<std::size_t>(((from + step) % count + count) % count)]);
}

void TestUi_Rs::Update() {
    using engine::Input;
    using engine::KeyCode;
    // Comes before the open test because these keys also open the menu. The return keeps a toggle
    // and a move from happening in the same frame.
    if (Input::GetKeyDown(KeyCode::Tab) || Input::GetKeyDown(KeyCode::PadX)) {
        ToggleContent();
        return;
    }
    if (!IsContentOpen()) return;
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::PadB)) {
        ToggleContent();
        return;
    }
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::PadDown)) MoveChoice(1);
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::PadUp)) MoveChoice(-1);
}

// ---- lifecycle
// -------------------------------------------------------------------------------------------------------

void TestUi_Rs::Awake() {
    BaseUI::Awake();
    // Missing nodes are only reported; the code that uses these references tests each for null.
    for (const std::string& missing : nodes_.Missing(transform()))
        engine::Debug::LogWarning("UI: TestUi_Rs has no node for " + missing);
}

void TestUi_Rs::OnEnable() {
    BaseUI::OnEnable();
    Activate();
}

void TestUi_Rs::Start() {
    BaseUI::Start();
    const bool shown = WZManage_Rs::debugConfig.isTestForceBtn;
    gameObject()->SetActive(shown);
    // The scene's first activation came before start-up chose the language: show the chosen one.
    if (shown) Activate();
}

void TestUi_Rs::Activate() {
    // The saved language wins, with the current one as fallback. Rows and list are filled here
    // even while the menu is closed, and again at each opening.
    const std::string code = engine::PlayerPrefs::GetString("Language", Localization::curLanguage);
    ShowLanguage(code);
    FillLanguages(code);
    BuildRows();
}

void TestUi_Rs::OnDisable() {
    // The tree is being switched off right now: moving a node inside it would change the lists being walked.
    DropChoice(true);
    BaseUI::OnDisable();
}

void TestUi_Rs::Visit(engine::FieldVisitor& v) {
    // The base visits its own fields first; the names below go through nodes_, the same collection
    // Awake asks for missing nodes.
    BaseUI::Visit(v);
    nodes_.Field(v, "parent", parent);
    nodes_.Field(v, "content", content);
    nodes_.Field(v, "language", language);
    nodes_.Field(v, "chooseLanguage", chooseLanguage);
    nodes_.Field(v, "focus", focus);
}
