/*
 * Damages a text in one of five ways to feed a reader input it doesn't expect. Mutate picks the
 * method by kind. Truncation and byte edits work on the raw text, while nesting, number and type
 * changes ask ValueSpans where the JSON values lie and let Replace splice something in at one of
 * them. Every random choice goes through Below and so advances rng_, which means a result depends
 * on the seed and on all calls made before it; adding, removing or reordering draws changes what a
 * known seed produces.
 */
#include "Mutator.h"

#include <algorithm>
#include <array>
#include <vector>

namespace {

// The order must match both kAllKinds and the enum values, since KindName indexes by value and
// KindByName by position. The assertion below compares only the lengths, so two swapped names
// would still compile.
constexpr std::array<std::string_view, 5> kKindNames = {"truncate", "bytes", "nesting", "number", "type"};
static_assert(std::size(kKindNames) == std::size(kAllKinds), "one name per mutation kind");

// Past int, unsigned, int64, uint64 and double in turn, and the literals JSON does not allow.
constexpr std::array<std::string_view, 14> kHugeNumbers = {"2147483648",
                                                           "-2147483649",
                                                           "4294967296",
                                                           "9223372036854775808",
                                                           "-9223372036854775809",
                                                           "18446744073709551616",
                                                           "1e309",
                                                           "-1e309",
                                                           "1e-400",
                                                           "99999999999999999999999999999999999999999",
                                                           "NaN",
                                                           "Infinity",
                                                           "-0.0",
                                                           "1.7976931348623157e308"};

// A value of every JSON type, so whatever was there becomes another type.
constexpr std::array<std::string_view, 11> kOtherTypes = {"\"0\"", "\"\"", "0",  "-1",           "1.5",         "true",
                                                          "null",  "[]",   "{}", "[1,\"a\",{}]", "\"\xff\xfe\""};

}  // namespace

std::string_view KindName(MutationKind kind) {
    return kKindNames[static_cast<std::size_t>(kind)];
}

std::optional<MutationKind> KindByName(std::string_view name) {
    // The name must match exactly. An unknown one gives nullopt, which leaves the error message to
    // the caller.
    for (std::size_t i = 0; i < kKindNames.size(); ++i)
        if (kKindNames[i] == name) return kAllKinds[i];
    return std::nullopt;
}

// Gives a number from 0 to n - 1. The zero check is needed because n - 1 would wrap round to the
// largest size_t. Callers that index with the result must rule out an empty list themselves.
std::size_t Mutator::Below(std::size_t n) {
    if (n == 0) return 0;
    return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_);
}

std::string Mutator::Mutate(std::string_view text, MutationKind kind) {
    switch (kind) {
        case MutationKind::Truncate:
            return Truncate(text);
        case MutationKind::RandomBytes:
            return RandomBytes(text);
        case MutationKind::DeepNesting:
            return DeepNesting(text);
        case MutationKind::HugeNumber:
            return HugeNumber(text);
        case MutationKind::WrongType:
            return WrongType(text);
    }
    // Reached only with a value outside the enum, and then the text comes back unchanged.
    return std::string(text);
}

// Returns half-open ranges, with a container added when it closes, so inner values come before
// outer ones and ranges may overlap. For {"a":[1]} the key is left out and the result is 6 to 7
// for the number, 5 to 8 for the array and 0 to 9 for the object.
std::vector<Mutator::Span> Mutator::ValueSpans(std::string_view text) const {
    // A tolerant scan, not a parser: the seeds are valid JSON, and earlier mutations may have broken them.
    std::vector<Span> spans;
    std::vector<std::size_t> open;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '"') {
            std::size_t j = i + 1;
            while (j < text.size() && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
            // Skipping two characters at a backslash keeps an escaped quote from ending the
            // string, but can carry j past the end when the text stops there, so the end is
            // clamped.
            const std::size_t end = std::min(j + 1, text.size());
            // A string followed by ':' is a key, not a value.
            std::size_t k = end;
            while (k < text.size() && (text[k] == ' ' || text[k] == '\n' || text[k] == '\t' || text[k] == '\r')) ++k;
            if (k >= text.size() || text[k] != ':') spans.push_back({i, end, false});
            // Stops on the last character of the string because the loop adds one; the scans below
            // step back for the same reason.
            i = end - 1;
        } else if (c == '{' || c == '[') {
            open.push_back(i);
        } else if ((c == '}' || c == ']') && !open.empty()) {
            // The kind of bracket isn't compared, so a } also closes a [. A closer with nothing
            // open is ignored, and an opener that is never closed yields no range.
            spans.push_back({open.back(), i + 1, false});
            open.pop_back();
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            // Takes the whole run of number characters without checking its form, so a broken
            // number such as 1-2e counts as one value.
            std::size_t j = i;
            while (j < text.size() && std::string_view("+-.eE0123456789").find(text[j]) != std::string_view::npos) ++j;
            spans.push_back({i, j, true});
            i = j - 1;
        } else if (text.substr(i, 4) == "true" || text.substr(i, 4) == "null") {
            spans.push_back({i, i + 4, false});
            i += 3;
        } else if (text.substr(i, 5) == "false") {
            spans.push_back({i, i + 5, false});
            i += 4;
        }
    }
    return spans;
}

std::string Mutator::Replace(std::string_view text, const Span& span, std::string_view with) const {
    std::string out(text.substr(0, span.begin));
    out += with;
    out += text.substr(span.end);
    return out;
}

std::string Mutator::Truncate(std::string_view text) {
    // The + 1 makes both extremes possible, the empty text and the whole one. The cut can fall
    // inside a multi-byte character.
    return std::string(text.substr(0, Below(text.size() + 1)));
}

std::string Mutator::RandomBytes(std::string_view text) {
    std::string out(text);
    const std::size_t edits = 1 + Below(8);
    for (std::size_t e = 0; e < edits; ++e) {
        // Bytes a reader meets least often: NUL, high bytes, a lone UTF-8 lead or continuation byte, JSON syntax.
        constexpr std::string_view kSpecial("\x00\xff\xc3\x80\xe2\xf0\"{}[]:,\\", 14);
        // Half of the draws come from the special bytes, the rest from all 256 values. The
        // explicit length of kSpecial is needed because its first byte is NUL, which would
        // otherwise end it at once.
        const char byte = Below(2) == 0 ? kSpecial[Below(kSpecial.size())] : static_cast<char>(Below(256));
        // The position may be one past the last byte. An insert there appends, a replacement turns
        // into an insert, and an erase does nothing, so an empty text needs no special case.
        const std::size_t at = Below(out.size() + 1);
        switch (Below(3)) {
            case 0:
                if (at < out.size()) {
                    out[at] = byte;
                    break;
                }
                [[fallthrough]];
            case 1:
                out.insert(out.begin() + static_cast<std::ptrdiff_t>(at), byte);
                break;
            default:
                if (at < out.size()) out.erase(at, 1);
                break;
        }
    }
    return out;
}

std::string Mutator::DeepNesting(std::string_view text) {
    constexpr std::array<std::size_t, 4> kDepths = {300, 2000, 20000, 100000};
    const std::size_t depth = kDepths[Below(kDepths.size())];
    const bool objects = Below(2) == 0;
    const bool closed = Below(4) != 0;  // an unclosed run is a truncated file too
    std::string nest;
    // An object level takes five characters to open and one to close, so 300 levels need 1801 with
    // the inner 0, and 1808 are reserved.
    nest.reserve(depth * 6 + 8);
    for (std::size_t i = 0; i < depth; ++i) nest += objects ? "{\"a\":" : "[";
    nest += "0";
    if (closed)
        for (std::size_t i = 0; i < depth; ++i) nest += objects ? "}" : "]";
    const std::vector<Span> spans = ValueSpans(text);
    // With no value to replace, the nest becomes the whole input.
    if (spans.empty()) return nest;
    return Replace(text, spans[Below(spans.size())], nest);
}

std::string Mutator::HugeNumber(std::string_view text) {
    std::vector<Span> numbers;
    for (const Span& s : ValueSpans(text))
        if (s.isNumber) numbers.push_back(s);
    const std::string_view huge = kHugeNumbers[Below(kHugeNumbers.size())];
    // A text without numbers still gets a mutation, of another kind. The literal was drawn before
    // this test, so that draw is used up either way.
    if (numbers.empty()) return WrongType(text);
    return Replace(text, numbers[Below(numbers.size())], huge);
}

std::string Mutator::WrongType(std::string_view text) {
    const std::vector<Span> spans = ValueSpans(text);
    const std::string_view other = kOtherTypes[Below(kOtherTypes.size())];
    // Where no value is found, the drawn literal stands as the whole document, which also tests a
    // reader with a bare value at the top level.
    if (spans.empty()) return std::string(other);
    return Replace(text, spans[Below(spans.size())], other);
}
