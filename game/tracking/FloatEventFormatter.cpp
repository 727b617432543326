/*
 * Formats a number with one decimal by integer arithmetic on its decimal digits, so the rounding
 * does not depend on binary fractions.
 */
#include "game/tracking/FloatEventFormatter.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>

#include "game/core/CultureInfo.h"

namespace Trackers {

std::string FloatEventFormatter::Format(float value) const {
    return Format(value, CultureInfo::NumberDecimalSeparator());
}

std::string FloatEventFormatter::Format(float value, char decimalSeparator) {
    // NaN and infinity have no digits to parse, and the size limit keeps tenths within a long
    // long.
    if (!std::isfinite(value) || std::fabs(value) >= 1e15f) {
        std::string text = fmt::format("{:.1f}", value);
        if (auto dot = text.find('.'); dot != std::string::npos) text[dot] = decimalSeparator;
        return text;
    }
    // Seven significant digits as mantissa m (1000000..9999999) and exponent e:
    // |value| ~ m * 10^(e - 6). Tenths = m * 10^(e - 5), rounded half away from zero.
    const std::string digits = fmt::format("{:.6e}", std::fabs(value));  // "d.dddddde±xx"
    // For 12.25 the digits are "1.225000e+01", so m is 1225000 and e is 1. The divisor is then
    // 10000, and (1225000 + 5000) / 10000 gives 123, written "12.3".
    long long m = 0;
    for (char c : digits.substr(0, 8))
        if (c != '.') m = m * 10 + (c - '0');
    const int e = std::atoi(digits.c_str() + 9);
    long long tenths = 0;
    if (e - 5 >= 0) {
        tenths = m;
        for (int i = 0; i < e - 5; ++i) tenths *= 10;
    } else if (5 - e <= 7) {
        // Smaller exponents, values below 0.01, leave tenths at 0.
        long long divisor = 1;
        for (int i = 0; i < 5 - e; ++i) divisor *= 10;
        tenths = (m + divisor / 2) / divisor;
    }
    // No minus on a rounded zero: -0.04 gives "0.0".
    const bool negative = value < 0.0f && tenths != 0;
    return fmt::format("{}{}{}{}", negative ? "-" : "", tenths / 10, decimalSeparator, tenths % 10);
}

}  // namespace Trackers
