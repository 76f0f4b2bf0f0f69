/*
 * Describes to a field visitor how the configuration maps to JSON, with the same code serving
 * reading and writing. Each record lists its fields by JSON name, and UIConfigData::Visit passes
 * its tables to VisitTable, which converts each row key and calls the row's own Visit. Key lists
 * are separate fields that nothing here compares with the rows, so a listed key may have no row.
 */
#include "core/UIConfigData.h"

#include "engine/Debug.h"

#include <charconv>
#include <string>

namespace {

// True only when the number uses up the whole text: "12" gives 12, while "12a" stops early, an
// empty text has no digits and a value beyond the range of int reports an error.
bool ParseKey(const std::string& text, int& key) {
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, key);
    return res.ec == std::errc{} && res.ptr == end;
}

bool ParseKey(const std::string& text, std::string& key) {
    key = text;
    return true;
}

std::string KeyText(int key) {
    return std::to_string(key);
}
// Returns the caller's own string, which must outlive the use; VisitTable copies it into the key
// vector at once.
const std::string& KeyText(const std::string& key) {
    return key;
}

// A table is one JSON object: row key -> row object. Int keys are stored as their decimal text.
template <typename Key, typename Row>
void VisitTable(engine::FieldVisitor& v, std::string_view name, OrderedTable<Key, Row>& table) {
    v.Map(name, engine::MapAccess{
                    [&table] {
                        std::vector<std::string> keys;
                        for (const auto& entry : table) keys.push_back(KeyText(entry.first));
                        return keys;
                    },
                    [&table] { table.clear(); },
                    [&table, name](const std::string& keyText, engine::FieldVisitor& f) {
                        Key key{};
                        if (!ParseKey(keyText, key)) {
                            engine::Debug::LogWarning("CONFIG: row key '" + std::string(name) + "." + keyText +
                                                      "' in myUISJson.json is not a whole number, row skipped");
                            return;
                        }
                        // When writing, the row already exists and is only visited; nothing is
                        // added to the table.
                        if (!f.IsReading()) {
                            if (Row* row = table.FindMutable(key)) f.Object(keyText, [row](auto& w) { row->Visit(w); });
                            return;
                        }
                        // A row that is not an object is rejected (and logged) by the reader and never added.
                        Row row;
                        // The flag is set only if the visitor enters an object. The row is filled
                        // aside and moved in afterwards, so a rejected value leaves no default row
                        // in the table.
                        bool isObject = false;
                        f.Object(keyText, [&](engine::FieldVisitor& inner) {
                            isObject = true;
                            row.Visit(inner);
                        });
                        // Different key texts can meet in one row: "1" and "01" both parse to 1,
                        // and the later row replaces the earlier.
                        if (isObject) table.Set(key, std::move(row));
                    },
                });
}

std::vector<std::string> DefaultSkinTitles() {
    // Five skins for each of the six default games; the shipped file lists its own.
    std::vector<std::string> titles;
    // Gives 30 titles game by game: skin_1_1 to skin_1_5, then skin_2_1 and on to skin_6_5.
    for (int game = 1; game <= 6; ++game) {
        for (int skin = 1; skin <= 5; ++skin) {
            titles.push_back("skin_" + std::to_string(game) + "_" + std::to_string(skin));
        }
    }
    return titles;
}

}  // namespace

// The quoted text is the key used in the JSON; changing it leaves the values of existing files
// unread, while the member's own name plays no part.
void SkinExchange::Visit(engine::FieldVisitor& v) {
    v.Field("id", id);
    v.Field("CNName", CNName);
    v.Field("img", img);
    v.Field("btnImgS", btnImgS);
    v.Field("btnImgB", btnImgB);
    v.Field("chooseGameImg", chooseGameImg);
    v.Field("moneyImgS", moneyImgS);
    v.Field("moneyImgBig", moneyImgBig);
    v.Field("tiXianIcon", tiXianIcon);
    v.Field("tiXianIconB", tiXianIconB);
    v.Field("duiRat", duiRat);
    v.Field("priority", priority);
}

void SkinExchangeChild::Visit(engine::FieldVisitor& v) {
    v.Field("title", title);
    v.Field("img", img);
    v.Field("content", content);
    v.Field("type", type);
    v.Field("piecesImg", piecesImg);
    v.Field("grade", grade);
}

void SkinWeight::Visit(engine::FieldVisitor& v) {
    v.Field("rat", rat);
    v.Field("arr_int", arr_int);
    v.Field("arr2_int", arr2_int);
    v.Field("arr3_int", arr3_int);
}

// arrRang, arrProduce and the entries of arr_string stay comma-separated text here; splitting them
// into numbers is left to their users.
void SkinProductionWeight::Visit(engine::FieldVisitor& v) {
    v.Field("grade", grade);
    v.Field("arrRang", arrRang);
    v.Field("arr_string", arr_string);
    v.Field("arrProduce", arrProduce);
}

void queue::Visit(engine::FieldVisitor& v) {
    v.Field("day", day);
    v.Field("queue1", queue1);
}

void language::Visit(engine::FieldVisitor& v) {
    v.Field("English", English);
    v.Field("Portuguese", Portuguese);
    v.Field("Malaysian", Malaysian);
    v.Field("Indonesia", Indonesia);
    v.Field("Thailand", Thailand);
    v.Field("Vietnam", Vietnam);
    v.Field("Spanish", Spanish);
    v.Field("Russian", Russian);
    v.Field("French", French);
    v.Field("German", German);
    v.Field("Hindi", Hindi);
    v.Field("Japanese", Japanese);
    v.Field("Korean", Korean);
    v.Field("Turkish", Turkish);
    v.Field("Arabic", Arabic);
    v.Field("Filipino", Filipino);
}

// The default weight bands join end to end from 0 to 1 and narrow towards the top, as in 0.9 to
// 0.95, then 0.95 to 0.999. The queue and language key lists are not named here and start empty.
UIConfigData::UIConfigData()
    : SkinExchangeKeyList{1, 2, 3, 4, 5, 6},
      SkinExchangeChildKeyList(DefaultSkinTitles()),
      SkinWeightKeyList{"0,0.6", "0.6,0.7", "0.7,0.8", "0.8,0.9", "0.9,0.95", "0.95,0.999", "0.999,1"},
      SkinProductionWeightKeyList{"S", "A", "B"} {}

// A new table needs both calls, one for its rows and one for its key list, or that part is neither
// read nor written.
void UIConfigData::Visit(engine::FieldVisitor& v) {
    VisitTable(v, "SkinExchange", SkinExchange);
    v.Field("SkinExchangeKeyList", SkinExchangeKeyList);
    VisitTable(v, "SkinExchangeChild", SkinExchangeChild);
    v.Field("SkinExchangeChildKeyList", SkinExchangeChildKeyList);
    VisitTable(v, "SkinWeight", SkinWeight);
    v.Field("SkinWeightKeyList", SkinWeightKeyList);
    VisitTable(v, "SkinProductionWeight", SkinProductionWeight);
    v.Field("SkinProductionWeightKeyList", SkinProductionWeightKeyList);
    VisitTable(v, "queue", queue);
    v.Field("queueKeyList", queueKeyList);
    VisitTable(v, "language", language);
    v.Field("languageKeyList", languageKeyList);
}
