/*
 * Draws a picture, either a metafile or a bitmap, stretched over an item's window or its printed
 * slice, and lets the user replace it. Painting and printing both end in DrawImage, which takes
 * one use of the process-wide cache at the first metafile draw and keeps it for later ones. An
 * item update, a newly picked file and the destructor give that use back. After an update or a
 * pick, the next draw goes by whatever path the item then has.
 */
#include "reportwindows/CReportImageWin.h"

#include "app/fileselector/CFileSelector.h"
#include "platform/ui/Application.h"
#include "platform/ui/DC.h"
#include "platform/ui/EnhMetaFile.h"
#include "platform/ui/Messages.h"
#include "report/model/CReportImageData.h"
#include "reportwindows/ItemWindowDrawing.h"

#include <algorithm>

namespace {
constexpr unsigned kImageVK_F10 = 0x79;
} // namespace

CEnhMetaFileCache& CEnhMetaFileCache::Instance() {
    static CEnhMetaFileCache cache;
    return cache;
}

// A file that would not open still gets an entry with count 1, so later windows on that path only
// raise the count, and the open is not tried again until the entry has gone.
void CEnhMetaFileCache::Acquire(const CStr& path) {
    for (SEntry& entry : m_entries) {
        if (entry.path == path) {
            ++entry.count;
            return;
        }
    }
    m_entries.push_back({path, 1, ui::EnhMetaFile::Open(path.ToUtf8())});
}

// The pointer stays good while the caller holds a use: the entry owns the metafile through a
// unique_ptr, so growth of the vector moves the entry but not the metafile.
const ui::EnhMetaFile* CEnhMetaFileCache::Find(const CStr& path) const {
    for (const SEntry& entry : m_entries)
        if (entry.path == path) return entry.metafile.get();
    return nullptr;
}

void CEnhMetaFileCache::Release(const CStr& path) {
    auto found = std::find_if(m_entries.begin(), m_entries.end(), [&](const SEntry& e) { return e.path == path; });
    if (found == m_entries.end()) return;
    // With two windows on one path the count goes 2, 1, 0, and the entry goes with the second
    // release.
    if (--found->count == 0) m_entries.erase(found);
}

int CEnhMetaFileCache::GetCount(const CStr& path) const {
    for (const SEntry& entry : m_entries)
        if (entry.path == path) return entry.count;
    return 0;
}

CReportImageWin::~CReportImageWin() {
    ReleaseMetafile();
    DestroyWindow();
}

// Releases by the stored path, since the item may already name another file: ChoosePicture loads
// the new one before it calls this. The flag keeps a window from giving back the same use twice.
void CReportImageWin::ReleaseMetafile() {
    if (!m_metafileAcquired) return;
    CEnhMetaFileCache::Instance().Release(m_metafilePath);
    m_metafileAcquired = false;
}

void CReportImageWin::OnItemUpdate(int code) {
    DispatchItemUpdate(code);
    // The next paint takes the item's current file.
    ReleaseMetafile();
}

// An item of another kind, or null, leaves m_image null, and then DrawImage and ChoosePicture do
// nothing.
void CReportImageWin::AttachItem(CReportDataItemBase* item) {
    CReportDataItemViewBase::AttachItem(item);
    m_image = dynamic_cast<CReportImageData*>(item);
}

bool CReportImageWin::CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) {
    return CreateItemWindowWithStyle(item, parent, ui::WS_CLIPCHILDREN | ui::WS_BORDER | ui::WS_TABSTOP);
}

void CReportImageWin::DrawImage(ui::DC& dc, int left, int top, int right, int bottom) {
    if (!m_image || !GetItem()) return;
    if (m_image->IsMetafile()) {
        // One use per window, however often it draws. The flag stays set even when the file could
        // not be opened; Find then gives null and nothing is drawn.
        if (!m_metafileAcquired) {
            m_metafilePath = m_image->GetPath();
            m_metafileAcquired = true;
            CEnhMetaFileCache::Instance().Acquire(m_metafilePath);
        }
        if (const ui::EnhMetaFile* metafile = CEnhMetaFileCache::Instance().Find(m_metafilePath))
            metafile->Play(dc, {left, top, right, bottom});
        return;
    }
    if (m_image->GetKind() != IMAGE_BITMAP) return;
    const std::uint8_t* info = m_image->GetBitmapInfo();
    const std::uint8_t* bits = m_image->GetBitmapBits();
    if (!info || !bits) return;
    // Reads a little-endian value byte by byte, so the header needs no alignment: 0x40 0x01 0x00
    // 0x00 gives 64 + 256 = 320.
    auto i32 = [](const std::uint8_t* p) {
        return static_cast<std::int32_t>(static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
                                         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24);
    };
    // In a BITMAPINFOHEADER the width is at offset 4 and the height at 8. A negative height marks
    // rows stored from the top down, so its absolute value is the row count.
    const int width = i32(info + 4), height = std::abs(i32(info + 8));
    dc.StretchDIBits(left, top, right - left, bottom - top, 0, 0, width, height, bits, info);
}

ui::Rect CReportImageWin::PrintPage(ui::DC& dc, int page, const ui::Rect&) {
    if (!HasSliceOnPage(page)) return {};
    const ui::Rect slice = GetSliceRect(page);
    DrawImage(dc, slice.left, slice.top, slice.right, slice.bottom);
    return GetItemRectDevice(dc);
}

void CReportImageWin::ChoosePicture() {
    if (!m_image) return;
    const CFileSpec picked = BrowseForPictureFile();
    // An empty path means that nothing was picked, and the current picture stays.
    if (picked.GetFullPath().IsEmpty()) return;
    m_image->LoadFromFile(picked.GetFullPath());
    ReleaseMetafile();
    Invalidate(true);
    TakeFocus();
}

void CReportImageWin::OnPaint(ui::DC& dc) { DrawImage(dc, 0, 0, m_client.width, m_client.height); }

ui::LResult CReportImageWin::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    switch (msg) {
    case ui::WM_SIZE: {
        const ui::LResult r = CReportItemWnd::WindowProc(msg, wParam, lParam);
        // The picture is stretched to the client area, so a new size changes every pixel and the
        // whole window has to be repainted.
        if (m_client.Take(lParam)) {
            Invalidate(true);
        }
        return r;
    }
    case ui::WM_RBUTTONUP:
        // Any picture may be replaced, whether its item is selectable or not.
        ChoosePicture();
        return CReportItemWnd::WindowProc(msg, wParam, lParam);
    case ui::WM_KEYDOWN:
        if (wParam == kImageVK_F10 && ui::GetKeyState(ui::VK_SHIFT) < 0) ChoosePicture();
        return CReportItemWnd::WindowProc(msg, wParam, lParam);
    case ui::WM_MOUSEMOVE: {
        const ui::HWND focus = ui::GetFocus();
        if (focus != 0 && (focus == GetHandle() || ui::IsChild(GetHandle(), focus))) ui::SetCursor(ui::kArrowCursor);
        return CReportItemWnd::WindowProc(msg, wParam, lParam);
    }
    default: return CReportItemWnd::WindowProc(msg, wParam, lParam);
    }
}
