#include "core/Format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

// Sections
//   [digits]   exact decimal digits of a value, cut to a precision half away from zero
//   [general]  the general format
//   [custom]   custom patterns

namespace GF {
namespace {

// ---- [digits] ------------------------------------------------------------------------------------------------

// value = 0.d1 d2 d3 ... x 10^scale; no leading or trailing zeros in `digits`; zero has no digits.
struct Digits {
    std::string digits;
    int scale = 0;
    bool negative = false;
};

// Adds one unit at the last kept digit; a carry out of the first digit grows the scale.
void RoundUp(Digits& d) {
    for (auto i = static_cast<int>(d.digits.size()) - 1; i >= 0; --i) {
        if (d.digits[static_cast<std::size_t>(i)] != '9') {
            ++d.digits[static_cast<std::size_t>(i)];
            return;
        }
        d.digits[static_cast<std::size_t>(i)] = '0';
    }
    d.digits.insert(d.digits.begin(), '1');
    ++d.scale;
}

void StripTrailingZeros(Digits& d) {
    while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
    if (d.digits.empty()) d.scale = 0;
}

// Keeps the first `count` digits (count may be <= 0), rounding half away from zero on the exact digits.
void CutDigits(Digits& d, int count) {
    if (count >= static_cast<int>(d.digits.size())) return;
    if (count < 0) {
        d.digits.clear();
        d.scale = 0;
        return;
    }
    const bool up = d.digits[static_cast<std::size_t>(count)] >= '5';
    d.digits.resize(static_cast<std::size_t>(count));
    if (up) {
        if (d.digits.empty()) {
            d.digits.assign(1, '1');
            ++d.scale;
        } else {
            RoundUp(d);
        }
    }
    StripTrailingZeros(d);
}

// Decimal digits of a finite value, `precision` significant ones, rounded half away from zero.
Digits ToDigits(double value, int precision) {
    Digits d;
    d.negative = std::signbit(value);
    if (value == 0.0) return d;
    // The extra digits make the first dropped digit exact for every practical value, so ">= 5" is the
    // half-away-from-zero test; to_chars ignores the process locale.
    constexpr int kGuardDigits = 40;
    char buf[128];
    const auto res =
        std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, precision + kGuardDigits);
    const std::string_view text(buf, static_cast<std::size_t>(res.ptr - buf));
    const std::size_t ePos = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
    // Only one digit past the cut decides the rounding. Cut before the digits reach the string, they fit in
    // its own small buffer (15 for a double), so formatting a balance allocates nothing.
    char kept[sizeof buf];
    std::size_t count = 0;
    const auto wanted = static_cast<std::size_t>(std::max(precision, 0)) + 1;
    for (std::size_t i = 0; i < ePos && count < wanted; ++i) {
        if (text[i] != '.') kept[count++] = text[i];
    }
    d.scale = exponent + 1;
    const bool up = precision >= 0 && count == wanted && kept[count - 1] >= '5';
    d.digits.assign(kept, std::min(count, wanted - 1));
    if (precision < 0) {
        d.digits.clear();
        d.scale = 0;
    } else if (up) {
        if (d.digits.empty()) {
            d.digits.assign(1, '1');
            ++d.scale;
        } else {
            RoundUp(d);
        }
    }
    StripTrailingZeros(d);
    return d;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// ---- [general] -----------------------------------------------------------------------------------------------

std::string GeneralText(double value, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    const Digits d = ToDigits(value, precision);
    if (d.digits.empty()) return "0";  // negative zero prints as plain zero
    std::string out = d.negative ? "-" : "";
    const int exponent = d.scale - 1;
    const auto count = static_cast<int>(d.digits.size());
    if (exponent > -5 && exponent < precision) {
        if (d.scale <= 0) {
            out.append("0.").append(static_cast<std::size_t>(-d.scale), '0').append(d.digits);
        } else if (count <= d.scale) {
            out.append(d.digits).append(static_cast<std::size_t>(d.scale - count), '0');
        } else {
            out.append(d.digits, 0, static_cast<std::size_t>(d.scale))
                .append(1, '.')
                .append(d.digits, static_cast<std::size_t>(d.scale));
        }
        return out;
    }
    out += d.digits[0];
    if (count > 1) out.append(1, '.').append(d.digits, 1);
    out += exponent < 0 ? "E-" : "E+";
    const int magnitude = std::abs(exponent);
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
    return out;
}

// ---- [custom] ------------------------------------------------------------------------------------------------

struct Pattern {
    std::string prefix;
    std::string suffix;
    int minInt = 0;         // '0' placeholders from the first '0' of the integer part
    int minFrac = 0;        // fraction digits always shown
    int maxFrac = 0;        // fraction digits at most
    bool grouping = false;  // ',' between integer placeholders
    int scaleShift = 0;     // +2 per '%', -3 per ',' right before the decimal point
    bool hasDigits = false;
};

// Reads one literal (quoted text or an escaped character) starting at i; returns the index after it.
std::size_t ReadLiteral(std::string_view p, std::size_t i, std::string& out) {
    const char c = p[i];
    if (c == '\\') {
        if (i + 1 < p.size()) out += p[i + 1];
        return i + 2;
    }
    if (c == '\'' || c == '"') {
        std::size_t j = i + 1;
        while (j < p.size() && p[j] != c) out += p[j++];
        return j + 1;
    }
    out += c;
    return i + 1;
}

Pattern ParsePattern(std::string_view p) {
    Pattern pat;
    const std::size_t firstDigit = p.find_first_of("0#");
    const std::size_t lastDigit = p.find_last_of("0#");
    const std::size_t point = p.find('.');
    // The number runs to the last placeholder, plus a trailing '.' ("0.") and scaling commas ("#,##0,").
    std::size_t numberEnd = lastDigit == std::string_view::npos ? 0 : lastDigit + 1;
    while (numberEnd < p.size() && (p[numberEnd] == ',' || numberEnd == point)) ++numberEnd;
    bool inFraction = false;
    bool seenZero = false;
    int pendingCommas = 0;  // commas seen since the last integer placeholder
    for (std::size_t i = 0; i < p.size();) {
        const char c = p[i];
        const bool inNumber = firstDigit != std::string_view::npos && i >= firstDigit && i < numberEnd;
        if (c == '%') {
            pat.scaleShift += 2;
            (firstDigit == std::string_view::npos || i < firstDigit ? pat.prefix : pat.suffix) += '%';
            ++i;
            continue;
        }
        if (!inNumber) {
            i = ReadLiteral(p, i, firstDigit == std::string_view::npos || i < firstDigit ? pat.prefix : pat.suffix);
            continue;
        }
        if (c == '.') {
            if (!inFraction) {
                inFraction = true;
                pat.scaleShift -= 3 * pendingCommas;
                pendingCommas = 0;
            }
        } else if (c == ',') {
            if (!inFraction) ++pendingCommas;
        } else if (c == '0' || c == '#') {
            pat.hasDigits = true;
            if (inFraction) {
                ++pat.maxFrac;
                if (c == '0') pat.minFrac = pat.maxFrac;
            } else {
                if (pendingCommas > 0) pat.grouping = true;
                pendingCommas = 0;
                seenZero = seenZero || c == '0';
                if (seenZero) ++pat.minInt;
            }
        }
        ++i;
    }
    if (!inFraction) pat.scaleShift -= 3 * pendingCommas;
    return pat;
}

std::string GroupThousands(const std::string& digits) {
    std::string out;
    const std::size_t n = digits.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return out;
}

std::string CustomText(double value, std::string_view pattern, int precision) {
    if (!std::isfinite(value)) return NonFinite(value);
    // Only the first section counts; the game never uses negative or zero sections.
    const std::string_view section = pattern.substr(0, pattern.find(';'));
    const Pattern pat = ParsePattern(section);
    Digits d = ToDigits(value, precision);
    if (!d.digits.empty()) d.scale += pat.scaleShift;
    CutDigits(d, d.scale + pat.maxFrac);

    std::string intPart;
    if (d.scale > 0) {
        intPart = d.digits.substr(0, std::min(d.digits.size(), static_cast<std::size_t>(d.scale)));
        intPart.append(static_cast<std::size_t>(d.scale) - intPart.size(), '0');
    }
    if (static_cast<int>(intPart.size()) < pat.minInt) {
        intPart.insert(0, static_cast<std::size_t>(pat.minInt) - intPart.size(), '0');
    }
    if (pat.grouping) intPart = GroupThousands(intPart);

    std::string frac;
    for (int k = 0; k < pat.maxFrac; ++k) {
        const int index = d.scale + k;
        frac +=
            (index >= 0 && index < static_cast<int>(d.digits.size())) ? d.digits[static_cast<std::size_t>(index)] : '0';
    }
    while (static_cast<int>(frac.size()) > pat.minFrac && frac.back() == '0') frac.pop_back();

    // A value that rounds to zero shows no minus sign.
    std::string out = (d.negative && !d.digits.empty()) ? "-" : "";
    out += pat.prefix;
    if (pat.hasDigits) {
        out += intPart;
        if (!frac.empty()) out.append(1, '.').append(frac);
    }
    out += pat.suffix;
    return out;
}

constexpr int kFloatPrecision = 7;
constexpr int kDoublePrecision = 15;

}  // namespace

std::string Format::General(float value) {
    return GeneralText(static_cast<double>(value), kFloatPrecision);
}

std::string Format::General(double value) {
    return GeneralText(value, kDoublePrecision);
}

std::string Format::Custom(double value, std::string_view pattern) {
    return CustomText(value, pattern, kDoublePrecision);
}

std::string Format::Custom(float value, std::string_view pattern) {
    return CustomText(static_cast<double>(value), pattern, kFloatPrecision);
}

std::string Format::Int(std::int64_t value) {
    char buf[24];
    const auto res = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, res.ptr);
}

std::int32_t Format::ToInt32(double value) {
    if (std::isnan(value)) return 0;
    const double t = std::trunc(value);
    if (t <= static_cast<double>(std::numeric_limits<std::int32_t>::min()))
        return std::numeric_limits<std::int32_t>::min();
    if (t >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(t);
}

}  // namespace GF
