/*
 * Ties a report item, measured in hundredths of an inch, to a view measured in pixels and to
 * slices on printed sheets. Normally the item holds the geometry and the view converts it; while
 * frozen, the view keeps its own pixel rectangle and its setters leave the item alone. Updates can
 * be queued while suspended, and the hooks they lead to make CReportItemWnd move or size its
 * window. For printing, views above have to be paginated before those attached below them, which
 * start from the last slices of that row.
 */
#include "reportwindows/CReportDataItemViewBase.h"

#include "platform/ui/DC.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "reportwindows/CReportPageWin.h"
#include "reportwindows/ItemViewWindowProc.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <typeindex>

namespace {

// Report units to device units and back, truncating toward zero.
int ToDevice(int v, int resolution) { return (resolution * v + 50) / 100; }
// The two conversions are not exact inverses: at 96 dpi 12 gives (1152 + 50) / 100 = 12 pixels,
// which come back as (1200 + 50) / 96 = 13. Callers rule out a resolution of 0 first, as it would
// divide by zero.
int ToHundredths(int v, int resolution) { return (100 * v + 50) / resolution; }

ui::Rect FromItemRect(const SItemRect& r) { return {r.left, r.top, r.right, r.bottom}; }

} // namespace

CReportDataItemViewBase::CReportDataItemViewBase(ui::Window& window) : m_window(window) { m_links.self = this; }

CReportDataItemViewBase::~CReportDataItemViewBase() {
    m_pending.clear();
    m_slices.clear();
    DetachItem();
}

void CReportDataItemViewBase::OnUpdate(std::int32_t code) {
    if (m_updatesSuspended) QueueItemUpdate(code);
    else OnItemUpdate(code);
}

void CReportDataItemViewBase::AttachItem(CReportDataItemBase* item) {
    Attach(item);
    if (m_frozen && item) SetItemRect(FromItemRect(item->GetRect()), true);
}

void CReportDataItemViewBase::DetachItem() { Detach(); }

bool CReportDataItemViewBase::IsSelectableItem() const {
    const CReportDataItemBase* item = GetItem();
    return item && item->IsSelectable();
}

void CReportDataItemViewBase::SetVisibleBand(int, int, int, int) {}

void CReportDataItemViewBase::ReadScreenResolution(ui::Window* parent) {
    const int dpi = ui::GetWindowDpi(parent ? parent->GetHandle() : 0);
    m_screenX = m_screenY = dpi;
}

void CReportDataItemViewBase::SetPageOffset(int offset) {
    m_pageOffset = offset;
    OnItemMoved();
}

void CReportDataItemViewBase::SetPrintScroll(int x, int y) {
    m_printScrollX = x;
    m_printScrollY = y;
}

ui::Rect CReportDataItemViewBase::GetItemRect() const {
    if (m_frozen) return PixelsToHundredths(m_frozenRect);
    const CReportDataItemBase* item = GetItem();
    return item ? FromItemRect(item->GetRect()) : ui::Rect{};
}

ui::Rect CReportDataItemViewBase::ScaleToPixels(const ui::Rect& r) const {
    const int shift = ToDevice(m_pageOffset, m_screenY);
    return {ToDevice(r.left, m_screenX), ToDevice(r.top, m_screenY) + shift, ToDevice(r.right, m_screenX),
            ToDevice(r.bottom, m_screenY) + shift};
}

ui::Rect CReportDataItemViewBase::GetItemRectPixels() const {
    if (m_frozen) return m_frozenRect;
    const CReportDataItemBase* item = GetItem();
    if (!item || m_screenX == 0 || m_screenY == 0) return {};
    ui::Rect r = ScaleToPixels(FromItemRect(item->GetRect()));
    r.right += 1;
    r.bottom += 1;
    return r;
}

// Also stores the DC's resolution in m_deviceX and m_deviceY, which the pagination methods use
// after this call for gaps and for converting back. The page offset is added and the print scroll
// subtracted.
ui::Rect CReportDataItemViewBase::GetItemRectDevice(ui::DC& dc) {
    m_deviceX = dc.GetDeviceCaps(ui::LOGPIXELSX);
    m_deviceY = dc.GetDeviceCaps(ui::LOGPIXELSY);
    const ui::Rect r = GetItemRect();
    const int dy = ToDevice(m_pageOffset, m_deviceY) - m_printScrollY;
    return {ToDevice(r.left, m_deviceX) - m_printScrollX, ToDevice(r.top, m_deviceY) + dy,
            ToDevice(r.right, m_deviceX) - m_printScrollX, ToDevice(r.bottom, m_deviceY) + dy};
}

ui::Rect CReportDataItemViewBase::PixelsToHundredths(const ui::Rect& r) const {
    if (m_screenX == 0 || m_screenY == 0) return {};
    return {ToHundredths(r.left, m_screenX), ToHundredths(r.top, m_screenY), ToHundredths(r.right, m_screenX),
            ToHundredths(r.bottom, m_screenY)};
}

// Pairs with SetItemRectPixels: each handles one state itself and hands the other state over in
// the other unit, so a call crosses over at most once. Moving and sizing follow the same pattern.
void CReportDataItemViewBase::SetItemRect(const ui::Rect& r, bool notify) {
    if (!m_frozen) {
        if (CReportDataItemBase* item = GetItem()) item->SetRect(MakeItemRect(r.left, r.top, r.right, r.bottom), notify);
        return;
    }
    SetItemRectPixels(ScaleToPixels(r), notify);
}

void CReportDataItemViewBase::SetItemRectPixels(const ui::Rect& r, bool notify) {
    if (m_frozen) {
        if (r == m_frozenRect) return;
        m_frozenRect = r;
        if (notify) OnItemUpdate(REPORT_UPDATE_RECT);
        return;
    }
    if (m_screenX == 0 || m_screenY == 0) return;
    ui::Rect h = PixelsToHundredths(r);
    h.top -= m_pageOffset;
    h.bottom -= m_pageOffset;
    SetItemRect(h, notify);
}

void CReportDataItemViewBase::MoveItem(int x, int y, bool notify) {
    if (!m_frozen) {
        if (CReportDataItemBase* item = GetItem()) item->MoveTo(x, y, notify);
        return;
    }
    MoveItemPixels(ToDevice(x, m_screenX), ToDevice(y, m_screenY) + ToDevice(m_pageOffset, m_screenY), notify);
}

void CReportDataItemViewBase::MoveItemPixels(int x, int y, bool notify) {
    if (m_frozen) {
        if (x == m_frozenRect.left && y == m_frozenRect.top) return;
        const int w = m_frozenRect.right - m_frozenRect.left, h = m_frozenRect.bottom - m_frozenRect.top;
        m_frozenRect = {x, y, x + w, y + h};
        if (notify) OnItemUpdate(REPORT_UPDATE_MOVED);
        return;
    }
    if (!GetItem() || m_screenX == 0 || m_screenY == 0) return;
    MoveItem(ToHundredths(x, m_screenX), ToHundredths(y, m_screenY) - m_pageOffset, notify);
}

void CReportDataItemViewBase::SizeItem(int w, int h, bool notify) {
    if (!m_frozen) {
        if (CReportDataItemBase* item = GetItem()) item->SetSize(w, h, notify);
        return;
    }
    SizeItemPixels(ToDevice(w, m_screenX), ToDevice(h, m_screenY), notify);
}

void CReportDataItemViewBase::SizeItemPixels(int w, int h, bool notify) {
    if (m_frozen) {
        // Edges are inclusive here, so the width is right - left + 1: 50 pixels from left 10 end
        // at 59.
        if (m_frozenRect.right - m_frozenRect.left + 1 == w && m_frozenRect.bottom - m_frozenRect.top + 1 == h) return;
        m_frozenRect.right = m_frozenRect.left + w - 1;
        m_frozenRect.bottom = m_frozenRect.top + h - 1;
        if (notify) OnItemUpdate(REPORT_UPDATE_RESIZED);
        return;
    }
    if (m_screenX == 0 || m_screenY == 0) return;
    SizeItem(ToHundredths(w, m_screenX), ToHundredths(h, m_screenY), notify);
}

void CReportDataItemViewBase::SetItemHeightPixels(int h, bool notify) {
    if (m_frozen) {
        if (m_frozenRect.bottom - m_frozenRect.top + 1 == h) return;
        m_frozenRect.bottom = m_frozenRect.top + h - 1;
        if (notify) OnItemUpdate(REPORT_UPDATE_RESIZED);
        return;
    }
    CReportDataItemBase* item = GetItem();
    if (!item || m_screenY == 0) return;
    const int hundredths = ToHundredths(h, m_screenY);
    // Compared in the item's own unit, so a pixel height that rounds to the present height leaves
    // the item untouched.
    if (hundredths != item->GetHeight()) SizeItem(item->GetWidth(), hundredths, notify);
}

void CReportDataItemViewBase::FreezeItemViewRect() {
    // Read before m_frozen is set; afterwards GetItemRectPixels would return the outdated
    // m_frozenRect.
    const ui::Rect r = GetItemRectPixels();
    m_frozenRect = r;
    m_frozen = true;
}

// Changes made to the frozen rectangle are dropped. No hook is called, so the window keeps its
// place until a later update.
void CReportDataItemViewBase::ThawItemViewRect() {
    m_frozenRect = {};
    m_frozen = false;
}

void CReportDataItemViewBase::DispatchItemUpdate(int code) {
    switch (code) {
    case REPORT_UPDATE_CONTENT:
    case REPORT_UPDATE_RECT: OnItemRectChanged(); break;
    case REPORT_UPDATE_MOVED: OnItemMoved(); break;
    case REPORT_UPDATE_RESIZED: OnItemResized(); break;
    case 5: OnRangeChanged(); break;
    default: break;
    }
}

void CReportDataItemViewBase::QueueItemUpdate(int code) {
    // A code already waiting keeps its first place and is not added again: moved, resized, moved
    // replays as moved, resized.
    if (std::find(m_pending.begin(), m_pending.end(), code) == m_pending.end()) m_pending.push_back(code);
}

void CReportDataItemViewBase::SetUpdatesSuspended(bool suspended) {
    m_updatesSuspended = suspended;
    if (suspended) return;
    while (!m_pending.empty() && !m_updatesSuspended) {
        // The code leaves the queue before it is handled, so a handler may queue or suspend again.
        // If it suspends, the loop stops and the rest waits for the next resume.
        const int code = m_pending.front();
        m_pending.pop_front();
        OnItemUpdate(code);
    }
}

// Pagination works in single precision, as the layouts printed so far did.
unsigned CReportDataItemViewBase::PaginateForPrint(ui::DC& dc, const ui::Rect& page, const ui::Rect& band) {
    // U is the height of a sheet below its top margin and finds the zero-based sheet n; `into`
    // then finds the place on it, adding the top margin once per earlier sheet. With H = 1023,
    // band.top = 24 and r.top = 1524, U is 1000, pages is 1.5 and n is 1; into is 1548 / 1024, and
    // y is 1024 - 500 = 524.
    const ui::Rect r = GetItemRectDevice(dc);
    const int H = page.bottom - page.top;
    const float U = static_cast<float>(H - band.top + 1);
    const float pages = U > 0 ? std::max(0.0f, static_cast<float>(r.top - band.top) / U) : 0.0f;
    // The cap keeps the value within unsigned, as converting a larger float would be undefined.
    unsigned n = static_cast<unsigned>(std::min(pages, 4.0e9f));
    const float whole = static_cast<float>(H + 1);
    const float into = std::max(0.0f, static_cast<float>(band.top * static_cast<int>(n) + r.top) / whole);
    int y = H + 1 - static_cast<int>(std::trunc((static_cast<float>(n + 1) - into) * whole));
    if (m_links.verticalAttach == SItemLayoutLink::kBelow && m_links.above) {
        // A view placed below others follows their latest slice instead of its own top. If that
        // row has no slices yet, the position computed so far stands. The gap is in hundredths of
        // an inch, and a start at or past the band's bottom goes to the top of the next sheet.
        if (const CReportDataItemViewBase* latest = m_links.above->LatestSliceInRow(3)) {
            const SPrintSlice* last = latest->LastSlice();
            const int gap = GetItem() ? GetItem()->GetVerticalGap() : 0;
            n = last->page;
            y = last->rect.bottom + (gap * m_deviceY) / 100;
            if (y >= band.bottom) ++n, y = band.top;
        }
    }
    const int h = r.bottom - r.top + 1;
    // An item that does not fit moves whole to the next sheet, for instance y = 850 with h = 100
    // and band.bottom = 900. One taller than the band is cut off at the band's bottom, since this
    // method makes a single slice.
    if (y + h >= band.bottom) ++n, y = band.top;
    m_slices.clear();
    m_slices.push_back({n, 0, 0, {r.left, y, r.right, std::min(y + h - 1, band.bottom)}, true});
    return n;
}

// Places the item like PaginateForPrint, but when it runs past the band it is shortened instead of
// moved to the next sheet. That changes the item itself, or the frozen rectangle, and asks for a
// notification.
unsigned CReportDataItemViewBase::FitOnPage(ui::DC& dc, const ui::Rect& page, const ui::Rect& band) {
    ui::Rect r = GetItemRectDevice(dc);
    const int H = page.bottom - page.top;
    const float U = static_cast<float>(H - band.top + 1);
    // A page index is never negative: an item above the band stays on the first sheet.
    const float pages = U > 0 ? static_cast<float>(r.top - band.top) / U : 0.0f;
    unsigned n = pages > 0 ? static_cast<unsigned>(std::min(pages, 4.0e9f)) : 0u;
    const float whole = static_cast<float>(H + 1);
    // Not clamped at 0, so an item above the sheet keeps its negative position: with H = 1023 and
    // r.top = -10, y is 1024 - 1034 = -10.
    const float into = static_cast<float>(band.top * static_cast<int>(n) + r.top) / whole;
    int y = H + 1 - static_cast<int>(std::trunc((static_cast<float>(n + 1) - into) * whole));
    if (m_links.verticalAttach == SItemLayoutLink::kBelow && m_links.above) {
        if (const CReportDataItemViewBase* latest = m_links.above->LatestSliceInRow(3)) {
            const SPrintSlice* last = latest->LastSlice();
            const int gap = GetItem() ? GetItem()->GetVerticalGap() : 0;
            n = last->page;
            y = last->rect.bottom + (gap * m_deviceY) / 100;
        }
    }
    int h = r.bottom - r.top + 1;
    if (y + h >= band.bottom && m_deviceX > 0 && m_deviceY > 0) {
        r.bottom = r.top - 1 + band.bottom - y;
        // Back to the item: undo the print scroll and page offset, then to 1/100 inch.
        const int dy = ToDevice(m_pageOffset, m_deviceY) - m_printScrollY;
        // Subtracts 50 where ToDevice adds it, so a positive edge never comes back larger: at 600
        // dpi 600 becomes 59950 / 600 = 99, which ToDevice turns into 594.
        auto back = [](int v, int d) { return (100 * v - 50) / d; };
        SetItemRect({back(r.left + m_printScrollX, m_deviceX), back(r.top - dy, m_deviceY),
                     back(r.right + m_printScrollX, m_deviceX), back(r.bottom - dy, m_deviceY)},
                    true);
        // Measured again because the trip through hundredths shifts the edges slightly.
        r = GetItemRectDevice(dc);
        h = r.bottom - r.top + 1;
    }
    m_slices.clear();
    m_slices.push_back({n, 0, 0, {r.left, y, r.right, std::min(y + h - 1, band.bottom)}, true});
    return n;
}

bool CReportDataItemViewBase::HasSliceOnPage(int page) const { return FindSlice(page) != nullptr; }

ui::Rect CReportDataItemViewBase::GetSliceRect(int page) const {
    const SPrintSlice* s = FindSlice(page);
    return s ? s->rect : ui::Rect{};
}

// The result points into m_slices, so it is good only until the next pagination rebuilds them. A
// negative page finds nothing.
const SPrintSlice* CReportDataItemViewBase::FindSlice(int page) const {
    for (const SPrintSlice& s : m_slices)
        if (page >= 0 && s.page == static_cast<unsigned>(page)) return &s;
    return nullptr;
}

const SPrintSlice* CReportDataItemViewBase::LastSlice() const { return m_slices.empty() ? nullptr : &m_slices.back(); }

void CReportDataItemViewBase::ResetLayoutLinks() {
    m_links.left = m_links.right = m_links.above = m_links.below = nullptr;
    m_links.horizontalAttach = m_links.verticalAttach = SItemLayoutLink::kFree;
    m_links.dirty = true;
}

void CReportDataItemViewBase::PlaceBelowView(CReportDataItemViewBase* view) {
    m_links.above = view;
    m_links.verticalAttach = SItemLayoutLink::kBelow;
    // The link is set from both ends, except for a view linked to itself. With a null view,
    // pagination uses the item's own position.
    if (view && view != this) view->m_links.below = this;
    m_links.dirty = true;
}

void CReportDataItemViewBase::PlaceRightOfView(CReportDataItemViewBase* view) {
    m_links.left = view;
    m_links.horizontalAttach = SItemLayoutLink::kRightOf;
    if (view && view != this) view->m_links.right = this;
    m_links.dirty = true;
}

bool CReportDataItemViewBase::IsFreelyPlaced() const {
    return m_links.horizontalAttach == SItemLayoutLink::kFree && m_links.verticalAttach == SItemLayoutLink::kFree;
}

namespace {

bool PlacedBelow(const CReportDataItemViewBase* v) {
    return v->GetLayoutLinks().verticalAttach == SItemLayoutLink::kBelow;
}

// The row walks: left (direction 0), right (1) or both (3). Each window is visited once, so a
// ring of side-by-side links ends.
int RowBottomWalk(const CReportDataItemViewBase* v, int direction, std::set<const CReportDataItemViewBase*>& seen) {
    seen.insert(v);
    int b = v->GetItemRect().bottom;
    const SItemLayoutLink& l = v->GetLayoutLinks();
    // A neighbour that hangs below another view belongs to a different row and is not followed.
    // After the first step the walk keeps its direction.
    if (l.left && direction != 1 && !PlacedBelow(l.left) && !seen.count(l.left))
        b = std::max(b, RowBottomWalk(l.left, 0, seen));
    if (l.right && direction != 0 && !PlacedBelow(l.right) && !seen.count(l.right))
        b = std::max(b, RowBottomWalk(l.right, 1, seen));
    return b + 1;
}

const CReportDataItemViewBase* Later(const CReportDataItemViewBase* a, const CReportDataItemViewBase* b) {
    if (!a) return b;
    if (!b) return a;
    // Both views have a slice here, as LatestWalk passes on only views that do. A later sheet
    // beats a lower position, so bottom 50 on sheet 2 wins over 900 on sheet 1; a full tie keeps
    // `a`.
    const SPrintSlice* sa = a->LastSlice();
    const SPrintSlice* sb = b->LastSlice();
    if (sb->page != sa->page) return sb->page > sa->page ? b : a;
    return sb->rect.bottom > sa->rect.bottom ? b : a;
}

const CReportDataItemViewBase* LatestWalk(const CReportDataItemViewBase* v, int direction,
                                          std::set<const CReportDataItemViewBase*>& seen) {
    seen.insert(v);
    const CReportDataItemViewBase* best = v->LastSlice() ? v : nullptr;
    const SItemLayoutLink& l = v->GetLayoutLinks();
    if (l.left && direction != 1 && !PlacedBelow(l.left) && !seen.count(l.left))
        best = Later(best, LatestWalk(l.left, 0, seen));
    if (l.right && direction != 0 && !PlacedBelow(l.right) && !seen.count(l.right))
        best = Later(best, LatestWalk(l.right, 1, seen));
    return best;
}

} // namespace

int CReportDataItemViewBase::RowBottom(int direction) const {
    std::set<const CReportDataItemViewBase*> seen;
    return RowBottomWalk(this, direction, seen);
}

const CReportDataItemViewBase* CReportDataItemViewBase::LatestSliceInRow(int direction) const {
    std::set<const CReportDataItemViewBase*> seen;
    return LatestWalk(this, direction, seen);
}

void CReportDataItemViewBase::PrepareItemWindow(CReportDataItemBase* item, ui::Window* parent) {
    m_pageWindow = dynamic_cast<CReportPageWin*>(parent);
    // The resolution is read before the item is attached, because attaching to a frozen view
    // already converts to pixels.
    ReadScreenResolution(parent);
    if (item) AttachItem(item);
}

void CReportDataItemViewBase::TakeFocus() {
    CFocusItem::TakeFocus();
    if (!CanFocus()) return;
    if (m_window.Exists() && !m_window.HasFocus()) m_window.SetFocus();
}

// CReportItemWnd

CReportItemWnd::CReportItemWnd() : CReportDataItemViewBase(static_cast<ui::Window&>(*this)) {}

CReportItemWnd::~CReportItemWnd() {
    // The window goes before the item links: messages sent while it dies still find them.
    DestroyWindow();
}

ui::LResult CReportItemWnd::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    // Only a nonzero result ends the handling; a 0 passes the message on to the default procedure.
    if (const ui::LResult r = ItemViewWindowProc(this, msg, wParam, lParam)) return r;
    return ui::Window::WindowProc(msg, wParam, lParam);
}

void CReportItemWnd::PlaceWindow(bool move, bool size) {
    if (!Exists()) return;
    ui::Rect r = GetItemRectPixels();
    if (ui::Window* parent = GetParent()) {
        // Item pixels count from the corner of the whole page and child windows from the visible
        // corner, so the parent's scroll position comes off: 300 at scroll 120 is placed at 180.
        const int sx = ui::GetScrollPos(parent->GetHandle(), ui::SB_HORZ);
        const int sy = ui::GetScrollPos(parent->GetHandle(), ui::SB_VERT);
        r = {r.left - sx, r.top - sy, r.right - sx, r.bottom - sy};
    }
    unsigned flags = ui::SWP_NOZORDER | ui::SWP_NOACTIVATE;
    if (!move) flags |= ui::SWP_NOMOVE;
    if (!size) flags |= ui::SWP_NOSIZE;
    ui::SetWindowPos(GetHandle(), 0, r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1, flags);
}

void CReportItemWnd::OnItemRectChanged() { PlaceWindow(true, true); }
void CReportItemWnd::OnItemMoved() { PlaceWindow(true, false); }
void CReportItemWnd::OnItemResized() { PlaceWindow(false, true); }

bool CReportItemWnd::CreateItemWindowWithStyle(CReportDataItemBase* item, ui::Window* parent, unsigned style) {
    PrepareItemWindow(item, parent);
    static int nextId = 0x4000;
    const int id = nextId++;
    // Ids run from 0x4000 to 0x7FFF, shared by all windows created here, and start over after
    // 16384 of them.
    if (nextId > 0x7FFF) nextId = 0x4000;
    const ui::Rect r = item ? GetItemRectPixels() : ui::Rect{};
    const ui::Rect window{r.left, r.top, r.left + (item ? r.right - r.left + 1 : 0), r.top + (item ? r.bottom - r.top + 1 : 0)};
    return Create(ui::WindowKind::Generic, u"", style | ui::WS_CHILD | ui::WS_VISIBLE, window, parent, id);
}

// The factory

namespace {

std::map<std::type_index, ReportItemViewMaker>& Makers() {
    // A local static is built on first use, so makers can be registered from static initializers
    // in any order.
    static std::map<std::type_index, ReportItemViewMaker> makers;
    return makers;
}

} // namespace

std::shared_ptr<CReportDataItemViewBase> CreateReportItemView(CReportDataItemBase* item) {
    if (!item) return nullptr;
    // Looks up the exact type, so a class derived from a registered one needs a maker of its own.
    auto it = Makers().find(std::type_index(typeid(*item)));
    return it == Makers().end() || !it->second ? nullptr : it->second(item);
}

// A null maker removes the entry, and the maker returned lets the caller put the earlier state
// back.
ReportItemViewMaker SetReportItemViewMaker(const std::type_info& itemType, ReportItemViewMaker maker) {
    auto& makers = Makers();
    const std::type_index key(itemType);
    ReportItemViewMaker previous = makers.count(key) ? makers[key] : nullptr;
    if (maker) makers[key] = maker;
    else makers.erase(key);
    return previous;
}

ScopedReportItemViewMaker::ScopedReportItemViewMaker(const std::type_info& itemType, ReportItemViewMaker maker)
    : m_type(itemType), m_previous(SetReportItemViewMaker(itemType, maker)) {}

// Nested overrides of one type have to end in reverse order, or an older maker is put back over a
// newer one.
ScopedReportItemViewMaker::~ScopedReportItemViewMaker() { SetReportItemViewMaker(m_type, m_previous); }
