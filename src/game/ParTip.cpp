/*
 * Watches the caption on the parent node and the state of the maze each frame, and shows at most
 * one of two cards. A new crown takes precedence and replaces a showing intro; otherwise a showing
 * card is checked for its end, and only with none up may the intro start. Show writes the seen key
 * that keeps Update from picking that card again.
 */
#include "game/ParTip.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/PlayerPrefs.h"
#include "engine/Time.h"
#include "game/GameManager.h"
#include "game/ParCaption.h"
#include "game/PlayerMove.h"

std::string_view ParTip::ToString(Shown shown) {
    switch (shown) {
        case Shown::Intro:
            return "intro";
        case Shown::Crown:
            return "crown";
        case Shown::None:
            break;
    }
    return "none";
}

void ParTip::Awake() {
    // Cards start hidden. A missing one leaves an empty reference, which Update tests before
    // showing it.
    auto find = [this](const std::string& path) -> engine::GameObject* {
        engine::Transform* t = transform()->Find(path);
        if (t == nullptr) {
            engine::Debug::LogWarning("PAR: no tip card '" + path + "' under " + gameObject()->Path() +
                                      ", the caption goes unexplained there");
            return nullptr;
        }
        t->gameObject()->SetActive(false);
        return t->gameObject();
    };
    intro_ = find(introPath);
    crown_ = find(crownPath);
}

void ParTip::Visit(engine::FieldVisitor& v) {
    v.Field("introPath", introPath);
    v.Field("crownPath", crownPath);
    v.Field("showSeconds", showSeconds);
    v.Field("crownSeconds", crownSeconds);
}

engine::GameObject* ParTip::Card(Shown what) const {
    return what == Shown::Intro ? intro_.Get() : what == Shown::Crown ? crown_.Get() : nullptr;
}

// Requires a built map and a ball that accepts input, as well as no panel on top.
bool ParTip::IsMazeInView() {
    const PlayerMove* ball = PlayerMove::Instance();
    const GameManager* gm = GameManager::Instance();
    return ball != nullptr && gm != nullptr && gm->map.Width() > 0 && ball->isOperate && !ball->CheckUIOpen();
}

void ParTip::Update() {
    const GameManager* gm = GameManager::Instance();
    const engine::Transform* parent = transform()->parent();
    const ParCaption* caption = parent != nullptr ? parent->gameObject()->GetComponent<ParCaption>() : nullptr;
    const bool isCrownNew =
        caption != nullptr && caption->HasCrown() && engine::PlayerPrefs::GetInt(kCrownSeenKey, 0) == 0;
    // Without the card test, a missing crown card would take this branch every frame, and its
    // return would keep a showing intro from ever timing out.
    if (isCrownNew && shown_ != Shown::Crown && crown_.Get() != nullptr) {
        Show(Shown::Crown);
        return;
    }
    if (shown_ != Shown::None) {
        const float seconds = shown_ == Shown::Crown ? crownSeconds : showSeconds;
        // An intro shown at 10.0 with showSeconds 8 goes at 18.0, even if game time is scaled.
        const bool isOver = engine::Time::unscaledTime - shownAt_ >= static_cast<double>(seconds);
        // Only the intro yields to a covered maze; the crown card appears as the level ends, when
        // the maze may stop taking input.
        const bool isCovered = shown_ == Shown::Intro && !IsMazeInView();
        if (isOver || isCovered || gm == nullptr || gm->LoadCount() != shownForLoad_) Hide();
        return;
    }
    if (intro_.Get() == nullptr) return;
    if (engine::PlayerPrefs::GetInt(kIntroSeenKey, 0) == 0 && IsMazeInView()) Show(Shown::Intro);
}

void ParTip::Show(Shown what) {
    engine::GameObject* card = Card(what);
    // Leaves before the key is written, so a card that could not be shown does not count as seen.
    if (card == nullptr) return;
    // Has to come before shown_ is set, because Hide resets it to None.
    Hide();
    shown_ = what;
    shownAt_ = engine::Time::unscaledTime;
    shownForLoad_ = GameManager::Instance() != nullptr ? GameManager::Instance()->LoadCount() : -1;
    card->SetActive(true);
    // Seen once shown: a player who quits at it is not shown it again. The crown card explains the crown, so a
    // crown won before the intro came up leaves the intro to show the rest.
    engine::PlayerPrefs::SetInt(what == Shown::Crown ? kCrownSeenKey : kIntroSeenKey, 1);
    (void)engine::PlayerPrefs::Save();
}

void ParTip::Hide() {
    shown_ = Shown::None;
    if (engine::GameObject* card = intro_.Get()) card->SetActive(false);
    if (engine::GameObject* card = crown_.Get()) card->SetActive(false);
}
