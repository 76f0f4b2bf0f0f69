#pragma once
// The skin screen: a tab and a sliding page per chosen outside game (the shared game-tab carousel), each page
// listing the game's skins as cards in table order. Rebuilt at each opening (a Destroy-type panel), so every
// card starts its one refresh loop once. Relies on Awake (fields by path) and OnEnter (the full-screen
// entrance, then the pages).

#include <map>
#include <string>
#include <vector>

#include "core/UIConfigData.h"
#include "ui/GameTabScreen.h"

namespace engine {
class Transform;
}

class UISkinExchange_Rs final : public GameTabScreen {
public:
    static constexpr const char* kCardList = "Viewport/pageOne";  // a page's card holder; child 0 the card model
    static constexpr const char* kPageTitle = "gameName";         // optional label of a page: the game's name

    // fixed
    std::string gameUrl = "UIRes/WZRes/";  // = "UIRes/WZRes/"; folder of the tab and background pictures
    int selectIndex = 1;                   // = 1; the second chosen game's page shows first
    float pageOneWidth = 852.0f;           // = 852; canvas units a page slides

    // run-time
    std::map<int, std::vector<SkinExchangeChild>> dicSkinChild;  // game id -> its skin rows, table order

    // Groups the SkinExchangeChild rows by game, keeping table order.
    [[nodiscard]] static std::map<int, std::vector<SkinExchangeChild>> GroupByGame();

    void OnEnter() override;
    [[nodiscard]] const GameTabPages& Pages() const { return tabs_; }

    std::string_view TypeName() const override { return "UISkinExchange_Rs"; }
    void Visit(engine::FieldVisitor& v) override;

protected:
    void OnTabSelected() override { selectIndex = tabs_.SelectIndex(); }

private:
    void FillPage(engine::Transform& page, int gameId);
};
