#pragma once
// Number-to-text rules of the game, in one place. Every text is culture-invariant ("." decimal point,
// "," group separator) whatever the process locale says.
//   General(float) / General(double)   the default general format: 7 / 15 significant digits, no trailing zeros,
//                                      exponent form ("1E+07", "1.5E-05") outside the fixed range
//   Custom(value, pattern)             custom patterns such as "#0.00", "0.", "0%": digits are first cut to the
//                                      type's general precision, then rounded half away from zero
//   Int(value)                         a 32-bit integer in decimal

#include <cstdint>
#include <string>
#include <string_view>

namespace GF {

class Format {
public:
    [[nodiscard]] static std::string General(float value);   // 7 significant digits
    [[nodiscard]] static std::string General(double value);  // 15 significant digits
    [[nodiscard]] static std::string Custom(double value, std::string_view pattern);
    [[nodiscard]] static std::string Custom(float value, std::string_view pattern);
    [[nodiscard]] static std::string Int(std::int64_t value);
    [[nodiscard]] static std::int32_t ToInt32(double value);  // drops the fraction; clamps out-of-range, NaN gives 0
};

}  // namespace GF
