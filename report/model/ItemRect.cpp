/*
 * Builds, copies, compares and shifts plain rectangle records; a shift adds the same step to
 * opposite edges, so the size stays the same, and edges are neither reordered nor clipped.
 */
#include "report/model/ItemRect.h"

SItemRect MakeItemRect(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom) {
    return SItemRect{left, top, right, bottom};
}

void CopyItemRect(SItemRect& target, const SItemRect& source) {
    target = source;
}

bool ItemRectEquals(const SItemRect& a, const SItemRect& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

void OffsetItemRect(SItemRect& rect, std::int32_t dx, std::int32_t dy) {
    rect.left += dx;
    rect.right += dx;
    rect.top += dy;
    rect.bottom += dy;
}
