#pragma once
// The tester's menu in the game scene (not a managed panel): a toggle, the language label, drop-down and
// next-code button, and one row per command with its number input. Shown only when the debug configuration's
// isTestForceBtn is set. A command opens a reward panel through the panel manager, credits diamonds or coins,
// jumps to a level, replays the guide or forces the economy switch; the menu closes after a command, except
// after the economy switch's first press.
// Keys and pad: Tab / pad X opens and closes the menu; up/down move the choice, Enter / pad A presses it,
// Esc / pad B closes. Relies on Start (the debug flag, loaded by the scene root's Awake), OnEnable (rows and
// language), Update (keys) and OnDisable (gives the keys back to the ball).

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ui/BaseUI.h"
#include "ui/EUITYPE.h"

namespace engine {
class Dropdown;
class Text;
}  // namespace engine

class TestUi_Rs final : public BaseUI {
public:
    static constexpr std::size_t kCommandCount = 14;
    static constexpr std::array<const char*, 15> kLanguages = {"en", "es", "pt", "ms", "in", "th", "ru", "vi",
                                                               "fr", "de", "ja", "ko", "tr", "ar", "fil"};

    // data
    const std::vector<std::string> config;         // the command names, in row order; fixed at construction
    std::map<std::string, float> configDic;        // command name -> last number entered
    const std::vector<std::string> arrLanStr;      // kLanguages
    engine::Ref<engine::Transform> parent;         // row holder; child 0 is the row model (template "parent")
    engine::Ref<engine::GameObject> content;       // the part that opens and closes (template "content")
    engine::Ref<engine::Text> language;            // "multi-" + code (template "language")
    engine::Ref<engine::Dropdown> chooseLanguage;  // the 15 codes (template "chooseLanguage")
    engine::Ref<engine::GameObject> focus;         // frame over the keys' choice (template "focus")

    TestUi_Rs();

    // buttons and the drop-down
    void MyClick(const std::string& btnTag, engine::GameObject* obj) override;
    void TexLanguage(int index);  // the drop-down's change: switches to kLanguages[index]
    void ToggleContent();         // opens or closes the menu body
    [[nodiscard]] bool IsContentOpen() const;

    // rules, free of any scene
    // The number typed for a command: empty gives 0; text that is not a number is logged and gives 0.
    // Numbers past the float range keep their sign as infinity, so a level choice can still clamp them.
    [[nodiscard]] static float ReadNumber(std::string_view text);
    // The level index a "选关" number stands for: cut to a whole number, clamped to the playable levels (logged).
    [[nodiscard]] static int LevelFromNumber(float number);
    [[nodiscard]] static std::string NextLanguage(std::string_view code);  // wraps after the last; unknown: "en"
    // The economy switch button: forces the opposite of the running state at first, then inverts the forced
    // value; true when this was the first press (the menu then stays open).
    static bool SwitchEconomy();

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "TestUi_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    // commands
    void RunCommand(const std::string& tag, float number);
    static void OpenPanel(EUITYPE type);
    static void AddDiamonds(float number);
    static void AddCoins(float number);
    static void ChooseLevel(float number);
    static void ReplayGuide();

    // activation
    void Activate();  // the language label and list from the saved code, then the rows
    void ShowLanguage(const std::string& code);
    void FillLanguages(const std::string& code);
    void BuildRows();
    void WireRowButton(engine::GameObject& button);
    [[nodiscard]] float NumberNear(engine::GameObject* button) const;

    // keys
    void MoveChoice(int step);
    void Choose(engine::GameObject* target);
    void DropChoice(bool keepFrameInPlace = false);  // the frame stays where it is while the tree switches off
    [[nodiscard]] std::vector<engine::GameObject*> Choices() const;

    std::vector<engine::Ref<engine::GameObject>> wired_;  // row buttons whose clicks already reach this menu
    engine::Ref<engine::GameObject> chosen_;              // the keys' choice
};
