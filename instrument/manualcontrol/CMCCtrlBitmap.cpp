/*
 * Draws a widget from a resource bitmap that holds its frames side by side, with a second row for
 * the focused look where there is one. Widgets with the same bitmap id share one cache entry,
 * counted from constructor to destructor and moved by SetBitmap; the bitmap is loaded when first
 * needed. Draw composes the frames into a picture of the widget's own and rebuilds it only when
 * something it depends on changes. PlaceCopy links keyed copies into a ring with their template,
 * FindInstance searches that ring, and the destructor leaves it.
 */
#include "instrument/manualcontrol/CMCCtrlBitmap.h"

#include "platform/ui/DC.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>

namespace {

struct SBitmapCacheEntry {
    std::uint16_t references = 0;
    // Set at the first attempt, whether or not a bitmap came of it, so a failed load is not
    // repeated at every draw.
    bool loaded = false;
    std::shared_ptr<ui::Bitmap> bitmap;
};

std::map<std::uint16_t, SBitmapCacheEntry>& BitmapCache() {
    static std::map<std::uint16_t, SBitmapCacheEntry> cache;
    return cache;
}

int g_nBitmapWidgets = 0;

// The one memory DC the bitmap widgets share, made on the first draw and freed with the last
// widget.
struct SSharedMemoryDC {
    // Declared before the DC because the DC is built on it and has to be destroyed first.
    ui::Bitmap selected{8, 8};
    ui::DC dc{selected};
};
std::unique_ptr<SSharedMemoryDC>& SharedMemoryDC() {
    static std::unique_ptr<SSharedMemoryDC> shared;
    return shared;
}

// The first reference to an id creates its entry, still without a bitmap.
void AddBitmapReference(std::uint16_t id) { ++BitmapCache()[id].references; }

void ReleaseBitmapReference(std::uint16_t id) {
    auto& cache = BitmapCache();
    auto it = cache.find(id);
    if (it == cache.end()) return;
    // The last reference removes the entry, so a later use of the id loads the bitmap again.
    if (--it->second.references == 0) cache.erase(it);
}

} // namespace

// A composed picture with the values it was made from; while the key stays equal, the picture can
// be used again.
struct CMCCtrlBitmap::SLook {
    std::vector<std::uint32_t> key;
    std::unique_ptr<ui::Bitmap> picture;
};

CMCCtrlBitmap::CMCCtrlBitmap(std::uint16_t bitmapId, std::uint16_t frameCount, bool selectable, std::uint16_t menuId,
                             std::uint16_t cursorId, bool hasShapeFrame, std::uint32_t overlayCount)
    : CMCControl(selectable, menuId, cursorId),
      m_uiBitmapId(bitmapId),
      m_uiFrameCount(frameCount),
      m_bHasShapeFrame(hasShapeFrame ? 1 : 0),
      m_uiOverlayCount(overlayCount),
      m_bTwoRows(selectable ? 1 : 0),
      m_pNext(this),
      m_pPrev(this) {
    AddBitmapReference(m_uiBitmapId);
    ++g_nBitmapWidgets;
}

CMCCtrlBitmap::~CMCCtrlBitmap() {
    // A widget that never joined a ring points to itself, so the same two lines work for it
    // without a check.
    m_pPrev->m_pNext = m_pNext;
    m_pNext->m_pPrev = m_pPrev;
    ReleaseBitmapReference(m_uiBitmapId);
    if (--g_nBitmapWidgets == 0) SharedMemoryDC().reset();
}

// Digits give 0 to 9 and letters 10 to 35 in either case: '7' is 7, 'c' and 'C' are both 12.
std::uint16_t CMCCtrlBitmap::KeyOfSuffix(char suffix) {
    if (suffix >= '0' && suffix <= '9') return static_cast<std::uint16_t>(suffix - '0');
    if (suffix >= 'a' && suffix <= 'z') return static_cast<std::uint16_t>(suffix - 'a' + 10);
    if (suffix >= 'A' && suffix <= 'Z') return static_cast<std::uint16_t>(suffix - 'A' + 10);
    return kNoKey;
}

std::size_t CMCCtrlBitmap::CachedBitmapCount() { return BitmapCache().size(); }

int CMCCtrlBitmap::CacheReferences(std::uint16_t bitmapId) {
    auto it = BitmapCache().find(bitmapId);
    return it == BitmapCache().end() ? 0 : it->second.references;
}

int CMCCtrlBitmap::WidgetCount() { return g_nBitmapWidgets; }

bool CMCCtrlBitmap::HasSharedDC() { return SharedMemoryDC() != nullptr; }

// The cache owns the bitmap returned, which is good as long as a widget holds a reference to the
// id. It is null for id 0 and after a failed load.
const ui::Bitmap* CMCCtrlBitmap::LookUpBitmap() const {
    auto it = BitmapCache().find(m_uiBitmapId);
    if (it == BitmapCache().end()) return nullptr;
    SBitmapCacheEntry& entry = it->second;
    if (!entry.loaded) {
        entry.loaded = true;
        if (m_uiBitmapId) entry.bitmap = ui::Bitmap::Load(m_uiBitmapId);
    }
    return entry.bitmap.get();
}

void CMCCtrlBitmap::SetBitmap(std::uint16_t bitmapId, int rows) {
    // The composed picture needs no clearing here: the id is part of its key, so the next Draw
    // rebuilds it.
    if (bitmapId != m_uiBitmapId) {
        AddBitmapReference(bitmapId);
        ReleaseBitmapReference(m_uiBitmapId);
        m_uiBitmapId = bitmapId;
    }
    // Any other value keeps the present row count.
    if (rows == 0 || rows == 1) m_bTwoRows = static_cast<std::uint8_t>(rows);
}

void CMCCtrlBitmap::SetSuffixChars(const char* text) {
    // A null text gives an empty range and so clears the list.
    m_SuffixChars.assign(text, text + (text ? std::strlen(text) : 0));
}

ui::Size CMCCtrlBitmap::GetFrameSize() const {
    const ui::Bitmap* bitmap = LookUpBitmap();
    return bitmap ? FrameSizeOf(*bitmap) : ui::Size{0, 0};
}

ui::Size CMCCtrlBitmap::FrameSizeOf(const ui::Bitmap& bitmap) const {
    const ui::Size size = bitmap.GetSize();
    // The columns are the states, the overlays and the shape frame if there is one. With 3 states,
    // 2 overlays and a shape frame, a 120 x 40 bitmap of two rows has frames of 20 x 20.
    const int columns = static_cast<int>(m_uiFrameCount + m_uiOverlayCount + (m_bHasShapeFrame ? 1u : 0u));
    return {columns > 0 ? size.cx / columns : 0, size.cy / (m_bTwoRows ? 2 : 1)};
}

// The search begins after this widget and ends when it comes round to it again, so the result is
// never null: this widget itself stands for "not found".
CMCCtrlBitmap* CMCCtrlBitmap::FindInstance(std::uint16_t key) {
    for (CMCCtrlBitmap* member = m_pNext; member != this; member = member->m_pNext)
        if (member->m_uiKey == key) return member;
    return this;
}

void CMCCtrlBitmap::BlitFrame(ui::DC& dc, const ui::Bitmap& bitmap, ui::Size frame, std::uint32_t column,
                              unsigned long rop) const {
    const int row = m_bFocused && m_bTwoRows ? 1 : 0;
    // Limited to the frame, so a widget set larger does not show parts of the neighbouring frames.
    const int cx = std::min(m_cx, frame.cx), cy = std::min(m_cy, frame.cy);
    dc.BitBlt(m_x, m_y, cx, cy, bitmap, static_cast<int>(column) * frame.cx, row * frame.cy, rop);
}

void CMCCtrlBitmap::Draw(ui::DC* dc) {
    const ui::Bitmap* bitmap = LookUpBitmap();
    if (!bitmap || !dc) return;
    dc->SaveDC();
    if (!SharedMemoryDC()) SharedMemoryDC() = std::make_unique<SSharedMemoryDC>();
    const ui::Size frame = FrameSizeOf(*bitmap);
    // A size of 0 x 0 means not set yet, and the first draw takes the frame's; until then the base
    // HitTest finds nothing.
    if (m_cx + m_cy == 0) {
        m_cx = frame.cx;
        m_cy = frame.cy;
    }
    // The shape frame follows the states, so with 3 states it is column 3. Without one, the
    // state's own frame serves as the shape.
    const std::uint32_t shapeColumn = m_bHasShapeFrame ? m_uiFrameCount : m_uiState;
    const int cx = std::min(m_cx, frame.cx), cy = std::min(m_cy, frame.cy);
    // Everything the look depends on.
    std::vector<std::uint32_t> key = {m_uiBitmapId, m_bFocused && m_bTwoRows ? 1u : 0u, m_uiState, shapeColumn, GetColour(),
                                      static_cast<std::uint32_t>(dc->GetBkColor()), static_cast<std::uint32_t>(cx),
                                      static_cast<std::uint32_t>(cy)};
    for (std::uint32_t h = 0; h < m_uiOverlayCount; ++h) {
        const bool on = IsOverlayOn(h);
        key.push_back(on ? 1u : 0u);
        // The colour counts only while the overlay is on, so recolouring one that is off does not
        // cause a rebuild.
        if (on) key.push_back(GetOverlayColour(h));
    }
    if (cx > 0 && cy > 0 && (!m_pLook || m_pLook->key != key)) {
        if (!m_pLook) m_pLook = std::make_unique<SLook>();
        m_pLook->key = key;
        m_pLook->picture = std::make_unique<ui::Bitmap>(cx, cy);
        ui::DC look(*m_pLook->picture);
        look.SetBkColor(dc->GetBkColor());
        const int row = m_bFocused && m_bTwoRows ? 1 : 0;
        auto blit = [&](std::uint32_t column, unsigned long rop) {
            look.BitBlt(0, 0, cx, cy, *bitmap, static_cast<int>(column) * frame.cx, row * frame.cy, rop);
        };
        look.SetTextColor(GetColour());
        blit(shapeColumn, ui::SRCCOPY);
        // With a two-colour strip: the shape's area in the widget's colour, the state's lines black.
        look.SetBkColor(0);
        // The second copy is XORed over the first: a line inside the shape meets its own colour
        // and becomes 0, while the strip's background, now 0 as well, changes nothing.
        blit(m_uiState, ui::SRCINVERT);
        for (std::uint32_t h = 0; h < m_uiOverlayCount; ++h) {
            if (!IsOverlayOn(h)) continue;
            // With a shape frame in column 3, overlay 0 is column 4.
            const std::uint32_t column = shapeColumn + h + 1;
            // SRCERASE keeps the source where the destination is 0. The first pass makes the
            // overlay's pixels 0 and inverts the rest; the second puts the colour into those
            // pixels and inverts the rest back. Outside the overlay 0x40 becomes 0xBF and then
            // 0x40 again.
            look.SetTextColor(0);
            look.SetBkColor(kWhite);
            blit(column, ui::SRCERASE);
            look.SetTextColor(GetOverlayColour(h));
            blit(column, ui::SRCERASE);
        }
    }
    if (m_pLook && m_pLook->picture) dc->BitBlt(m_x, m_y, cx, cy, *m_pLook->picture, 0, 0, ui::SRCCOPY);
    dc->RestoreDC(-1);
}

void CMCCtrlBitmap::DrawShape(ui::DC* dc) {
    const ui::Bitmap* bitmap = LookUpBitmap();
    if (!bitmap || !dc) return;
    dc->SaveDC();
    dc->SetTextColor(GetColour());
    // Goes straight to the target without the composed picture. The size is not filled in here, so
    // a widget still at 0 x 0 copies nothing.
    BlitFrame(*dc, *bitmap, FrameSizeOf(*bitmap), m_bHasShapeFrame ? m_uiFrameCount : m_uiState, ui::SRCCOPY);
    dc->RestoreDC(-1);
}

void CMCCtrlBitmap::PlaceCopy(CMCCtrlBitmap* copy, ui::Point point, char suffix) {
    // A copy can be selected only if its template is both selectable and visible.
    if (!(IsSelectable() && IsVisible())) copy->m_bSelectable = 0;
    copy->SetPosition(point.x, point.y);
    // A bitmap loaded from the resources records no dimension (0 x 0): the copy takes its
    // real size at its first Draw.
    copy->SetSize(0, 0);
    if (m_bKeyed) {
        copy->m_bKeyed = 1;
        copy->m_uiKey = KeyOfSuffix(suffix);
        // The copy goes in just before the template, at the end of the ring, so a search from the
        // template meets the copies in the order they were placed. The old m_pPrev is needed twice
        // before it is overwritten.
        copy->m_pNext = this;
        copy->m_pPrev = m_pPrev;
        m_pPrev->m_pNext = copy;
        m_pPrev = copy;
    }
    if (!m_SuffixChars.empty()) {
        auto it = std::find(m_SuffixChars.begin(), m_SuffixChars.end(), suffix);
        // The position in the list is the state: with "abc", suffix 'c' gives state 2. A suffix
        // not in the list leaves the state alone.
        if (it != m_SuffixChars.end()) copy->SetState(static_cast<std::uint16_t>(it - m_SuffixChars.begin()));
    }
}

CMCControl* CMCCtrlBitmap::Clone(ui::Point point, char suffix) {
    auto* copy = new CMCCtrlBitmap(m_uiBitmapId, m_uiFrameCount, IsSelectable() && IsVisible(), m_uiMenuId, m_uiCursorId,
                                   m_bHasShapeFrame != 0, m_uiOverlayCount);
    PlaceCopy(copy, point, suffix);
    // The ring links the copy but does not own it; that falls to the caller.
    return copy;
}
