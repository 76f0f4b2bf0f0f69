/*
 * Builds a tab and a page for each outside game the player has chosen and fills every page with
 * that game's skin cards. OnEnter groups the skin rows by game, sets up the shared tabs and lets
 * Build call back into FillPage for the pages. The grouped rows in dicSkinChild must be ready
 * before Build, because FillPage reads them during that call. selectIndex goes into the tabs as
 * the wanted page and is read back afterwards.
 */
#include "ui/UISkinExchange_Rs.h"

#include "core/GameData.h"
#include "core/MyUIJson.h"
#include "economy/WZManage_Rs.h"
#include "engine/Debug.h"
#include "engine/FieldVisitor.h"
#include "engine/GameObject.h"
#include "engine/RectTransform.h"
#include "engine/Transform.h"
#include "engine/prefab/PrefabLoader.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "text/Localization.h"
#include "ui/UISkinExchangeChild_Rs.h"

std::map<int, std::vector<SkinExchangeChild>> UISkinExchange_Rs::GroupByGame() {
    std::map<int, std::vector<SkinExchangeChild>> byGame;
    // Walks the key list and not the table itself, since the list gives the order. Keys A, B, C
    // with types 2, 1, 2 give game 1 the row B and game 2 the rows A, C.
    for (const std::string& key : MyUIJson::config.SkinExchangeChildKeyList) {
        const SkinExchangeChild* row = MyUIJson::config.SkinExchangeChild.Find(key);
        if (row == nullptr) {
            engine::Debug::LogWarning("SKIN: SkinExchangeChildKeyList names '" + key +
                                      "' without a row in myUISJson.json, skipped");
            continue;
        }
        // The row is copied, so the groups do not point into the config.
        byGame[row->type].push_back(*row);
    }
    return byGame;
}

void UISkinExchange_Rs::OnEnter() {
    GameTabScreen::OnEnter();
    dicSkinChild = GroupByGame();
    ResetTabs(GameTabPages::Options{gameUrl, pageOneWidth, 0.3f, selectIndex});
    if (WZManage_Rs::Data().arrSelectSkinId.empty())
        engine::Debug::LogWarning("SKIN: no outside game is chosen yet, the skin screen has no pages");
    // Build calls back while it runs; nothing keeps the lambda.
    tabs_.Build(btnParent.Get(), pageParent.Get(), WZManage_Rs::Data().arrSelectSkinId,
                [this](engine::Transform& page, const SkinExchange& row, int index) {
                    // Copies come out under the model's name; numbered, each page has a path of its own.
                    page.gameObject()->SetName("page" + std::to_string(index));
                    if (engine::Transform* name = page.Find(kPageTitle))
                        if (auto* label = name->gameObject()->GetComponent<engine::Text>())
                            label->text = Localization::GetValue(row.CNName);
                    FillPage(page, row.id);
                });
    // Read back so that the field matches the page the tabs settled on, and selected only when
    // there is a page.
    selectIndex = tabs_.SelectIndex();
    if (tabs_.PageCount() > 0) tabs_.RefreshBtnSelect(selectIndex, true);
    if (auto* top = engine::ComponentCast<engine::RectTransform>(topNode.Get())) ShiPeiNotchScreen(top);
}

void UISkinExchange_Rs::FillPage(engine::Transform& page, int gameId) {
    engine::Transform* list = page.Find(kCardList);
    // Child 0 is the model that further cards are cloned from, so an empty list cannot be filled.
    if (list == nullptr || list->childCount() == 0) {
        engine::Debug::LogWarning(std::string("SKIN: a skin page has no card model under ") + kCardList +
                                  ", the page stays empty");
        return;
    }
    const auto it = dicSkinChild.find(gameId);
    // A named local, because rows may refer to it until the function ends; a known game's rows are
    // referred to without a copy.
    const std::vector<SkinExchangeChild> none;
    const std::vector<SkinExchangeChild>& rows = it != dicSkinChild.end() ? it->second : none;
    if (rows.empty())
        engine::Debug::LogWarning("SKIN: game " + std::to_string(gameId) + " has no skins in myUISJson.json");
    for (int j = 0; j < static_cast<int>(rows.size()); ++j) {
        // Children already there are reused and only missing ones cloned: with one child and three
        // rows, the model takes row 0 and two copies follow.
        while (list->childCount() < j + 1) {
            const engine::GameObject& model = *list->GetChild(0)->gameObject();
            engine::GameObject* copy = engine::PrefabLoader::Clone(model, list);
            // A failed clone ends the filling. No surplus cards can exist at this point, so
            // skipping the hiding loop below leaves none visible.
            if (copy == nullptr) return;
            copy->SetName(model.name());
        }
        engine::Transform* card = list->GetChild(j);
        card->gameObject()->SetName("card" + std::to_string(j));
        // Needed for copies too: they are cloned after the model was filled with row 0 and would
        // otherwise repeat its skin.
        if (auto* child = card->gameObject()->GetComponent<UISkinExchangeChild_Rs>())
            child->Refresh(rows[static_cast<std::size_t>(j)]);
    }
    // A model card left over by a game without skins would show a stranger's skin.
    for (int j = static_cast<int>(rows.size()); j < list->childCount(); ++j)
        list->GetChild(j)->gameObject()->SetActive(false);
}

void UISkinExchange_Rs::Visit(engine::FieldVisitor& v) {
    GameTabScreen::Visit(v);
    v.Field("selectIndex", selectIndex);
}
