#pragma once
// Double to unsigned conversions for the unit's record words. Values in range truncate toward
// zero; values past the word's range give its largest value, negative values and NaN give 0,
// so a time the typed value allows but the word cannot hold never wraps to a short wait.

#include <cstdint>
#include <limits>

template <class U>
U SaturateToUnsigned(double value) {
    static_assert(std::numeric_limits<U>::is_integer && !std::numeric_limits<U>::is_signed);
    if (!(value > 0.0)) return 0;  // NaN included
    constexpr double kMax = static_cast<double>(std::numeric_limits<U>::max());
    if (value >= kMax) return std::numeric_limits<U>::max();
    return static_cast<U>(value);
}

inline std::uint32_t SaturateToU32(double value) { return SaturateToUnsigned<std::uint32_t>(value); }
inline std::uint16_t SaturateToU16(double value) { return SaturateToUnsigned<std::uint16_t>(value); }
