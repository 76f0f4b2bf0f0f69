#pragma once
// "swipes S · par N · best M" under the level caption, drawn without words (a hand for this try's swipes, a flag for
// par, a medal for the best) so it reads the same in every language, and a crown beside the caption once the level was
// won at par. It counts the swipes of the level on screen and keeps a better win in ParRecord. Sits on a node under the
// game panel's top bar. Relies on Awake (children by path, the par table) and Update (new level, win).

#include <optional>
#include <string>

#include "engine/Behaviour.h"
#include "game/LevelPar.h"

namespace engine {
class Text;
}

class ParCaption final : public engine::Behaviour {
public:
    [[nodiscard]] std::optional<int> Par() const { return par_; }    // empty until a level is built, or unproven
    [[nodiscard]] std::optional<int> Best() const { return best_; }  // empty until the level was won
    [[nodiscard]] int Swipes() const;                                // taken since the level was built
    [[nodiscard]] bool HasCrown() const;

    // fields
    std::string parTextPath = "ParValue";
    std::string bestTextPath = "BestValue";
    std::string crownPath = "Crown";
    std::string swipesTextPath = "SwipeValue";

    // lifecycle
    void Awake() override;
    void Update() override;
    std::string_view TypeName() const override { return "ParCaption"; }
    void Visit(engine::FieldVisitor& v) override;

private:
    void StartLevel();
    void Refresh();

    LevelPar table_;  // read in Awake
    engine::Ref<engine::Text> parText_;
    engine::Ref<engine::Text> bestText_;
    engine::Ref<engine::Text> swipesText_;
    int shownSwipes_ = -1;  // the count on the label
    engine::Ref<engine::GameObject> crown_;
    std::optional<int> par_;
    std::optional<int> best_;
    int level_ = -1;           // level index the numbers are for
    int seenLoad_ = -1;        // GameManager::LoadCount() they were read at
    bool isRecorded_ = false;  // this build's win already went to the record
};
