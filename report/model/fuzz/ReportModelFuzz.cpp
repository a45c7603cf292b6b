// Fuzzes the report model's readers of outside bytes. The first byte picks the reader:
//   0 the report style file (through the translated text mode, at a chunk size from byte 1)
//   1 the bitmap check of the image cache
//   2 a stored list of sub-reports
//   3 the legacy record of old report-type streams
//   4 a pressure-range record (a range that reads writes back as the current version)
// None may crash, read outside the bytes or allocate from a corrupt count.

#include "report/model/BitmapCache.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CCrLfStreamBuf.h"
#include "report/model/CPressureRange.h"
#include "report/model/ReportStyle.h"
#include "report/model/ReportTypeText.h"
#include "foundation/CDataArchive.h"

#include <cstdint>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    const std::uint8_t reader = data[0] % 5;
    const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
    switch (reader) {
    case 0: {
        std::stringbuf raw(bytes);
        CCrLfStreamBuf translated(raw, 1 + data[1] % 16);
        std::istream in(&translated);
        NRSDefaults::SReportStyleData style;
        CDataArchive archive(in);
        CDataContainer::Serialize(archive, style);
        break;
    }
    case 1: {
        SBitmapLayout layout;
        if (CheckBitmapFile(data + 2, size - 2, layout)) {
            // What the drawing code would touch must lie inside the bytes.
            volatile std::uint8_t touch = data[2 + layout.headerOffset] ^ data[2 + layout.bitsOffset - 1];
            (void)touch;
        }
        break;
    }
    case 2: {
        std::istringstream in(bytes);
        CBaseReportList list(static_cast<std::uint16_t>(data[1] % 8), true);
        if (list.ReadFromStream(in)) {
            std::ostringstream out;
            list.WriteToStream(out);
        }
        break;
    }
    case 3: {
        std::istringstream in(bytes);
        SkipLegacyReportRecord(in);
        break;
    }
    default: {
        std::istringstream in(bytes);
        CPressureRange range;
        if (range.ReadFromStream(in)) {
            std::ostringstream out;
            if (!range.WriteToStream(out) || out.str().size() != 19) __builtin_trap();
        } else if (range.GetLowerLimit() != 0.0 || range.GetUpperLimit() != 1.0 || range.GetMode() != 1) {
            __builtin_trap();  // a record that fails leaves the defaults
        }
        break;
    }
    }
    return 0;
}
