// Fuzz target over the unit event log's file reader: any bytes as a .LOG file, read through the
// iterator with a maximum and order taken from the first byte, and every record read written
// back and read again unchanged; the same bytes as the older UTF-16 text log of the message log,
// whose reading hands over at least its last entry; the same bytes as the body of the log view's
// settings section (version from the first byte), written back and read again unchanged; and the
// event-number text made from them, turned into an expression, compiled and matched as the view does.

#include "logging/instlog/CInstLogConfig.h"
#include "logging/instlog/CInstLogFile.h"
#include "logging/TextLogImport.h"
#include "logging/instlog/InstLogViewSettings.h"

#include <cstdint>
#include <algorithm>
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

    SInstLogViewSettings settings;
    std::istringstream section{std::string(bytes)};
    const auto version = static_cast<std::uint8_t>(1 + data[0] % 4);
    if (settings.ReadBody(section, version)) {
        if (settings.numberText.GetLength() > SInstLogViewSettings::kMaxNumberText) std::abort();
        std::ostringstream written;
        if (!settings.WriteBody(written)) std::abort();
        SInstLogViewSettings back;
        std::istringstream again(written.str());
        if (!back.ReadBody(again, SInstLogViewSettings::kVersion) || back.flags != settings.flags ||
            back.numberText != settings.numberText || back.destination.GetKind() != settings.destination.GetKind())
            std::abort();
    }
    // Typed texts are at most 128 characters: the matcher recurses per character.
    const std::string typed(bytes.substr(0, std::min<std::size_t>(bytes.size(), 128)));
    const CStr expression = BuildIdFilterExpression(CStr::FromUtf8(typed));
    if (!expression.IsEmpty()) {
        NInstLog::SEventFilter typedFilter;
        typedFilter.codes = {0};
        if (typedFilter.SetNumberExpression(expression).IsEmpty()) (void)typedFilter.Accepts(data[0], CTimeStamp());
    }
    return 0;
}
