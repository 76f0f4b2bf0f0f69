#include "core/MyUIJson.h"

#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/StreamingAssets.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>

// Sections
//   [fields]   typed field reads that keep the default on a wrong type
//   [rows]     one reader per row record
//   [tables]   tables and key lists
//   [file]     reading the file

namespace {

using Json = nlohmann::ordered_json;

// ---- [fields] ------------------------------------------------------------------------------------------------

class FieldReader {
public:
    explicit FieldReader(std::string_view file) : file_(file) {}

    void WrongType(std::string_view where, std::string_view key, std::string_view expected) const {
        engine::Debug::LogWarning("CONFIG: '" + std::string(where) + (where.empty() ? "" : ".") + std::string(key) +
                                  "' in " + std::string(file_) + " is not " + std::string(expected) +
                                  ", kept the default");
    }

    [[nodiscard]] static bool ToInt(const Json& v, int& out) {
        if (v.is_number_integer()) {
            const auto n = v.get<long long>();
            if (n < INT32_MIN || n > INT32_MAX) return false;
            out = static_cast<int>(n);
            return true;
        }
        if (v.is_number_float()) {
            const double d = v.get<double>();
            if (d != std::floor(d) || std::fabs(d) > 2147483647.0) return false;
            out = static_cast<int>(d);
            return true;
        }
        return false;
    }

    void Int(const Json& obj, const char* key, int& out, std::string_view where) const {
        const auto it = obj.find(key);
        if (it == obj.end()) return;
        if (!ToInt(*it, out)) WrongType(where, key, "a whole number");
    }

    void String(const Json& obj, const char* key, std::string& out, std::string_view where) const {
        const auto it = obj.find(key);
        if (it == obj.end()) return;
        if (it->is_string()) {
            out = it->get<std::string>();
        } else if (!it->is_null()) {
            WrongType(where, key, "a text");
        }
    }

    void IntList(const Json& obj, const char* key, std::vector<int>& out, std::string_view where) const {
        const auto it = obj.find(key);
        if (it == obj.end()) return;
        std::vector<int> list;
        if (!it->is_array() || !ReadInts(*it, list)) {
            WrongType(where, key, "a list of whole numbers");
            return;
        }
        out = std::move(list);
    }

    void StringList(const Json& obj, const char* key, std::vector<std::string>& out, std::string_view where) const {
        const auto it = obj.find(key);
        if (it == obj.end()) return;
        std::vector<std::string> list;
        if (!it->is_array()) {
            WrongType(where, key, "a list of texts");
            return;
        }
        for (const Json& v : *it) {
            if (!v.is_string()) {
                WrongType(where, key, "a list of texts");
                return;
            }
            list.push_back(v.get<std::string>());
        }
        out = std::move(list);
    }

    [[nodiscard]] std::string_view File() const { return file_; }

private:
    static bool ReadInts(const Json& array, std::vector<int>& list) {
        list.reserve(array.size());
        for (const Json& v : array) {
            int n = 0;
            if (!ToInt(v, n)) return false;
            list.push_back(n);
        }
        return true;
    }

    std::string_view file_;
};

// ---- [rows] --------------------------------------------------------------------------------------------------

void ReadRow(const FieldReader& r, const Json& o, const std::string& w, SkinExchange& row) {
    r.Int(o, "id", row.id, w);
    r.String(o, "CNName", row.CNName, w);
    r.String(o, "img", row.img, w);
    r.String(o, "btnImgS", row.btnImgS, w);
    r.String(o, "btnImgB", row.btnImgB, w);
    r.String(o, "chooseGameImg", row.chooseGameImg, w);
    r.String(o, "moneyImgS", row.moneyImgS, w);
    r.String(o, "moneyImgBig", row.moneyImgBig, w);
    r.String(o, "tiXianIcon", row.tiXianIcon, w);
    r.String(o, "tiXianIconB", row.tiXianIconB, w);
    r.Int(o, "duiRat", row.duiRat, w);
    r.Int(o, "priority", row.priority, w);
}

void ReadRow(const FieldReader& r, const Json& o, const std::string& w, SkinExchangeChild& row) {
    r.String(o, "title", row.title, w);
    r.String(o, "img", row.img, w);
    r.String(o, "content", row.content, w);
    r.Int(o, "type", row.type, w);
    r.String(o, "piecesImg", row.piecesImg, w);
    r.String(o, "grade", row.grade, w);
}

void ReadRow(const FieldReader& r, const Json& o, const std::string& w, SkinWeight& row) {
    r.String(o, "rat", row.rat, w);
    r.IntList(o, "arr_int", row.arr_int, w);
    r.IntList(o, "arr2_int", row.arr2_int, w);
    r.IntList(o, "arr3_int", row.arr3_int, w);
}

void ReadRow(const FieldReader& r, const Json& o, const std::string& w, SkinProductionWeight& row) {
    r.String(o, "grade", row.grade, w);
    r.String(o, "arrRang", row.arrRang, w);
    r.StringList(o, "arr_string", row.arr_string, w);
    r.String(o, "arrProduce", row.arrProduce, w);
}

void ReadRow(const FieldReader& r, const Json& o, const std::string& w, queue& row) {
    r.Int(o, "day", row.day, w);
    r.Int(o, "queue1", row.queue1, w);
}

void ReadRow(const FieldReader& r, const Json& o, const std::string& w, language& row) {
    r.String(o, "English", row.English, w);
    r.String(o, "Portuguese", row.Portuguese, w);
    r.String(o, "Malaysian", row.Malaysian, w);
    r.String(o, "Indonesia", row.Indonesia, w);
    r.String(o, "Thailand", row.Thailand, w);
    r.String(o, "Vietnam", row.Vietnam, w);
    r.String(o, "Spanish", row.Spanish, w);
    r.String(o, "Russian", row.Russian, w);
    r.String(o, "French", row.French, w);
    r.String(o, "German", row.German, w);
    r.String(o, "Hindi", row.Hindi, w);
    r.String(o, "Japanese", row.Japanese, w);
    r.String(o, "Korean", row.Korean, w);
    r.String(o, "Turkish", row.Turkish, w);
    r.String(o, "Arabic", row.Arabic, w);
    r.String(o, "Filipino", row.Filipino, w);
}

// ---- [tables] ------------------------------------------------------------------------------------------------

bool ParseKey(const std::string& text, int& key) {
    const char* end = text.data() + text.size();
    const auto res = std::from_chars(text.data(), end, key);
    return res.ec == std::errc{} && res.ptr == end;
}

bool ParseKey(const std::string& text, std::string& key) {
    key = text;
    return true;
}

template <typename Key, typename Row>
void ReadTable(const FieldReader& r, const Json& doc, const char* name, OrderedTable<Key, Row>& table) {
    const auto it = doc.find(name);
    if (it == doc.end()) return;
    if (!it->is_object()) {
        r.WrongType("", name, "an object of rows");
        return;
    }
    for (const auto& [keyText, value] : it->items()) {
        const std::string where = std::string(name) + "." + keyText;
        Key key{};
        if (!ParseKey(keyText, key)) {
            engine::Debug::LogWarning("CONFIG: row key '" + where + "' in " + std::string(r.File()) +
                                      " is not a whole number, row skipped");
            continue;
        }
        if (!value.is_object()) {
            engine::Debug::LogWarning("CONFIG: row '" + where + "' in " + std::string(r.File()) +
                                      " is not an object, row skipped");
            continue;
        }
        Row row;
        ReadRow(r, value, where, row);
        table.Set(key, std::move(row));
    }
}

std::vector<std::string> DefaultSkinTitles() {
    // Five skins for each of the six default games; the shipped file lists its own.
    std::vector<std::string> titles;
    for (int game = 1; game <= 6; ++game) {
        for (int skin = 1; skin <= 5; ++skin)
            titles.push_back("skin_" + std::to_string(game) + "_" + std::to_string(skin));
    }
    return titles;
}

}  // namespace

UIConfigData::UIConfigData()
    : SkinExchangeKeyList{1, 2, 3, 4, 5, 6},
      SkinExchangeChildKeyList(DefaultSkinTitles()),
      SkinWeightKeyList{"0,0.6", "0.6,0.7", "0.7,0.8", "0.8,0.9", "0.9,0.95", "0.95,0.999", "0.999,1"},
      SkinProductionWeightKeyList{"S", "A", "B"} {}

UIConfigData MyUIJson::Parse(std::string_view text, std::string_view fileName, bool* isValid) {
    UIConfigData data;
    if (isValid != nullptr) *isValid = false;
    const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) {
        engine::Debug::LogError("CONFIG: " + std::string(fileName) +
                                " is missing or not a JSON object, using empty tables with the reward economy off");
        return data;
    }
    const FieldReader r(fileName);
    ReadTable(r, doc, "SkinExchange", data.SkinExchange);
    r.IntList(doc, "SkinExchangeKeyList", data.SkinExchangeKeyList, "");
    ReadTable(r, doc, "SkinExchangeChild", data.SkinExchangeChild);
    r.StringList(doc, "SkinExchangeChildKeyList", data.SkinExchangeChildKeyList, "");
    ReadTable(r, doc, "SkinWeight", data.SkinWeight);
    r.StringList(doc, "SkinWeightKeyList", data.SkinWeightKeyList, "");
    ReadTable(r, doc, "SkinProductionWeight", data.SkinProductionWeight);
    r.StringList(doc, "SkinProductionWeightKeyList", data.SkinProductionWeightKeyList, "");
    ReadTable(r, doc, "queue", data.queue);
    r.IntList(doc, "queueKeyList", data.queueKeyList, "");
    ReadTable(r, doc, "language", data.language);
    r.StringList(doc, "languageKeyList", data.languageKeyList, "");
    if (isValid != nullptr) *isValid = true;
    return data;
}

// ---- [file] --------------------------------------------------------------------------------------------------

void MyUIJson::Init() {
    bool valid = false;
    config = Parse(ReadFromStreamAssets(kFileName), kFileName, &valid);
    isLoaded = valid && !config.SkinExchange.empty();
    if (valid && !isLoaded) {
        engine::Debug::LogError(std::string("CONFIG: ") + kFileName +
                                " lists no outside games (SkinExchange), the reward economy stays off");
    }
}

std::string MyUIJson::ReadFromStreamAssets(const std::string& path) {
    std::optional<std::string> text = engine::StreamingAssets::ReadAllText(path);
    if (!text) {
        engine::Debug::LogError("error : " + GetFilePathOfStreamingAssetsPath(path));
        return {};
    }
    return std::move(*text);
}

std::string MyUIJson::GetFilePathOfStreamingAssetsPath(const std::string& path) {
    return engine::Application::streamingAssetsPath + "/" + path;
}
