#pragma once
// Rich-text markup of labels: <color=#rrggbb[aa]> or <color=name>, <b>, <i>, <size=N>, each closed by its
// </tag>. Only a tag with a matching closing tag is markup; anything else (unclosed, stray closer, unknown
// tag, bad value) stays in the text literally, so broken markup is shown, never lost and never fatal.
//   Parse(text)   styled runs in order; adjacent text with the same style is one run
//   Strip(text)   the visible text without markup

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Math.h"

namespace engine {

struct StyledRun {
    std::string text;            // UTF-8
    std::optional<Color> color;  // empty: the label's colour
    bool bold = false;
    bool italic = false;
    int size = 0;  // 0: the label's size
    bool operator==(const StyledRun&) const = default;
};

class RichText {
public:
    [[nodiscard]] static std::vector<StyledRun> Parse(std::string_view text);
    [[nodiscard]] static std::string Strip(std::string_view text);
    [[nodiscard]] static std::optional<Color> ParseColor(std::string_view value);  // "#rrggbb[aa]" or a name
};

}  // namespace engine
