// Fuzz target over the unit event log's file reader: any bytes as a .LOG file, read through the
// iterator with a maximum and order taken from the first byte, and every record read written
// back and read again unchanged; the same bytes as the older UTF-16 text log of the message log,
// whose reading hands over at least its last entry.

#include "logging/instlog/CInstLogConfig.h"
#include "logging/instlog/CInstLogFile.h"
#include "logging/TextLogImport.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const auto config = std::make_shared<CInstLogConfig>(nullptr);
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    NInstLog::SEventFilter filter;
    filter.codes = {0, 1, 2, 3, 4, 5, 7};
    filter.newestFirst = data[0] & 1;
    const int maximum = data[0] >> 1;
    CFileIterator it(config, bytes, maximum, filter);
    std::size_t seen = 0;
    for (; !it.IsEnd(); it.Next()) ++seen;
    if (maximum > 0 && seen > static_cast<std::size_t>(maximum)) std::abort();

    std::vector<NInstLog::SStoredRecord> first;
    NInstLog::ReadRecords(bytes, [&](NInstLog::SStoredRecord&& r) { first.push_back(std::move(r)); });
    std::ostringstream out;
    for (const auto& r : first) NInstLog::WriteRecord(out, r.typeCode, r.text, r.time);
    std::vector<NInstLog::SStoredRecord> again;
    if (!NInstLog::ReadRecords(out.str(), [&](NInstLog::SStoredRecord&& r) { again.push_back(std::move(r)); }))
        std::abort();
    if (again.size() != first.size()) std::abort();
    for (std::size_t i = 0; i < first.size(); ++i) {
        if (again[i].typeCode != first[i].typeCode || again[i].text != first[i].text ||
            !(again[i].time == first[i].time))
            std::abort();
    }

    std::size_t entries = 0, characters = 0;
    ReadTextLog(bytes, [&](const CStr& text, const CTimeStamp*) {
        ++entries;
        characters += static_cast<std::size_t>(text.GetLength());
    });
    // Every character comes from the input, each line adding at most one line feed.
    if (entries == 0 || characters > bytes.size()) std::abort();
    return 0;
}
