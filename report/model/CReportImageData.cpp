/*
 * Sorts a picture file into bitmap or metafile by its first bytes and hands out a bitmap's header
 * and pixels from a shared cache. Loading only records path and kind; the cache entry is taken on
 * the first request for bitmap data and given back on the next load or on destruction.
 */
#include "report/model/CReportImageData.h"

#include "platform/sys/PathMapping.h"
#include "report/model/BitmapCache.h"

#include <fstream>

CReportImageData::CReportImageData() = default;

CReportImageData::~CReportImageData() {
    ReleaseCache();
}

bool CReportImageData::LoadFromFile(const CStr& path) {
    // Must run before path and kind change: the release tests the old kind and names the entry by
    // the old path.
    ReleaseCache();
    m_path = path;
    m_kind = IMAGE_NONE;
    std::ifstream in(sys::ResolvePath(path.ToUtf8()), std::ios::binary);
    if (!in) return false;
    char head[14] = {};
    in.read(head, sizeof head);
    m_kind = in.gcount() >= 2 && head[0] == 'B' && head[1] == 'M' ? IMAGE_BITMAP : IMAGE_METAFILE;
    return true;
}

bool CReportImageData::UseCache() {
    if (m_kind != IMAGE_BITMAP) return false;
    if (m_cached == 0 && AcquireBitmap(m_path)) m_cached = 1;
    return m_cached != 0;
}

void CReportImageData::ReleaseCache() {
    if (m_cached != 0 && m_kind == IMAGE_BITMAP) ReleaseBitmap(m_path);
    m_cached = 0;
}

const std::uint8_t* CReportImageData::GetBitmapInfo() {
    return UseCache() ? GetCachedBitmapHeader(m_path) : nullptr;
}

const std::uint8_t* CReportImageData::GetBitmapBits() {
    return UseCache() ? GetCachedBitmapBits(m_path) : nullptr;
}
