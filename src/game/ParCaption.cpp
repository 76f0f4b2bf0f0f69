/*
 * Polls GameManager every frame rather than being told of events. A changed load count makes
 * StartLevel read par and best afresh, and the first frame with no unpainted floor counts as the
 * win and may move the best. Refresh then redraws both numbers and the crown, while the swipe
 * label follows the ball's own counter.
 */
#include "game/ParCaption.h"

#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/ui/Text.h"
#include "game/DailyRecord.h"
#include "game/GameManager.h"
#include "game/ParRecord.h"
#include "game/PlayerMove.h"

namespace {

std::string NumberOrDash(std::optional<int> value) {
    return value ? std::to_string(*value) : std::string("-");
}

}  // namespace

void ParCaption::Awake() {
    table_ = LevelPar::Load();
    auto find = [this](const std::string& path) -> engine::GameObject* {
        engine::Transform* t = transform()->Find(path);
        if (t == nullptr) engine::Debug::LogWarning("PAR: no node '" + path + "' under " + gameObject()->Path());
        return t != nullptr ? t->gameObject() : nullptr;
    };
    if (engine::GameObject* go = find(parTextPath)) parText_ = go->GetComponent<engine::Text>();
    if (engine::GameObject* go = find(bestTextPath)) bestText_ = go->GetComponent<engine::Text>();
    if (engine::GameObject* go = find(swipesTextPath)) swipesText_ = go->GetComponent<engine::Text>();
    if (engine::GameObject* go = find(crownPath)) {
        crown_ = go;
        go->SetActive(false);
    }
}

void ParCaption::Visit(engine::FieldVisitor& v) {
    v.Field("parTextPath", parTextPath);
    v.Field("bestTextPath", bestTextPath);
    v.Field("crownPath", crownPath);
    v.Field("swipesTextPath", swipesTextPath);
}

int ParCaption::Swipes() const {
    const PlayerMove* ball = PlayerMove::Instance();
    return ball != nullptr ? ball->swipeCount : 0;
}

bool ParCaption::HasCrown() const {
    return ParRecord::IsCrowned(best_, par_);
}

// Uses GameManager unchecked, so call it only after Update's null check.
void ParCaption::StartLevel() {
    const GameManager* gm = GameManager::Instance();
    seenLoad_ = gm->LoadCount();
    level_ = gm->LevelID;
    isRecorded_ = false;
    const std::optional<ParEntry> entry = gm->ShortestFor(table_);
    par_ = entry ? std::optional<int>(entry->par) : std::nullopt;
    // A daily takes its best from that date's record, never from the level's own key.
    best_ = gm->Daily() != nullptr ? DailyRecord::Load(gm->Daily()->date).best : ParRecord::LoadBest(level_, par_);
    Refresh();
}

void ParCaption::Update() {
    const GameManager* gm = GameManager::Instance();
    if (gm == nullptr || gm->map.Width() == 0) return;
    // Must precede the win check: only StartLevel clears isRecorded_, and while that is set the
    // check returns early.
    if (gm->LoadCount() != seenLoad_) StartLevel();
    if (Swipes() != shownSwipes_) {
        shownSwipes_ = Swipes();
        if (engine::Text* t = swipesText_.Get()) t->text = std::to_string(shownSwipes_);
    }
    // The walk paints its cells and counts the swipe in one call before the slide starts, so the
    // winning swipe is already in Swipes() here.
    if (isRecorded_ || gm->map.Count(Map::kFloor) > 0) return;
    isRecorded_ = true;
    if (gm->Daily() != nullptr) {
        // The daily's win goes to its own record (the level controller writes it); only the shown best moves.
        if (!best_ || Swipes() < *best_) best_ = Swipes();
    } else if (ParRecord::RecordWin(level_, Swipes(), par_)) {
        // With 7 stored and par 5, a win in 6 becomes the best without a crown; a later win in 5
        // earns it.
        best_ = Swipes();
    }
    Refresh();
}

void ParCaption::Refresh() {
    if (engine::Text* t = parText_.Get()) t->text = NumberOrDash(par_);
    if (engine::Text* t = bestText_.Get()) t->text = NumberOrDash(best_);
    if (engine::GameObject* crown = crown_.Get()) crown->SetActive(HasCrown());
}
