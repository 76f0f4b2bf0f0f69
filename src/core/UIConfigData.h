#pragma once
// The panel configuration ("myUISJson.json"): every table is a pair of rows by key and a key list.
// The row records live here too: they are plain data that only this file's reader fills, and every user reads them
// through MyUIJson::config. A missing key list keeps the default below; a key list present in the file replaces it.

#include "core/OrderedTable.h"
#include "engine/FieldVisitor.h"

#include <string>
#include <vector>

// An outside game the player can redeem for.
struct SkinExchange {
    int id = 0;                 // game id, the row key
    std::string CNName;         // text key of the game's name
    std::string img;            // picture of the game
    std::string btnImgS;        // small button picture
    std::string btnImgB;        // large button picture
    std::string chooseGameImg;  // picture on the game-choice screen
    std::string moneyImgS;      // small prize picture
    std::string moneyImgBig;    // large prize picture
    std::string tiXianIcon;     // small redeem icon
    std::string tiXianIconB;    // large redeem icon
    int duiRat = 0;             // pack amount shown and paid by the redeem panels
    int priority = 0;           // lower comes first when games are chosen for the player

    void Visit(engine::FieldVisitor& v);
};

// A skin (prize) of an outside game.
struct SkinExchangeChild {
    std::string title;      // row key, text key and key of its pieces in GameData::dicSkinCount
    std::string img;        // picture
    std::string content;    // description text key; empty means no description
    int type = 0;           // id of the outside game it belongs to
    std::string piecesImg;  // picture of its pieces
    std::string grade;      // "S", "A" or "B", a key of SkinProductionWeight

    void Visit(engine::FieldVisitor& v);
};

// Skin-choice weights for one band of diamonds / diamond_max; the row key is "low,high".
struct SkinWeight {
    std::string rat;            // the band as text, not read
    std::vector<int> arr_int;   // weights of the first chosen game's skins
    std::vector<int> arr2_int;  // second chosen game
    std::vector<int> arr3_int;  // third and later chosen games

    void Visit(engine::FieldVisitor& v);
};

// Piece production of one skin grade.
struct SkinProductionWeight {
    std::string grade;                    // row key
    std::string arrRang;                  // "a,b,c": ascending bounds on the pieces already owned
    std::vector<std::string> arr_string;  // per band, "w1,w2,...": float weights over arrProduce
    std::string arrProduce;               // "p1,p2,...": portion sizes

    void Visit(engine::FieldVisitor& v);
};

// Simulated redeem queue on one day.
struct queue {
    int day = 0;     // days since the order turned green, the row key
    int queue1 = 0;  // queue length at the start of that day

    void Visit(engine::FieldVisitor& v);
};

// One text in every language, in this order.
struct language {
    std::string English;
    std::string Portuguese;
    std::string Malaysian;
    std::string Indonesia;
    std::string Thailand;
    std::string Vietnam;
    std::string Spanish;
    std::string Russian;
    std::string French;
    std::string German;
    std::string Hindi;
    std::string Japanese;
    std::string Korean;
    std::string Turkish;
    std::string Arabic;
    std::string Filipino;

    void Visit(engine::FieldVisitor& v);
};

struct UIConfigData {
    UIConfigData();                       // fills the default key lists
    void Visit(engine::FieldVisitor& v);  // tables as JSON objects keyed by row key, key lists as arrays

    // The row types are named like the tables, so the members name them through the global scope.
    OrderedTable<int, ::SkinExchange> SkinExchange;
    std::vector<int> SkinExchangeKeyList;  // = {1, 2, 3, 4, 5, 6}
    OrderedTable<std::string, ::SkinExchangeChild> SkinExchangeChild;
    std::vector<std::string> SkinExchangeChildKeyList;  // = 30 default titles
    OrderedTable<std::string, ::SkinWeight> SkinWeight;
    std::vector<std::string> SkinWeightKeyList;  // = "0,0.6" ... "0.999,1"
    OrderedTable<std::string, ::SkinProductionWeight> SkinProductionWeight;
    std::vector<std::string> SkinProductionWeightKeyList;  // = "S", "A", "B"
    OrderedTable<int, ::queue> queue;
    std::vector<int> queueKeyList;  // = empty
    OrderedTable<std::string, ::language> language;
    std::vector<std::string> languageKeyList;  // = empty
};
