#pragma once
// A picture on a report page (in practice the logo of a page header): a bitmap file, read once
// into the process-wide cache however many headers show it, or an enhanced metafile that the
// image window plays from its path.

#include "foundation/CStr.h"
#include "report/model/CReportDataItemBase.h"

#include <cstdint>

enum EImageKind : std::int32_t {
    IMAGE_NONE = 0,
    IMAGE_BITMAP = 2,
    IMAGE_METAFILE = 3,
};

class CReportImageData : public CReportDataItemBase {
public:
    CReportImageData();
    ~CReportImageData() override;

    // Whether the file could be opened; its first two bytes "BM" make it a bitmap, anything
    // else readable a metafile. Gives back this item's use of the previous bitmap. No notice.
    bool LoadFromFile(const CStr& path);

    std::int32_t GetKind() const { return m_kind; }
    bool IsBitmap() const { return m_kind == 1 || m_kind == IMAGE_BITMAP; }
    bool IsMetafile() const { return m_kind == IMAGE_METAFILE; }
    // The bitmap header (a BITMAPINFO) and the pixels of the cached file, taking this item's use
    // of the cache entry on first call; null for other kinds and for a file that cannot be read
    // or does not hold a sound bitmap (the item then draws nothing).
    const std::uint8_t* GetBitmapInfo();
    const std::uint8_t* GetBitmapBits();
    CStr GetPath() const { return m_path; }

private:
    bool UseCache();
    void ReleaseCache();

    std::int32_t m_kind = IMAGE_NONE;
    CStr m_path;
    std::uint8_t m_cached = 0;
};
