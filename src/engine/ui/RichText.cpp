/*
 * Parses label markup in three steps. Tokenize cuts the input into text and well-formed tags,
 * MatchTags marks the tags that have a partner, and Parse walks the tokens with a stack of styles
 * to produce runs. A malformed tag never becomes a tag token and an unpaired one is never marked,
 * so both end up as ordinary text. Matching must come before the walk, because an opening tag
 * can't be judged until its closer has been seen.
 */
#include "engine/ui/RichText.h"

#include <charconv>
#include <utility>

namespace engine {

namespace {

enum class TokenKind { Text, Open, Close };

// The views point into the string given to Parse, so tokens must not outlive it; the finished runs
// hold copies.
struct Token {
    TokenKind kind = TokenKind::Text;
    std::string_view raw;   // the text, or the whole tag as written
    std::string_view name;  // tag name
    std::optional<Color> color;
    int size = 0;
    bool matched = false;
};

std::string_view Unquote(std::string_view v) {
    // The length test stops a single quote character from serving as both ends of a pair.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// A well-formed opening or closing tag of a kind we know, else nullopt (the text stays literal).
std::optional<Token> ParseTag(std::string_view raw) {
    // The caller passes text from '<' to '>', so there are at least two characters to cut off.
    // "<>" leaves an empty name, which is rejected below.
    std::string_view body = raw.substr(1, raw.size() - 2);
    Token t;
    t.raw = raw;
    if (!body.empty() && body.front() == '/') {
        t.kind = TokenKind::Close;
        t.name = body.substr(1);
        if (t.name == "b" || t.name == "i" || t.name == "color" || t.name == "size") return t;
        return std::nullopt;
    }
    t.kind = TokenKind::Open;
    const std::size_t eq = body.find('=');
    t.name = body.substr(0, eq);
    const std::string_view value = eq == std::string_view::npos ? std::string_view{} : Unquote(body.substr(eq + 1));
    if ((t.name == "b" || t.name == "i") && eq == std::string_view::npos) return t;
    if (t.name == "color" && (t.color = RichText::ParseColor(value))) return t;
    if (t.name == "size") {
        const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), t.size);
        // The number must use up the whole value and be positive, so "12px", "0" and an empty
        // value all leave the tag literal.
        if (ec == std::errc{} && ptr == value.data() + value.size() && t.size > 0) return t;
    }
    return std::nullopt;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t textStart = 0;
    auto flushText = [&](std::size_t end) {
        if (end <= textStart) return;
        Token t;
        t.raw = text.substr(textStart, end - textStart);
        tokens.push_back(t);
    };
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const std::size_t close = text.find('>', i + 1);
        const std::size_t nextOpen = text.find('<', i + 1);
        // Another '<' before the next '>' means this one opens no tag: in "a < b <b>x</b>" the
        // first stays text and scanning resumes right after it.
        if (close == std::string_view::npos || (nextOpen != std::string_view::npos && nextOpen < close)) {
            ++i;  // a lone '<' is text
            continue;
        }
        if (auto tag = ParseTag(text.substr(i, close - i + 1))) {
            flushText(i);
            tokens.push_back(*tag);
            textStart = close + 1;
        }
        // For a rejected tag textStart has not moved, so its characters join the text around it in
        // one token.
        i = close + 1;
    }
    flushText(text.size());
    return tokens;
}

// Pairs each closing tag with the nearest open tag of its name; tags left unpaired stay literal.
void MatchTags(std::vector<Token>& tokens) {
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < tokens.size(); ++i) {
        if (tokens[i].kind == TokenKind::Open) {
            open.push_back(i);
            continue;
        }
        if (tokens[i].kind != TokenKind::Close) continue;
        // Searches from the innermost open tag outwards. In "<b><i>x</b></i>" the </b> pairs with
        // <b> and drops <i> from the list, so </i> finds no partner and both i tags stay literal.
        // Matched pairs therefore always nest, which lets Parse close any of them with a single
        // pop.
        for (std::size_t k = open.size(); k-- > 0;) {
            if (tokens[open[k]].name != tokens[i].name) continue;
            tokens[open[k]].matched = true;
            tokens[i].matched = true;
            open.resize(k);
            break;
        }
    }
}

}  // namespace

std::optional<Color> RichText::ParseColor(std::string_view value) {
    if (value.empty()) return std::nullopt;
    if (value.front() == '#') {
        // The '#' plus six or eight digits; other lengths are refused before the hex conversion.
        if (value.size() != 7 && value.size() != 9) return std::nullopt;
        return Color::FromHex(value);
    }
    static const std::pair<std::string_view, Color> kNames[] = {
        {"white", {1, 1, 1, 1}},           {"black", {0, 0, 0, 1}},        {"red", {1, 0, 0, 1}},
        {"green", {0, 0.5f, 0, 1}},        {"lime", {0, 1, 0, 1}},         {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}}, {"cyan", {0, 1, 1, 1}},         {"aqua", {0, 1, 1, 1}},
        {"magenta", {1, 0, 1, 1}},         {"orange", {1, 0.647f, 0, 1}},  {"grey", {0.5f, 0.5f, 0.5f, 1}},
        {"gray", {0.5f, 0.5f, 0.5f, 1}},   {"purple", {0.5f, 0, 0.5f, 1}}, {"brown", {0.647f, 0.165f, 0.165f, 1}},
    };
    // Names are compared exactly, so "Red" is not found and its tag is shown as text.
    for (const auto& [name, color] : kNames)
        if (name == value) return color;
    return std::nullopt;
}

std::vector<StyledRun> RichText::Parse(std::string_view text) {
    std::vector<Token> tokens = Tokenize(text);
    MatchTags(tokens);
    std::vector<StyledRun> runs;
    // The bottom entry is the label's own style and is never popped.
    std::vector<StyledRun> styles{StyledRun{}};  // style stack; text unused
    auto append = [&runs, &styles](std::string_view piece) {
        const StyledRun& st = styles.back();
        // A new run starts only when the style really differs, so "a<b></b>c" comes out as the
        // single run "ac".
        if (runs.empty() || runs.back().color != st.color || runs.back().bold != st.bold ||
            runs.back().italic != st.italic || runs.back().size != st.size) {
            runs.push_back(StyledRun{std::string{}, st.color, st.bold, st.italic, st.size});
        }
        runs.back().text.append(piece);
    };
    for (const Token& t : tokens) {
        // An unpaired tag is written out as it stood, in the style in force around it.
        if (t.kind == TokenKind::Text || !t.matched) {
            append(t.raw);
        } else if (t.kind == TokenKind::Open) {
            // Copying the current top lets nested tags add up, so an <i> inside a <b> yields both,
            // and popping restores the outer style whole.
            StyledRun st = styles.back();
            if (t.name == "b") st.bold = true;
            if (t.name == "i") st.italic = true;
            if (t.name == "color") st.color = t.color;
            if (t.name == "size") st.size = t.size;
            styles.push_back(st);
        } else if (styles.size() > 1) {
            styles.pop_back();
        }
    }
    return runs;
}

std::string RichText::Strip(std::string_view text) {
    std::string out;
    for (const StyledRun& r : Parse(text)) out += r.text;
    return out;
}

}  // namespace engine
