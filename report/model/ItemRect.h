#pragma once
// Report rectangles in hundredths of an inch on the printed page. Inclusive: a rectangle from
// left to right is right - left + 1 wide.

#include <cstdint>

struct SItemRect {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

SItemRect MakeItemRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom);
void CopyItemRect(SItemRect& target, const SItemRect& source);
bool ItemRectEquals(const SItemRect& a, const SItemRect& b);
void OffsetItemRect(SItemRect& rect, std::int32_t dx, std::int32_t dy);
