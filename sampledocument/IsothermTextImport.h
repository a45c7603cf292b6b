#pragma once
// The header keywords of isotherm text (CGasAdsCollectedData::ImportIsothermText): each list
// names unit choices, and a text must name exactly one keyword of each list.

#include <cstdint>
#include <iosfwd>
#include <span>
#include <string_view>

inline constexpr std::int32_t kIsothermRelativeUnit = 0x7FFF;
inline constexpr std::size_t kIsothermMaxLine = 1000;
inline constexpr std::size_t kIsothermMaxPoints = 0xFFFF;
// The header is looked for in this much of the top of the text, so that a huge text without
// line ends is refused without reading it whole.
inline constexpr std::size_t kIsothermHeaderWindow = 64 * 1024;

struct SIsothermKeyword {
    std::string_view text;
    std::int32_t code = 0;
};

struct SIsothermKeywordHit {
    bool found = false;
    long long position = -1;  // just after the keyword
    std::int32_t code = 0;
};

std::span<const SIsothermKeyword> IsothermPressureKeywords();
std::span<const SIsothermKeyword> IsothermAmountKeywords();

// Each keyword searched from the start of the text; not found when none or two of them occur.
SIsothermKeywordHit FindUniqueKeyword(std::istream& in, std::span<const SIsothermKeyword> keywords);
