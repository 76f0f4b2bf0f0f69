// Checks the packaged configuration files against the rules the game relies on when it reads them:
// complete translations with intact markup, consistent skin/game tables, usable weight tables and a
// complete advert configuration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {

// The column names as the language table spells them. Tests require each row to have these sixteen
// and no others, so a new language has to be added here and in every row.
const std::vector<std::string> kColumns = {"English", "Portuguese", "Malaysian", "Indonesia", "Thailand", "Vietnam",
                                           "Spanish", "Russian",    "French",    "German",    "Hindi",    "Japanese",
                                           "Korean",  "Turkish",    "Arabic",    "Filipino"};

// Paths are relative to StreamingAssets; the panel test starts its path with "../" to reach the
// neighbouring Resources folder.
std::string AssetPath(const std::string& relative) {
    return std::string(TINTMAZE_ASSETS) + "/StreamingAssets/" + relative;
}

// Parses a packaged file; a missing or broken file fails the calling test and yields an empty object.
json LoadJson(const std::string& relative) {
    std::ifstream in(AssetPath(relative), std::ios::binary);
    if (!in) {
        ADD_FAILURE() << "cannot open " << relative;
        // The empty object lets the caller go on. Lookups by at() then throw, which also ends the
        // test as failed.
        return json::object();
    }
    std::stringstream text;
    text << in.rdbuf();
    try {
        return json::parse(text.str());
    } catch (const json::exception& e) {
        ADD_FAILURE() << relative << " does not parse: " << e.what();
        return json::object();
    }
}

const json& Config() {
    // Read once and shared by the tests of a run. A load failure is therefore reported in the
    // first test that asks, and later ones see the empty object.
    static const json config = LoadJson("myUISJson.json");
    return config;
}

size_t CountOf(const std::string& text, const std::string& token) {
    size_t count = 0;
    // Continues after the whole match, so overlapping matches are not counted. The token must not
    // be empty, as the search would then never advance.
    for (size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + token.size())) {
        ++count;
    }
    return count;
}

std::multiset<std::string> ColorTags(const std::string& text) {
    static const std::regex tag("<color=#[0-9A-Fa-f]{6}>");
    // A multiset ignores order but keeps repeats: a translation may move a coloured part, but not
    // drop one or change its colour.
    std::multiset<std::string> tags;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), tag); it != std::sregex_iterator(); ++it) {
        tags.insert(it->str());
    }
    return tags;
}

// Digit runs outside colour tags and placeholders: numbers the code replaces in the looked-up text.
std::vector<std::string> NumberRuns(const std::string& text) {
    static const std::regex markup("<color=#[0-9A-Fa-f]{6}>|\\{[0-9]+\\}");
    static const std::regex digits("[0-9]+");
    // Markup becomes a blank and does not vanish, so digits on both sides of a placeholder stay
    // separate numbers. "<color=#00AB02>9980</color>" yields only 9980, without the digits of the
    // colour. The result needs a name because the iterators below point into it.
    const std::string plain = std::regex_replace(text, markup, " ");
    std::vector<std::string> runs;
    for (auto it = std::sregex_iterator(plain.begin(), plain.end(), digits); it != std::sregex_iterator(); ++it) {
        runs.push_back(it->str());
    }
    return runs;
}

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::string part;
    std::istringstream in(text);
    // Neighbouring separators give an empty part, but a separator at the end does not: "a##b"
    // gives "a", "" and "b", while "a#" gives only "a". Empty text gives no parts.
    while (std::getline(in, part, separator)) {
        parts.push_back(part);
    }
    return parts;
}

std::vector<double> SplitNumbers(const std::string& text) {
    std::vector<double> numbers;
    for (const std::string& part : Split(text, ',')) {
        // Text that is no number reads as 0 instead of failing, so callers have to check the
        // values they get.
        numbers.push_back(std::strtod(part.c_str(), nullptr));
    }
    return numbers;
}

// Each table's key list must name exactly its rows, once each.
void ExpectKeyListMatchesRows(const json& rows, const json& keyList) {
    // The asserts leave only this helper; the calling test carries on with its next table.
    ASSERT_TRUE(rows.is_object());
    ASSERT_TRUE(keyList.is_array());
    std::set<std::string> listed;
    for (const json& key : keyList) {
        // Key lists hold text or numbers, while row names are text, so the number 1 is compared as
        // "1".
        const std::string name = key.is_string() ? key.get<std::string>() : key.dump();
        EXPECT_TRUE(listed.insert(name).second) << "listed twice: " << name;
        EXPECT_TRUE(rows.contains(name)) << "listed without a row: " << name;
    }
    // With the listed names distinct and each having a row, equal sizes prove that no row is
    // missing from the list.
    EXPECT_EQ(listed.size(), rows.size());
}

const json& LanguageRow(const std::string& key) {
    // Static, so the returned reference outlives the call. A missing key thus reads as an empty
    // row, which callers test with empty().
    static const json empty = json::object();
    const json& language = Config().at("language");
    return language.contains(key) ? language.at(key) : empty;
}

// The instructions text is looked up by its English text, built from paragraphs: one blank after each
// paragraph but the last, two line breaks between them and three after the second.
std::string InstructionsKey() {
    const std::vector<std::string> paragraphs = {
        "· Collect skin pieces and rewards by playing the game.",
        "· Cheating is strictly prohibited, if found, we will cancel all rewards.",
        "NOTE:",
        "This app does not provide any cheating method to hack game tricks. We simply transfer the game currency "
        "from the official website for purchasing that product. By using our app your gamer account with any of "
        "game will not ban/suspend.",
        "* We won't collect, store or disclose any of your personal information or information related to you "
        "without authorization.",
        "* All game names, trademarks and pictures belong to their respective owners.",
        "* Any of the game company not affiliated with sponsors for this app.",
        "* Google is not the sponsor, nor is it involved in any this app promotions, competitions or prizes.",
    };
    std::string key;
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        key += paragraphs[i];
        if (i + 1 < paragraphs.size()) {
            // Index 1 is the second paragraph, so the text runs "... all rewards. \n\n\nNOTE:
            // \n\n" and so on; a single blank or break too many would miss the row.
            key += i == 1 ? " \n\n\n" : " \n\n";
        }
    }
    return key;
}

// Matched character by character, including the two blanks after "the" and the one before each
// closing colour tag.
const std::string kAgreementKey =
    "Agree the  <color=#ffffff>#u#hPrivacy Policy#h#u </color> & "
    "<color=#ffffff>#u#hTerms of Use#h#u </color>";

TEST(ContentFiles, EveryFixedTextKeyOfTheGameHasARow) {
    // The keys are the English texts themselves, with their numbers and markup. Changing a text in
    // the game means changing its row and this list with it.
    const std::vector<std::string> keys = {
        "LEVEL",
        "Please enter your Player ID",
        "Not enough diamonds to redeem this pack, please check your balance.",
        "Not enough coins to exchange the diamonds.",
        kAgreementKey,
        "YOU MUST WATCH 50 VIDEOS TO ACTIVATE ORDER.",
        "Your current queue position is:  <color=#00AB02>9980</color>",
        "Enter redeem page",
        "You can choose one of the games you want to redeem.",
        "Collect enough diamonds to redeem to your player ID.",
        "You need to complete Lv.300",
        "You can also exchange gold coins for diamonds.",
        "DIAMONDS",
        "·Collect skin pieces by playing the game. \n\n·Watch the video to speed up the collection of pieces. "
        "\n\n·Cheating is strictly prohibited.\n\n·Once collected, enter the correct Player ID to redeem.",
        InstructionsKey(),
    };
    for (const std::string& key : keys) {
        SCOPED_TRACE(key);
        // Only the presence of the row is checked here; the tests below check its columns.
        EXPECT_FALSE(LanguageRow(key).empty());
    }
}

// Walks a panel template: every localized key, and every label with words that has no key (it would show
// English in every language).
void CollectPanelTexts(const json& node, const std::string& path, std::vector<std::string>& keys,
                       std::vector<std::string>& unkeyed) {
    // Whether a label has a key is judged after all components of the node were seen, because the
    // text may be listed before its localization.
    bool hasKey = false;
    std::string shown;
    for (const json& c : node.value("components", json::array())) {
        if (c.value("type", "") == "LocalizationText") {
            hasKey = true;
            keys.push_back(c.value("key", ""));
        }
        if (c.value("type", "") == "Text") shown = c.value("text", "");
    }
    // The character is taken as unsigned, since isalpha is undefined for negative values such as
    // the bytes of non-English letters.
    const bool hasWords = std::any_of(shown.begin(), shown.end(), [](unsigned char ch) { return std::isalpha(ch); });
    // "x10" and "+0" are numbers the panel fills in, not words.
    if (hasWords && !hasKey &&
        !(shown.size() > 1 && shown[0] == 'x' && std::isdigit(static_cast<unsigned char>(shown[1]))))
        unkeyed.push_back(path + ": " + shown);
    // The path grows by one name per level, so a failure shows where in the panel the label sits.
    // Both result lists are shared by the whole walk.
    for (const json& child : node.value("children", json::array()))
        CollectPanelTexts(child, path + "/" + child.value("name", ""), keys, unkeyed);
}

TEST(ContentFiles, EveryTextOfTheLevelEndPanelsHasARowInEveryLanguage) {
    for (const char* panel :
         {"UIEffect_Rs", "UIGameTop_Rs", "UIBonus_Rs", "UICongrats_Rs", "UIDiamondMore_Rs", "UIDiamond_Rs"}) {
        SCOPED_TRACE(panel);
        std::vector<std::string> keys;
        std::vector<std::string> unkeyed;
        // A file that cannot be read has already failed the test in LoadJson; its empty object
        // then has no components or children to walk.
        CollectPanelTexts(LoadJson(std::string("../Resources/UIPrefabs/") + panel + ".json"), panel, keys, unkeyed);
        EXPECT_TRUE(unkeyed.empty()) << "labels without a text key: " << ::testing::PrintToString(unkeyed);
        for (const std::string& key : keys) {
            SCOPED_TRACE(key);
            const json& row = LanguageRow(key);
            // Leaves the whole test at the first key without a row, as its columns could not be
            // checked.
            ASSERT_FALSE(row.empty()) << "no row in the language table";
            // A missing column reads as empty text, so both cases fail alike.
            for (const std::string& column : kColumns) EXPECT_FALSE(row.value(column, "").empty()) << column;
        }
    }
}

TEST(ContentFiles, LanguageKeyListNamesEveryRow) {
    ExpectKeyListMatchesRows(Config().at("language"), Config().at("languageKeyList"));
}

TEST(ContentFiles, EveryTextHasANonEmptyValueInEveryLanguage) {
    for (const auto& [key, row] : Config().at("language").items()) {
        SCOPED_TRACE(key);
        // Together with the check for each known column, the matching count rules out misspelled
        // or extra columns.
        EXPECT_EQ(row.size(), kColumns.size()) << "unexpected columns";
        for (const std::string& column : kColumns) {
            SCOPED_TRACE(column);
            // Has to hold before the lookups below, which would throw on a missing column or on a
            // value that is not text.
            ASSERT_TRUE(row.contains(column));
            ASSERT_TRUE(row.at(column).is_string());
            EXPECT_FALSE(row.at(column).get<std::string>().empty());
        }
    }
}

TEST(ContentFiles, TranslationsKeepTheMarkupAndNumbersOfTheEnglishText) {
    // Only the number of each token is compared, not its place, since word order differs between
    // languages. The last one is a real line break, not a backslash and a letter.
    const std::vector<std::string> tokens = {"#u", "#h", "#r", "</color>", "{0}", "{1}", "\n"};
    for (const auto& [key, row] : Config().at("language").items()) {
        const std::string english = row.value("English", "");
        for (const std::string& column : kColumns) {
            SCOPED_TRACE(key + " / " + column);
            const std::string text = row.value(column, "");
            for (const std::string& token : tokens) {
                EXPECT_EQ(CountOf(text, token), CountOf(english, token)) << "token " << json(token).dump();
            }
            EXPECT_EQ(ColorTags(text), ColorTags(english));
            // The Arabic line fixer swaps angle brackets through this marker; a text holding it would be garbled.
            EXPECT_EQ(CountOf(text, "@#@"), 0u);
            // At least as many, not exactly as many: a translation may contain further digits, but
            // a number of the English text must still be there. "YOU MUST WATCH 50 VIDEOS TO
            // ACTIVATE ORDER." demands a 50 in every column.
            for (const std::string& number : NumberRuns(english)) {
                EXPECT_GE(CountOf(text, number), CountOf(english, number)) << "number " << number;
            }
        }
    }
}

TEST(ContentFiles, AgreementLinksUseTextsTheLoadingPanelOpens) {
    // A column may use any text of the set, not just that of its own language. The sets have
    // twelve texts for sixteen columns, so some languages have to borrow one.
    const std::set<std::string> privacy = {"Privacy Policy",
                                           "Política de Privacidad",
                                           "Política de Privacidade",
                                           "Dasar Privasi",
                                           "Kebijakan Privasi",
                                           "นโยบายความเป็นส่วนตัว",
                                           "политика конфиденциальности",
                                           "chính sách bảo mật",
                                           "Politique de confidentialité",
                                           "Datenschutzbestimmungen",
                                           "गोपनीयता नीति",
                                           "秘密規約"};
    const std::set<std::string> terms = {"Terms of Use",          "Términos de Uso",      "Termos de Uso",
                                         "Syarat Penggunaan",     "Ketentuan Penggunaan", "ข้อตกลงผู้ใช้",
                                         "Условия использования", "Điều khoản Sử dụng",   "Conditions d'utilisation",
                                         "Nutzungsbedingungen",   "उपयोग की शर्तें",         "使用条件"};
    const json& row = LanguageRow(kAgreementKey);
    ASSERT_FALSE(row.empty());
    for (const std::string& column : kColumns) {
        SCOPED_TRACE(column);
        // "#u#hPrivacy Policy#h#u" splits into "", "u", "hPrivacy Policy", "h" and "u". A colour
        // such as "#ffffff" makes a part too, which is passed over because it does not begin with
        // h.
        const std::vector<std::string> parts = Split(row.value(column, ""), '#');
        // "#h" opens and closes a link: the link text is what lies between two "h"-marks.
        std::vector<std::string> links;
        bool inLink = false;
        std::string current;
        // Part 0 is the text before the first '#', so an h at its start would be no mark.
        for (size_t i = 1; i < parts.size(); ++i) {
            const std::string& part = parts[i];
            if (part.empty() || part[0] != 'h') {
                continue;
            }
            // Opening and closing marks look the same, so the state alternates: the first stores
            // the text after its h, the second completes the link.
            if (inLink) {
                links.push_back(current);
            } else {
                current = part.substr(1);
            }
            inLink = !inLink;
        }
        // Guards the two lookups below. The order counts as well: the privacy link comes first,
        // the terms link second.
        ASSERT_EQ(links.size(), 2u);
        EXPECT_TRUE(privacy.count(links[0])) << "privacy link " << links[0];
        EXPECT_TRUE(terms.count(links[1])) << "terms link " << links[1];
    }
}

struct FieldType {
    const char* name;
    json::value_t type;
};

void ExpectFieldTypes(const json& row, const std::vector<FieldType>& fields) {
    for (const FieldType& field : fields) {
        SCOPED_TRACE(field.name);
        // Leaves the helper at the first missing field, so the later fields of that row are not
        // looked at; the next row is still checked.
        ASSERT_TRUE(row.contains(field.name));
        const json::value_t actual = row.at(field.name).type();
        // The JSON library stores a parsed whole number as unsigned unless it has a minus sign, so
        // an integer field accepts both kinds. A number with a decimal point, even 1.0, is
        // refused.
        const bool integer = field.type == json::value_t::number_integer;
        EXPECT_TRUE(actual == field.type || (integer && actual == json::value_t::number_unsigned))
            << "has type " << row.at(field.name).type_name();
    }
}

TEST(ContentFiles, RowsHaveTheFieldsAndTypesTheReaderExpects) {
    using vt = json::value_t;
    struct Table {
        const char* name;
        std::vector<FieldType> fields;
    };
    // Lists the fields each row must have; a row with additional fields still passes.
    const std::vector<Table> tables = {
        {"SkinExchange",
         {{"id", vt::number_integer},
          {"CNName", vt::string},
          {"img", vt::string},
          {"btnImgS", vt::string},
          {"btnImgB", vt::string},
          {"chooseGameImg", vt::string},
          {"moneyImgS", vt::string},
          {"moneyImgBig", vt::string},
          {"tiXianIcon", vt::string},
          {"tiXianIconB", vt::string},
          {"duiRat", vt::number_integer},
          {"priority", vt::number_integer}}},
        {"SkinExchangeChild",
         {{"title", vt::string},
          {"img", vt::string},
          {"content", vt::string},
          {"type", vt::number_integer},
          {"piecesImg", vt::string},
          {"grade", vt::string}}},
        {"SkinWeight", {{"rat", vt::string}, {"arr_int", vt::array}, {"arr2_int", vt::array}, {"arr3_int", vt::array}}},
        {"SkinProductionWeight",
         {{"grade", vt::string}, {"arrRang", vt::string}, {"arr_string", vt::array}, {"arrProduce", vt::string}}},
        {"queue", {{"day", vt::number_integer}, {"queue1", vt::number_integer}}},
    };
    for (const Table& table : tables) {
        SCOPED_TRACE(table.name);
        // Without the table the lookup below would throw, so the test ends here with a readable
        // failure.
        ASSERT_TRUE(Config().contains(table.name));
        for (const auto& [key, row] : Config().at(table.name).items()) {
            SCOPED_TRACE(key);
            ExpectFieldTypes(row, table.fields);
        }
        // The list's name is the table's name with "KeyList" added, as in "queueKeyList".
        ExpectKeyListMatchesRows(Config().at(table.name), Config().at(std::string(table.name) + "KeyList"));
    }
}

TEST(ContentFiles, GamesAreListedOneToSixWithDistinctPrioritiesAndNamedTexts) {
    const json& games = Config().at("SkinExchange");
    // The game-choice tiles stand for the ids 1, 2, 3 ... in list order.
    EXPECT_EQ(Config().at("SkinExchangeKeyList"), json({1, 2, 3, 4, 5, 6}));
    std::set<int> priorities;
    for (const auto& [key, game] : games.items()) {
        SCOPED_TRACE(key);
        // Rows are found by the id written as text, so the row named "3" has to carry the id 3.
        EXPECT_EQ(key, std::to_string(game.at("id").get<int>()));
        EXPECT_GT(game.at("duiRat").get<int>(), 0);
        // insert reports false for a value already in the set, which means two games share a
        // priority.
        EXPECT_TRUE(priorities.insert(game.at("priority").get<int>()).second) << "priority shared";
        // CNName is not shown as it stands but serves as a key into the language table.
        EXPECT_FALSE(LanguageRow(game.at("CNName").get<std::string>()).empty()) << "name has no text row";
    }
}

TEST(ContentFiles, EverySkinBelongsToAGameHasAGradeAndTexts) {
    const json& games = Config().at("SkinExchange");
    const std::set<std::string> grades = {"S", "A", "B"};
    std::map<int, int> skinsPerGame;
    for (const auto& [key, skin] : Config().at("SkinExchangeChild").items()) {
        SCOPED_TRACE(key);
        // Because the title equals the row's key, the text lookup by key further down covers the
        // title too.
        EXPECT_EQ(skin.at("title"), key);
        const int type = skin.at("type").get<int>();
        // A skin's type is the id of its game, compared as text with the names of the game rows.
        EXPECT_TRUE(games.contains(std::to_string(type))) << "unknown game " << type;
        ++skinsPerGame[type];
        EXPECT_TRUE(grades.count(skin.at("grade").get<std::string>())) << skin.at("grade");
        EXPECT_FALSE(LanguageRow(key).empty()) << "title has no text row";
        const std::string content = skin.at("content").get<std::string>();
        // A skin may go without a description, but one that is given must be a key with a text
        // row.
        EXPECT_TRUE(content.empty() || !LanguageRow(content).empty()) << "description has no text row";
    }
    for (const auto& [key, game] : games.items()) {
        // The map creates a 0 for a game that no skin named, so such a game fails here.
        EXPECT_GT(skinsPerGame[game.at("id").get<int>()], 0) << "game " << key << " has no skins";
    }
}

TEST(ContentFiles, SkinWeightBandsCoverZeroToOneWithPositiveWeightsThatFitEveryGame) {
    std::map<int, size_t> skinsPerGame;
    for (const auto& [key, skin] : Config().at("SkinExchangeChild").items()) {
        ++skinsPerGame[skin.at("type").get<int>()];
    }
    // Starts at the largest value so that the first game's count replaces it. The smallest count
    // sets the limit, because the same weight lists have to fit every game.
    size_t fewestSkins = SIZE_MAX;
    for (const auto& [game, count] : skinsPerGame) {
        fewestSkins = std::min(fewestSkins, count);
    }

    const json& weights = Config().at("SkinWeight");
    double expectedLow = 0;
    // Walks the key list and not the rows, since the rows come sorted as text and the bands have
    // to be read in their listed order.
    for (const json& band : Config().at("SkinWeightKeyList")) {
        const std::string key = band.get<std::string>();
        SCOPED_TRACE(key);
        // The key of a band is its range: "0,0.3" would mean from 0 to 0.3, and the next band
        // would then have to begin at 0.3.
        const std::vector<double> bounds = SplitNumbers(key);
        ASSERT_EQ(bounds.size(), 2u);
        EXPECT_DOUBLE_EQ(bounds[0], expectedLow) << "bands must follow each other without gaps";
        EXPECT_LT(bounds[0], bounds[1]);
        expectedLow = bounds[1];
        for (const char* list : {"arr_int", "arr2_int", "arr3_int"}) {
            SCOPED_TRACE(list);
            const json& values = weights.at(key).at(list);
            EXPECT_FALSE(values.empty());
            // If the games had 5, 8 and 9 skins, a list could hold at most 5 weights.
            EXPECT_LE(values.size(), fewestSkins) << "longer than a game's skin list";
            for (const json& w : values) {
                // Reading as an integer drops the fraction, so a weight of 0.5 counts as 0 and
                // fails.
                EXPECT_GT(w.get<int>(), 0);
            }
        }
    }
    // The last upper bound must be exactly 1. An empty key list would leave the starting 0 and
    // fail here as well.
    EXPECT_DOUBLE_EQ(expectedLow, 1.0);
}

TEST(ContentFiles, PieceProductionRowsCanCompleteEverySkinGrade) {
    struct Grade {
        const char* grade;
        double completing;
    };
    // The piece count that completes a skin of each grade; the bands of the grade's row have to
    // end at this number.
    const std::vector<Grade> grades = {{"S", 100}, {"A", 75}, {"B", 50}};
    const json& rows = Config().at("SkinProductionWeight");
    for (const Grade& g : grades) {
        SCOPED_TRACE(g.grade);
        ASSERT_TRUE(rows.contains(g.grade));
        const json& row = rows.at(g.grade);
        const std::vector<double> bounds = SplitNumbers(row.at("arrRang").get<std::string>());
        const std::vector<double> portions = SplitNumbers(row.at("arrProduce").get<std::string>());
        // Two bounds make the smallest possible band, and back() below needs a list that is not
        // empty.
        ASSERT_GE(bounds.size(), 2u);
        EXPECT_TRUE(std::is_sorted(bounds.begin(), bounds.end()));
        // Counts at or above the last bound fall back to the first band, so it must be the completing count.
        EXPECT_DOUBLE_EQ(bounds.back(), g.completing);
        // Bounds enclose the bands, so there is one band fewer: bounds at 0, 50 and 100 would need
        // two weight lists.
        ASSERT_EQ(row.at("arr_string").size(), bounds.size() - 1);
        for (double p : portions) {
            EXPECT_GT(p, 0);
        }
        std::vector<double> lastBand;
        for (const json& band : row.at("arr_string")) {
            SCOPED_TRACE(band.get<std::string>());
            const std::vector<double> w = SplitNumbers(band.get<std::string>());
            // Weights and portions are paired by position, so each band needs one weight for every
            // portion.
            EXPECT_EQ(w.size(), portions.size());
            double sum = 0;
            for (double v : w) {
                // A single weight may be 0, which keeps its portion out of that band, but the sum
                // below must be positive so that something can be drawn.
                EXPECT_GE(v, 0);
                sum += v;
            }
            EXPECT_GT(sum, 0);
            // Overwritten on each pass, so after the loop it holds the weights of the band next to
            // completion.
            lastBand = w;
        }
        // A portion that would reach the completing count is dropped, so the last band needs a portion
        // small enough to end within 0.1 of it.
        bool canFinish = false;
        // Bounded by both lengths, because unequal lists were only reported above and the loop
        // still runs. A portion of 0.05 with weight 3 is enough to pass; the same portion with
        // weight 0 is not.
        for (size_t i = 0; i < portions.size() && i < lastBand.size(); ++i) {
            canFinish = canFinish || (portions[i] <= 0.1 && lastBand[i] > 0);
        }
        EXPECT_TRUE(canFinish);
    }
}

TEST(ContentFiles, QueueRunsDayByDayAndShrinks) {
    const json& queue = Config().at("queue");
    ASSERT_FALSE(queue.empty());
    // The largest value lets any usable first day pass the comparison below.
    int previous = INT32_MAX;
    for (size_t day = 0; day < queue.size(); ++day) {
        SCOPED_TRACE(day);
        // Days are looked up by a built key instead of in stored order, where the text "10" comes
        // before "2". With as many lookups as rows, finding each one also proves that no other key
        // exists.
        const std::string key = std::to_string(day);
        ASSERT_TRUE(queue.contains(key)) << "days must run 0, 1, 2 ... without gaps";
        EXPECT_EQ(queue.at(key).at("day").get<size_t>(), day);
        const int length = queue.at(key).at("queue1").get<int>();
        EXPECT_GT(length, 0);
        // Strictly shorter each day: two days of equal length fail.
        EXPECT_LT(length, previous);
        previous = length;
    }
}

TEST(ContentFiles, DebugFlagsAreAllOff) {
    const json debug = LoadJson("DebugConfig.json");
    for (const char* flag : {"isWzForceOpen", "isRateForceOpen", "isTestForceBtn"}) {
        SCOPED_TRACE(flag);
        // A missing flag is a failure and does not count as off.
        ASSERT_TRUE(debug.contains(flag));
        // Compares type as well as value, so a 0 or the text "false" is not accepted.
        EXPECT_EQ(debug.at(flag), false);
    }
}

TEST(ContentFiles, AdvertConfigurationServesEveryAdvertTypeTheScreensUse) {
    const json ads = LoadJson("Config/AdsConfig.json");
    ASSERT_TRUE(ads.is_object());
    // A missing key reads as empty text here, so absent and blank settings fail alike.
    EXPECT_FALSE(ads.value("serverIdKey", "").empty());
    EXPECT_FALSE(ads.value("adsIntervalKey", "").empty());
    EXPECT_FALSE(ads.at("openAds").value("adsName", "").empty()) << "opening advert";

    struct Kind {
        const char* list;
        std::vector<std::string> names;
    };
    // The advert names each list has to offer; further names in the file are allowed.
    const std::vector<Kind> kinds = {
        {"fullAds", {"noDouble", "noGetBox"}},
        {"rewardAds", {"doubleDollar", "getExtraBox", "getExtraSkin", "reduceTime", "useTool", "giftAD"}},
    };
    // Declared outside the loop, so a name or id used in both lists counts as a collision too.
    std::set<std::string> positionNames;
    std::set<int> positionIds;
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.list);
        const json& entries = ads.at(kind.list);
        // Started anew for each list, so a reward name found only among the full-screen adverts
        // does not count. Several positions may share one advert name, since only its presence is
        // checked.
        std::set<std::string> served;
        for (const json& entry : entries) {
            SCOPED_TRACE(entry.dump());
            served.insert(entry.at("adsName").get<std::string>());
            const std::string name = entry.at("adsServerId").get<std::string>();
            EXPECT_FALSE(name.empty());
            // Position names key the stored filter counters and daily counts, so they must not collide.
            EXPECT_TRUE(positionNames.insert(name).second) << "position name shared";
            EXPECT_TRUE(positionIds.insert(entry.at("adsId").get<int>()).second) << "position id shared";
            // The list must be present but may be empty, which leaves the position without
            // filters. The key is spelled as in the configuration file.
            for (const json& filter : entry.at("adsFiletr")) {
                const int type = filter.at("type").get<int>();
                EXPECT_TRUE(type == 1 || type == 2) << "filter type " << type;
                EXPECT_FALSE(filter.at("abKey").get<std::string>().empty());
                // Zero is allowed as a default; only negative values fail.
                EXPECT_GE(filter.at("defaultValue").get<int>(), 0);
            }
        }
        for (const std::string& name : kind.names) {
            EXPECT_TRUE(served.count(name)) << "no position for " << name;
        }
    }
}

}  // namespace
