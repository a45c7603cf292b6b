#pragma once
// The window of an image item (the logo of a page header, mostly): a bitmap or an enhanced
// metafile stretched over the item's rectangle on screen and on paper. A right click (or
// Shift+F10) picks another picture. Metafiles are shared by every image window of the process
// through a counted cache.

#include "foundation/CStr.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/ItemWindowDrawing.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace ui {
class EnhMetaFile;
}
class CReportImageData;

// One metafile per path for the whole process, counted by the windows showing it.
class CEnhMetaFileCache {
public:
    static CEnhMetaFileCache& Instance();

    // One more use of the path's entry; a new entry opens the file (also when that fails: the
    // entry then holds no metafile).
    void Acquire(const CStr& path);
    // The path's metafile, null when there is no entry or the file could not be opened.
    const ui::EnhMetaFile* Find(const CStr& path) const;
    // One use less; the entry and its metafile go with the last.
    void Release(const CStr& path);
    // Uses of the path's entry, 0 when there is none.
    int GetCount(const CStr& path) const;

private:
    struct SEntry {
        CStr path;
        std::uint16_t count = 0;
        std::unique_ptr<ui::EnhMetaFile> metafile;
    };
    std::vector<SEntry> m_entries;
};

class CReportImageWin : public CReportItemWnd {
public:
    CReportImageWin() = default;
    ~CReportImageWin() override;

    void OnItemUpdate(int code) override;
    void AttachItem(CReportDataItemBase* item) override;
    bool CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) override;
    ui::Rect PrintPage(ui::DC& dc, int page, const ui::Rect& area) override;
    void WriteText(std::wostream&) override {}
    bool CanFocus() const override { return IsSelectableItem(); }

    void DrawImage(ui::DC& dc, int left, int top, int right, int bottom);
    // Lets the user pick another picture for the item.
    void ChoosePicture();
    bool HasAcquiredMetafile() const { return m_metafileAcquired; }

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

protected:
    void OnPaint(ui::DC& dc) override;

private:
    void ReleaseMetafile();

    CReportImageData* m_image = nullptr;
    bool m_metafileAcquired = false;
    CStr m_metafilePath;
    SItemClientSize m_client;
};
