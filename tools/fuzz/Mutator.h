#pragma once
// Turns a valid content file into a broken one of a chosen kind; the same seed gives the same inputs, so a finding
// can be replayed with the seed and index the fuzzer prints.
//   Mutate      one mutation of `kind` applied to `text`
//   KindName / KindByName   the names used on the command line and in reports

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <string_view>

enum class MutationKind {
    Truncate,     // cut at a random byte
    RandomBytes,  // a few bytes overwritten, inserted or deleted (NUL, 0xFF, broken UTF-8 included)
    DeepNesting,  // a value replaced by hundreds to a hundred thousand nested arrays or objects
    HugeNumber,   // a number replaced by one past every integer and float range, or by a non-number literal
    WrongType,    // a value replaced by one of another JSON type
};
inline constexpr MutationKind kAllKinds[] = {MutationKind::Truncate, MutationKind::RandomBytes,
                                             MutationKind::DeepNesting, MutationKind::HugeNumber,
                                             MutationKind::WrongType};

[[nodiscard]] std::string_view KindName(MutationKind kind);
[[nodiscard]] std::optional<MutationKind> KindByName(std::string_view name);

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : rng_(seed) {}

    [[nodiscard]] std::string Mutate(std::string_view text, MutationKind kind);
    [[nodiscard]] std::size_t Below(std::size_t n);  // uniform in [0, n); 0 when n is 0

private:
    struct Span {
        std::size_t begin = 0;
        std::size_t end = 0;  // one past the value
        bool isNumber = false;
    };
    [[nodiscard]] std::vector<Span> ValueSpans(std::string_view text) const;  // every JSON value, containers too
    [[nodiscard]] std::string Truncate(std::string_view text);
    [[nodiscard]] std::string RandomBytes(std::string_view text);
    [[nodiscard]] std::string DeepNesting(std::string_view text);
    [[nodiscard]] std::string HugeNumber(std::string_view text);
    [[nodiscard]] std::string WrongType(std::string_view text);
    [[nodiscard]] std::string Replace(std::string_view text, const Span& span, std::string_view with) const;

    std::mt19937_64 rng_;
};
