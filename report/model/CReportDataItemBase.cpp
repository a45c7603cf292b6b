/*
 * Keeps an item's rectangle and its links to the items it is placed against, and tells observers
 * what kind of change took place. The rectangle setters return early when nothing would change,
 * while ResetPlacement always notifies. Placement only records the anchor and gap; it does not
 * move the rectangle.
 */
#include "report/model/CReportDataItemBase.h"

#include <algorithm>
#include <limits>

namespace {

// Callers compute in 64 bits, so the sum cannot overflow before it is clamped: 2147483647 + 10
// gives 2147483647.
std::int32_t Saturate(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

} // namespace

CReportDataItemBase::CReportDataItemBase() {
    ResetPlacement();
}

CReportDataItemBase::~CReportDataItemBase() = default;

void CReportDataItemBase::SetRect(const SItemRect& rect, bool notify) {
    if (ItemRectEquals(rect, m_rect)) return;
    m_rect = rect;
    if (notify) Notify(REPORT_UPDATE_RECT);
}

void CReportDataItemBase::MoveTo(std::int32_t left, std::int32_t top, bool notify) {
    if (left == m_rect.left && top == m_rect.top) return;
    // The far edges keep the item's size, stopping at the coordinate range as SetSize does.
    m_rect.right = Saturate(std::int64_t{m_rect.right} - m_rect.left + left);
    m_rect.bottom = Saturate(std::int64_t{m_rect.bottom} - m_rect.top + top);
    m_rect.left = left;
    m_rect.top = top;
    if (notify) Notify(REPORT_UPDATE_MOVED);
}

void CReportDataItemBase::SetSize(std::int32_t width, std::int32_t height, bool notify) {
    if (width == GetWidth() && height == GetHeight()) return;
    // Sizes can come from stored styles: an edge beyond the coordinate range stops at its end.
    m_rect.right = Saturate(std::int64_t{m_rect.left} + width - 1);
    // The edges are inclusive, hence the - 1: top 0 with height 51 gives bottom 50, and GetHeight
    // answers 51 again.
    m_rect.bottom = Saturate(std::int64_t{m_rect.top} + height - 1);
    if (notify) Notify(REPORT_UPDATE_RESIZED);
}

void CReportDataItemBase::ResetPlacement() {
    m_horizontalAttach = ITEM_ATTACH_FREE;
    m_verticalAttach = ITEM_ATTACH_FREE;
    m_anchor = nullptr;
    m_dependent = nullptr;
    m_verticalGap = 0;
    m_horizontalAnchor = nullptr;
    m_horizontalGap = 0;
    Notify(REPORT_UPDATE_PLACEMENT);
}

void CReportDataItemBase::PlaceBelow(CReportDataItemBase* anchor, std::int32_t gap) {
    // The last test stops two items from hanging below each other: once B is below A, A cannot be
    // placed below B.
    if (anchor == nullptr || anchor == this || anchor->m_anchor == this) return;
    m_verticalAttach = ITEM_ATTACH_BELOW;
    m_anchor = anchor;
    m_verticalGap = gap;
    // Later items below the same anchor still record it as theirs, but the anchor points back only
    // to the first.
    if (anchor->m_dependent == nullptr) anchor->m_dependent = this;
    Notify(REPORT_UPDATE_PLACEMENT);
}

bool CReportDataItemBase::HasLinks() const {
    return m_anchor != nullptr || m_dependent != nullptr;
}

bool CReportDataItemBase::HasNoPlacementLinks() const {
    // Unlike HasLinks, this also looks at the horizontal anchor, so the two are not exact
    // opposites.
    return m_anchor == nullptr && m_dependent == nullptr && m_horizontalAnchor == nullptr;
}
