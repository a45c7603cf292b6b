#pragma once
// The base of every report item window: observes one item, turns its change codes into window
// moves and repaints, converts the item rectangle (1/100 inch, inclusive) into screen pixels and
// device units, splits the item across printer sheets, and keeps the links the page window lays
// items out by. Selection, keys and frames: ItemViewWindowProc.

#include "platform/ui/Window.h"
#include "report/model/CReportDataItemBase.h"
#include "report/model/CReportDefaultsNotify.h"
#include "report/model/TUpdateViewBase.h"
#include "reportwindows/CFocusItem.h"

#include <cstdint>
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <typeinfo>
#include <vector>

namespace ui {
class DC;
} // namespace ui

class CReportDataItemViewBase;
class CReportPageWin;

// How the page window lays an item window out relative to others.
struct SItemLayoutLink {
    static constexpr int kFree = 4;
    static constexpr int kRightOf = 1;  // horizontal: right of the left neighbour
    static constexpr int kBelow = 3;    // vertical: below the window above

    CReportDataItemViewBase* left = nullptr;   // this window is placed right of it
    CReportDataItemViewBase* right = nullptr;  // placed right of this window
    CReportDataItemViewBase* above = nullptr;  // this window is placed below it
    CReportDataItemViewBase* below = nullptr;  // placed below this window
    CReportDataItemViewBase* self = nullptr;
    bool dirty = false;
    int horizontalAttach = kFree;
    int verticalAttach = kFree;
};

// One piece of an item on one printer sheet.
struct SPrintSlice {
    unsigned page = 0;
    int firstRow = 0;  // tables: the rows of this slice; 0 for other items
    int endRow = 0;
    ui::Rect rect;     // device units, where the slice is drawn
    bool firstSlice = false;
};

class CReportDataItemViewBase : public TUpdateViewBase<CReportDataItemBase>,
                                public CFocusItem,
                                public CReportDefaultsNotify {
public:
    explicit CReportDataItemViewBase(ui::Window& window);
    ~CReportDataItemViewBase() override;

    // The item tells: handled at once, or queued while updates are suspended.
    void OnUpdate(std::int32_t code) final;

    virtual void OnItemUpdate(int code) = 0;
    virtual void AttachItem(CReportDataItemBase* item);
    virtual void DetachItem();
    virtual void OnRangeChanged() {}
    virtual void OnItemRectChanged() = 0;
    virtual void OnItemMoved() = 0;
    virtual void OnItemResized() = 0;
    virtual bool CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) = 0;
    virtual void FitToContent() {}
    virtual bool IsGraphWindow() const { return false; }
    virtual void SetVisibleBand(int top, int height, int left, int width);
    virtual void ReadScreenResolution(ui::Window* parent);
    virtual void SetPageOffset(int offset);
    virtual void SetPrintScroll(int x, int y);
    virtual unsigned PaginateForPrint(ui::DC& dc, const ui::Rect& page, const ui::Rect& band);
    // Draws the item's slice of sheet `page` into `area`; answers the rectangle drawn.
    virtual ui::Rect PrintPage(ui::DC& dc, int page, const ui::Rect& area) = 0;
    virtual void WriteText(std::wostream& out) = 0;
    virtual void WriteTabSeparated(std::wostream&) {}
    void OnReportStyleChanged() override { OnItemUpdate(REPORT_UPDATE_CONTENT); }

    ui::Window& GetItemWnd() const { return m_window; }
    CReportDataItemBase* GetItem() const { return static_cast<CReportDataItemBase*>(GetObserved()); }
    CReportPageWin* GetPageWindow() const { return m_pageWindow; }
    bool IsSelectableItem() const;

    // Rectangles: 1/100 inch; screen pixels (page offset applied; right and bottom one past the
    // scaled edge, so the window is right - left + 1 wide); device units (print scroll applied).
    ui::Rect GetItemRect() const;
    ui::Rect GetItemRectPixels() const;
    ui::Rect GetItemRectDevice(ui::DC& dc);
    ui::Rect PixelsToHundredths(const ui::Rect& r) const;
    void SetItemRect(const ui::Rect& r, bool notify);
    void SetItemRectPixels(const ui::Rect& r, bool notify);
    void MoveItem(int x, int y, bool notify);
    void MoveItemPixels(int x, int y, bool notify);
    void SizeItem(int w, int h, bool notify);
    void SizeItemPixels(int w, int h, bool notify);
    void SetItemHeightPixels(int h, bool notify);
    void FreezeItemViewRect();
    void ThawItemViewRect();
    bool IsFrozen() const { return m_frozen; }
    unsigned FitOnPage(ui::DC& dc, const ui::Rect& page, const ui::Rect& band);
    void PrepareItemWindow(CReportDataItemBase* item, ui::Window* parent);
    void DispatchItemUpdate(int code);
    void QueueItemUpdate(int code);
    void SetUpdatesSuspended(bool suspended);
    bool AreUpdatesSuspended() const { return m_updatesSuspended; }

    bool HasSliceOnPage(int page) const;
    ui::Rect GetSliceRect(int page) const;
    const SPrintSlice* FindSlice(int page) const;
    const SPrintSlice* LastSlice() const;
    const std::vector<SPrintSlice>& GetSlices() const { return m_slices; }
    void ClearSlices() { m_slices.clear(); }

    void ResetLayoutLinks();
    void PlaceBelowView(CReportDataItemViewBase* view);
    void PlaceRightOfView(CReportDataItemViewBase* view);
    int RowBottom(int direction) const;
    // The window of this one's side-by-side row whose last slice ends latest; null when none of
    // them has been paginated.
    const CReportDataItemViewBase* LatestSliceInRow(int direction) const;
    bool IsFreelyPlaced() const;
    const SItemLayoutLink& GetLayoutLinks() const { return m_links; }
    void SetLayoutDirty(bool dirty) { m_links.dirty = dirty; }

    int GetScreenResolutionX() const { return m_screenX; }
    int GetScreenResolutionY() const { return m_screenY; }
    void SetScreenResolution(int x, int y) { m_screenX = x, m_screenY = y; }
    int GetPageOffset() const { return m_pageOffset; }

    // State of the frames and the selection (ItemViewWindowProc).
    unsigned long GetFrameColor() const { return m_frameColor; }
    void SetFrameColor(unsigned long color) { m_frameColor = color; }
    void SetEdgeSize(int cx, int cy) { m_edgeX = cx, m_edgeY = cy; }
    int GetEdgeWidth() const { return m_edgeX; }
    int GetEdgeHeight() const { return m_edgeY; }
    bool IsHover() const { return m_hover; }
    void SetHover(bool hover) { m_hover = hover; }
    bool IsFocused() const { return m_focused; }
    void SetFocused(bool focused) { m_focused = focused; }
    // The frame colour before the window was created: no frame is drawn yet.
    static constexpr unsigned long kNoFrameColor = 1;

    // Takes the keyboard focus after marking the selection, unless the window has it.
    void TakeFocus() override;

protected:
    std::vector<SPrintSlice>& Slices() { return m_slices; }

private:
    ui::Rect ScaleToPixels(const ui::Rect& r) const;

    ui::Window& m_window;
    int m_screenX = 0;
    int m_screenY = 0;
    int m_deviceX = 0;
    int m_deviceY = 0;
    int m_printScrollX = 0;
    int m_printScrollY = 0;
    CReportPageWin* m_pageWindow = nullptr;
    std::vector<SPrintSlice> m_slices;
    bool m_updatesSuspended = false;
    std::deque<int> m_pending;
    bool m_frozen = false;
    ui::Rect m_frozenRect;
    int m_pageOffset = 0;
    unsigned long m_frameColor = kNoFrameColor;
    int m_edgeX = 0;
    int m_edgeY = 0;
    bool m_hover = false;
    bool m_focused = false;
    SItemLayoutLink m_links;
};

// The usual item window: a layer window with the shared message hook, moving and sizing itself
// from the item's pixel rectangle less the parent's scroll positions.
class CReportItemWnd : public ui::Window, public CReportDataItemViewBase {
public:
    CReportItemWnd();
    ~CReportItemWnd() override;

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;
    void OnItemRectChanged() override;
    void OnItemMoved() override;
    void OnItemResized() override;

protected:
    // PrepareItemWindow, then a visible child at the item's pixel rectangle; the child id comes
    // from a counter, so it is unique among siblings.
    bool CreateItemWindowWithStyle(CReportDataItemBase* item, ui::Window* parent, unsigned style);

private:
    void PlaceWindow(bool move, bool size);
};

// The window for an item, chosen by the item's type among the registered makers; null for a
// kind without one (the page window leaves such items out).
using ReportItemViewMaker = std::shared_ptr<CReportDataItemViewBase> (*)(CReportDataItemBase* item);
std::shared_ptr<CReportDataItemViewBase> CreateReportItemView(CReportDataItemBase* item);
// Registers the maker of an item type (an explicit start-up call per kind); answers the one it
// replaces. A null maker removes it.
ReportItemViewMaker SetReportItemViewMaker(const std::type_info& itemType, ReportItemViewMaker maker);

// A maker registered for the scope's life, the previous one back after it.
class ScopedReportItemViewMaker {
public:
    ScopedReportItemViewMaker(const std::type_info& itemType, ReportItemViewMaker maker);
    ~ScopedReportItemViewMaker();
    ScopedReportItemViewMaker(const ScopedReportItemViewMaker&) = delete;
    ScopedReportItemViewMaker& operator=(const ScopedReportItemViewMaker&) = delete;

private:
    const std::type_info& m_type;
    ReportItemViewMaker m_previous;
};
