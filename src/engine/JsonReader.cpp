/*
 * Parses JSON text event by event, passing each event to the library's document builder while
 * counting open arrays and objects. A false return from an event stops the parser, which is how
 * the depth limit takes effect. Both public functions share one template and differ only in the
 * document type. Failure is reported through a discarded value and an optional message, not
 * through an exception for bad syntax.
 */
#include "engine/JsonReader.h"

#include "engine/Debug.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace engine {
namespace {

// The library's own document builder, stopped as soon as an array or object opens past kMaxDepth, so the
// over-deep part is never built (the parser is iterative; the builder's users are not). The builder is an
// internal class of the library, but the one its own parse() uses, so documents come out exactly alike.
template <class BasicJson>
class BoundedBuilder {
public:
    using Base = nlohmann::detail::json_sax_dom_parser<BasicJson>;
    using number_integer_t = typename BasicJson::number_integer_t;
    using number_unsigned_t = typename BasicJson::number_unsigned_t;
    using number_float_t = typename BasicJson::number_float_t;
    using string_t = typename BasicJson::string_t;
    using binary_t = typename BasicJson::binary_t;

    // The false turns off the builder's exceptions, so a syntax error comes back as a false result
    // from the parse.
    explicit BoundedBuilder(BasicJson& result) : base_(result, false) {}

    bool null() { return base_.null(); }
    bool boolean(bool v) { return base_.boolean(v); }
    bool number_integer(number_integer_t v) { return base_.number_integer(v); }
    bool number_unsigned(number_unsigned_t v) { return base_.number_unsigned(v); }
    bool number_float(number_float_t v, const string_t& s) { return base_.number_float(v, s); }
    bool string(string_t& v) { return base_.string(v); }
    bool binary(binary_t& v) { return base_.binary(v); }
    // Open() runs first and short-circuits, so the builder is not told of a container that is over
    // the limit.
    bool start_object(std::size_t n) { return Open() && base_.start_object(n); }
    bool key(string_t& v) { return base_.key(v); }
    bool end_object() { return Close() && base_.end_object(); }
    bool start_array(std::size_t n) { return Open() && base_.start_array(n); }
    bool end_array() { return Close() && base_.end_array(); }
    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& e) {
        // The message is copied here because the exception is not thrown and the caller would
        // otherwise have no reason to show.
        error_ = e.what();
        return base_.parse_error(position, token, e);
    }

    [[nodiscard]] bool isTooDeep() const { return tooDeep_; }
    [[nodiscard]] const std::string& error() const { return error_; }

private:
    bool Open() {
        // The 256th nested container is accepted and the 257th refused. Siblings do not add up,
        // since Close() gives the level back: [[],[]] reaches depth 2.
        if (++depth_ <= JsonReader::kMaxDepth) return true;
        tooDeep_ = true;
        return false;
    }
    bool Close() {
        --depth_;
        return true;
    }

    Base base_;
    int depth_ = 0;
    bool tooDeep_ = false;
    std::string error_;
};

template <class BasicJson>
BasicJson ParseBounded(std::string_view text, std::string_view context, std::string* error) {
    BasicJson result;
    BoundedBuilder<BasicJson> builder(result);
    // The whole text has to be one document; anything but whitespace after it counts as a syntax
    // error.
    const bool ok = BasicJson::sax_parse(text.begin(), text.end(), &builder);
    if (ok && !result.is_discarded()) return result;
    std::string why = builder.error();
    // Stopping for depth raises no parse error, so the flag is what tells this case from bad
    // syntax.
    if (builder.isTooDeep()) {
        why = fmt::format("nested deeper than {} levels", JsonReader::kMaxDepth);
        Debug::LogError(
            fmt::format("JSON: {} is {}, not read", context.empty() ? std::string_view("JSON text") : context, why));
    } else if (why.empty()) {
        why = "not JSON";
    }
    // Written only on refusal; after a successful parse the caller's string keeps its old content.
    if (error != nullptr) *error = std::move(why);
    // A fresh discarded value is returned because result may hold the part built before the stop.
    return BasicJson(nlohmann::detail::value_t::discarded);
}

}  // namespace

nlohmann::json JsonReader::Parse(std::string_view text, std::string_view context, std::string* error) {
    return ParseBounded<nlohmann::json>(text, context, error);
}

nlohmann::ordered_json JsonReader::ParseOrdered(std::string_view text, std::string_view context, std::string* error) {
    return ParseBounded<nlohmann::ordered_json>(text, context, error);
}

}  // namespace engine
