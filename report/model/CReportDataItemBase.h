#pragma once
// The base of every item on a report page: its rectangle and how it is placed relative to other
// items. Windows and exporters tell the kinds apart by run-time type.

#include "report/model/ItemRect.h"
#include "report/model/TUpdateDataBase.h"

#include <cstdint>

// What an item or page tells its observers.
enum EReportUpdateCode : std::int32_t {
    REPORT_UPDATE_CONTENT = 0,    // texts, data, style or flags; a page's item list
    REPORT_UPDATE_MOVED = 1,      // MoveTo
    REPORT_UPDATE_RESIZED = 2,    // SetSize
    REPORT_UPDATE_RECT = 3,       // SetRect
    REPORT_UPDATE_PLACEMENT = 4,  // ResetPlacement, PlaceBelow
};

// Attach kinds of an item's placement.
enum EItemAttach : std::int32_t {
    ITEM_ATTACH_BELOW = 1,  // vertical: below the anchor item
    ITEM_ATTACH_RIGHT = 2,  // horizontal: right of the horizontal anchor item
    ITEM_ATTACH_FREE = 4,
};

class CReportDataItemBase : public TUpdateDataBase<CReportDataItemBase> {
public:
    ~CReportDataItemBase() override;

    // Each sends its code only when something changed and `notify` is set.
    virtual void SetRect(const SItemRect& rect, bool notify);
    // Keeps the size.
    virtual void MoveTo(std::int32_t left, std::int32_t top, bool notify);
    virtual void SetSize(std::int32_t width, std::int32_t height, bool notify);

    // Both attach kinds free, no anchors, no dependent, gaps 0; always notifies.
    void ResetPlacement();
    // Places this item `gap` below `anchor`. Refused without a notice when the anchor is null,
    // this item, or itself placed below this item. The first item placed below an anchor stays
    // the anchor's dependent.
    void PlaceBelow(CReportDataItemBase* anchor, std::int32_t gap);
    // An anchor or a dependent below.
    bool HasLinks() const;
    // No anchor and no dependent in either direction.
    bool HasNoPlacementLinks() const;

    const SItemRect& GetRect() const { return m_rect; }
    std::int32_t GetWidth() const { return m_rect.right - m_rect.left + 1; }
    std::int32_t GetHeight() const { return m_rect.bottom - m_rect.top + 1; }
    std::int32_t GetHorizontalAttach() const { return m_horizontalAttach; }
    std::int32_t GetVerticalAttach() const { return m_verticalAttach; }
    CReportDataItemBase* GetAnchor() const { return m_anchor; }
    CReportDataItemBase* GetDependent() const { return m_dependent; }
    std::int32_t GetVerticalGap() const { return m_verticalGap; }
    CReportDataItemBase* GetHorizontalAnchor() const { return m_horizontalAnchor; }
    std::int32_t GetHorizontalGap() const { return m_horizontalGap; }

    // Report windows give an item focus and offer its commands only when it is selectable.
    bool IsSelectable() const { return m_selectable != 0; }
    void SetSelectable(bool selectable) { m_selectable = selectable ? 1 : 0; }

protected:
    // Items are made only by their page (or a header for its parts); each starts free.
    CReportDataItemBase();

private:
    SItemRect m_rect;
    std::int32_t m_horizontalAttach = ITEM_ATTACH_FREE;
    std::int32_t m_verticalAttach = ITEM_ATTACH_FREE;
    CReportDataItemBase* m_anchor = nullptr;
    CReportDataItemBase* m_dependent = nullptr;
    std::int32_t m_verticalGap = 0;
    CReportDataItemBase* m_horizontalAnchor = nullptr;
    std::int32_t m_horizontalGap = 0;
    std::uint8_t m_selectable = 1;
};
