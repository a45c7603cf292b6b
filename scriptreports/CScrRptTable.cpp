/*
 * Prints the recorded points of a run as a report table, and stores and describes the settings of
 * that table. Build first asks ListColumns which configured columns the data can supply, then sets
 * their titles and lets Fill write one row per record in the chosen window. If no column is left,
 * a line of error text takes the table's place. ReadBody accepts six stored versions, while
 * WriteBody writes only the newest layout. DescribeSettings works from the settings alone and
 * needs no data.
 */
#include "scriptreports/CScrRptTable.h"

#include "foundation/BinaryStream.h"
#include "foundation/CTableCellText.h"
#include "foundation/MessageFormat.h"
#include "report/model/CColumnTable.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/ScheduleStatistics.h"
#include "resources/ids/Schedule.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "scriptreports/ScrStatLimitsImpl.h"

#include <boost/format.hpp>

#include <cstdio>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

using namespace scrstat;

namespace {
constexpr std::int32_t kTableItemLeft = 75, kTableItemRight = 775;

// A name id of 0 means that the parameter has no name, which gives an empty text.
CStr TableParameterName(int kind, std::uint16_t parameter) {
    const std::uint16_t id = GetScriptStepRegistry(kind).GetParameterDesc(parameter).name;
    return id != 0 ? CStr(id) : CStr();
}
} // namespace

namespace {
// "h:mm:ss.cc" written digit by digit at the end of `buffer`: a table formats one per record.
std::u16string_view WriteScrRecordTime(std::uint32_t t, char16_t (&buffer)[24]) {
    // Filled from the back, so no length is needed beforehand. The largest 32-bit time has 1193
    // hours and takes 13 characters, well within the 24. The returned view points into the
    // caller's buffer and holds only until that is written again.
    char16_t* end = buffer + sizeof buffer / sizeof buffer[0];
    char16_t* p = end;
    auto two = [&p](std::uint32_t v) {
        *--p = static_cast<char16_t>(u'0' + v % 10);
        *--p = static_cast<char16_t>(u'0' + v / 10);
    };
    // The time is in milliseconds and is cut, not rounded, to hundredths: 3723456 gives 45 here,
    // then 03, 02 and 1, which reads "1:02:03.45".
    two((t / 10u) % 100u);
    *--p = u'.';
    two((t / 1000u) % 60u);
    *--p = u':';
    two((t / 60000u) % 60u);
    *--p = u':';
    std::uint32_t hours = t / 3600000u;
    // The loop runs at least once, so a time under an hour still shows its "0".
    do {
        *--p = static_cast<char16_t>(u'0' + hours % 10);
        hours /= 10;
    } while (hours != 0);
    return {p, static_cast<std::size_t>(end - p)};
}
} // namespace

CStr FormatScrRecordTime(std::uint32_t t) {
    char16_t buffer[24];
    return CStr(WriteScrRecordTime(t, buffer));
}

CScrRptTable::CScrRptTable(int kind) : CScrShowIfBase(kind), scriptKind(kind) { Reset(); }

// The first column shows elapsed time and column c the parameter c - 1, so column 3 shows
// parameter 2. The time column carries 0xFFFF in place of a parameter. The limits of 0 and 10000
// minutes are set, but their flags are off.
void CScrRptTable::Reset() {
    m_showIf.Reset();
    name = CStr(res::IDS_TABLE_NAME);
    stride = 1;
    useStart = useEnd = 0;
    startMinutes = 0;
    endMinutes = 10000.0;
    windowMode = 1;
    firstN = lastN = 2000;
    timeOrigin = 1;
    for (int c = 0; c < kColumns; ++c) {
        const auto k = static_cast<std::size_t>(c);
        columnKind[k] = c == 0 ? kElapsedTime : kParameter;
        columnParameter[k] = c == 0 ? 0xFFFF : static_cast<std::uint16_t>(c - 1);
    }
}

bool CScrRptTable::ReadBody(std::istream& in) {
    const std::uint8_t version = GetStoredVersion();
    if (version < 1 || version > 6) return false;
    // Starts from the defaults, so that whatever an older version did not store has a defined
    // value.
    Reset();
    if (version >= 5) {
        if (!m_showIf.ReadFromStream(in)) return false;
    } else if (version == 4) {
        // Version 4 stored the show condition as a single number, which is converted here.
        // Versions 1 to 3 had none and keep the reset condition.
        std::int32_t legacy = 0;
        if (!ReadLE(in, legacy)) return false;
        m_showIf.SetFromLegacyNumber(legacy);
    }
    if (!ReadLE(in, stride) || !ReadLE(in, useStart) || !ReadLE(in, startMinutes) || !ReadLE(in, useEnd) ||
        !ReadLE(in, endMinutes) || !ReadLE(in, windowMode))
        return false;
    if (version >= 6) {
        if (!ReadLE(in, firstN) || !ReadLE(in, lastN)) return false;
    } else {
        // Older versions stored these counts in 16 bits. They are read through 16-bit variables,
        // since reading wider ones would take in bytes of the fields that follow and shift
        // everything after them.
        std::uint16_t first = 0, last = 0;
        if (!ReadLE(in, first) || !ReadLE(in, last)) return false;
        firstN = first;
        lastN = last;
    }
    if (!ReadArray(in, columnKind) || !ReadArray(in, columnParameter)) return false;
    // Versions 1 and 2 hold the name as narrow text governed by kOldNameBytes; later ones use
    // CStr's own format.
    if (version <= 2) name.ReadNarrowText(in, kOldNameBytes);
    else name.Read(in);
    // Version 1 has no time origin and means 0, not the 1 that Reset gives a new table, so the
    // default must be overridden before the optional read.
    timeOrigin = 0;
    if (version >= 2 && !ReadLE(in, timeOrigin)) return false;
    return in.good();
}

// Must keep the order in which ReadBody takes the fields of version 6; a new field needs a new
// version there.
bool CScrRptTable::WriteBody(std::ostream& out) const {
    m_showIf.WriteToStream(out);
    WriteLE(out, stride);
    WriteLE(out, useStart);
    WriteLE(out, startMinutes);
    WriteLE(out, useEnd);
    WriteLE(out, endMinutes);
    WriteLE(out, windowMode);
    WriteLE(out, firstN);
    WriteLE(out, lastN);
    WriteArray(out, columnKind);
    WriteArray(out, columnParameter);
    name.Write(out);
    WriteLE(out, timeOrigin);
    return out.good();
}

// Without data the condition gets no step map and decides by itself.
bool CScrRptTable::IsShown(const CScrCollectedData* data) const {
    return m_showIf.Evaluate(data ? &data->GetStepMap() : nullptr);
}

// Columns set to none, or of an unknown kind, are dropped, and without a data set only the time
// columns remain. Each entry keeps its configured index, as its place in the list may differ. A
// table without points has no record width to check, so its parameter columns stay and the report
// shows titles over an empty table.
std::vector<CScrRptTable::SListedColumn> CScrRptTable::ListColumns(const SScrDataSet* dataSet, const CScrCollTableData* table) const {
    std::vector<SListedColumn> columns;
    for (int c = 0; c < kColumns; ++c) {
        const auto k = static_cast<std::size_t>(c);
        SListedColumn column{c, columnKind[k], columnParameter[k], 0};
        if (column.kind == kRecordTime || column.kind == kElapsedTime) {
            columns.push_back(column);
        } else if (column.kind == kParameter && dataSet) {
            column.recordColumn = GetParameterColumn(column.parameter, dataSet);
            // An absent parameter shows as a column number outside the set's range, so this one
            // test covers it.
            if (column.recordColumn >= dataSet->GetParameterCount()) continue;
            // A column the records are too narrow for is as absent as one the set does not name.
            if (table && table->GetTotalPoints() > 0 && column.recordColumn >= table->GetValueCount()) continue;
            columns.push_back(column);
        }
    }
    return columns;
}

CStr CScrRptTable::GetColumnTitle(const SListedColumn& column) const {
    CStr label, unit;
    if (column.kind == kParameter) {
        const SScrParameterRow& row = GetScriptStepRegistry(scriptKind).GetParameterDesc(column.parameter);
        label = row.name != 0 ? CStr(row.name) : CStr();
        unit = row.label != 0 ? CStr(row.label) : CStr();
    } else {
        label = CStr(column.kind == kRecordTime ? res::IDS_TABLE_RECORD_TIME : res::IDS_TABLE_ELAPSED_TIME);
        unit = CStr(res::IDS_TABLE_TIME_UNIT);
    }
    // A parameter without a unit has nothing to put in parentheses.
    if (unit.IsEmpty()) return label;
    // The space after \x0008 also ends the escape: a hex digit in that place would be read as part
    // of the character code.
    return CStr(boost::wformat(L"%s\x0008 (%s)") % label % unit);
}

SScrRecordWindowSettings CScrRptTable::GetWindowSettings() const {
    // The values are matched by position, so their order must follow the members of
    // SScrRecordWindowSettings.
    return {stride, useStart, useEnd, startMinutes, endMinutes, windowMode, firstN, lastN, timeOrigin};
}

void CScrRptTable::Fill(CColumnTable& target, const std::vector<SListedColumn>& columns, const CScrCollTableData* table) const {
    // Emptied before the early return, so that filling again without records leaves no old rows
    // behind.
    for (std::size_t i = 0; i < columns.size(); ++i) target.ClearColumn(static_cast<std::uint16_t>(i));
    const std::uint32_t count = table ? table->GetTotalPoints() : 0;
    if (count == 0) return;
    // Reading records loads their blocks: a cache of the table, not a change to it.
    auto& records = const_cast<CScrCollTableData&>(*table);
    // Elapsed times count from the table's very first record, even when the window starts later.
    const std::uint32_t t0 = records.GetPoint(0).Time();
    const SScrRecordWindow window =
        ComputeScrRecordWindow(GetWindowSettings(), count, t0, [&records](std::uint32_t t) { return records.FindPointAtTime(t); });
    // The cells are plain texts, packed per column: a listing of thousands of rows would
    // otherwise make and free a heap text per cell.
    constexpr std::size_t kTypicalCellChars = 10;  // "h:mm:ss.cc"
    // The row count is rounded up: start 10, end 21 and stride 5 give 10 / 5 + 1 = 3 rows, for
    // records 10, 15 and 20. The test keeps the unsigned subtraction from wrapping when the window
    // is empty.
    if (window.end > window.start) target.ReservePackedRows((window.end - window.start - 1) / window.stride + 1, kTypicalCellChars);
    // Both buffers are reused for every cell, so the target must have copied a text before the
    // next one is formatted.
    char16_t time[24];
    std::u16string value;
    // The counter has 64 bits so that adding the stride near the top of the 32-bit range cannot
    // wrap round and keep the loop going. The end itself is not printed.
    for (std::uint64_t r = window.start; r < window.end; r += window.stride) {
        const SScrPointView point = records.GetPoint(static_cast<std::uint32_t>(r));
        // Each branch adds exactly one cell, which keeps the columns equally long and the rows
        // aligned.
        for (std::size_t i = 0; i < columns.size(); ++i) {
            const SListedColumn& column = columns[i];
            const auto c = static_cast<std::uint16_t>(i);
            if (!point.IsValid()) {
                // A block that cannot be loaded leaves its rows blank rather than the columns ragged.
                target.AddColumnPackedText(c, {});
            } else if (column.kind == kRecordTime) {
                target.AddColumnPackedText(c, WriteScrRecordTime(point.Time(), time));
            } else if (column.kind == kElapsedTime) {
                target.AddColumnPackedText(c, WriteScrRecordTime(point.Time() - t0, time));
            } else if (column.recordColumn < point.valueCount) {
                FormatParameterValue(column.parameter, scriptKind, point.Value(column.recordColumn), value);
                target.AddColumnPackedText(c, value);
            } else {
                target.AddColumnPackedText(c, {});
            }
        }
    }
}

// Answers the item that the next one is to follow. If not even the error text can be added, that
// is still the previous item.
CReportDataItemBase* CScrRptTable::Build(CReportPageData& page, CReportModel&, CReportDataItemBase* previous,
                                         const SScrDataSet* dataSet, const CScrCollTableData* table,
                                         const std::shared_ptr<CSampleLog>&, const CStr&) {
    const std::vector<SListedColumn> columns = ListColumns(dataSet, table);
    if (columns.empty()) {
        CReportTextData* text = page.AddTextItem();
        if (!text) return previous;
        text->SetText(CTableCellText(CStr(boost::wformat(L"%s : %s") % CStr(res::IDS_TABLE_ERROR_WORD) % CStr(res::IDS_STAT_NO_PARAMETER)), {}));
        return text;
    }
    CColumnTable target(&page, CTableCellText(name, {}), static_cast<std::uint16_t>(columns.size()), kTableItemLeft, kTableItemRight);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        target.SetColumnTitle(static_cast<std::uint16_t>(i), GetColumnTitle(columns[i]));
        if (auto info = target.GetColumn(static_cast<std::uint16_t>(i))) info->alignment = COLUMN_ALIGN_RIGHT;
    }
    CReportTableData* item = target.GetItem(previous);
    Fill(target, columns, table);
    return item;
}

CReportDataItemBase* CScrRptTable::DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table(&page, CTableCellText(CStr(res::IDS_TABLE_SETTINGS_TITLE), {}), kTableItemLeft, kTableItemRight);
    table.SetLabelFraction(0.5);
    table.AddRowById(res::IDS_SCR_RPT_NAME_LABEL, name);
    AddShowIfRows(m_showIf, table);
    // Lists all configured columns, including those that ListColumns would drop for a given run.
    // The number in the label is the index, counted from 0.
    for (int c = 0; c < kColumns; ++c) {
        const auto k = static_cast<std::size_t>(c);
        const CStr label(FormatFromResource(res::IDS_TABLE_COLUMN_N) % c);
        switch (columnKind[k]) {
        case kNone: table.AddRow(label, CStr(res::IDS_TABLE_COLUMN_NONE)); break;
        case kRecordTime: table.AddRow(label, CStr(res::IDS_TABLE_COLUMN_TIME)); break;
        case kParameter: table.AddRow(label, TableParameterName(scriptKind, columnParameter[k])); break;
        case kElapsedTime: table.AddRow(label, CStr(res::IDS_STAT_ELAPSED_TIME)); break;
        // An unknown kind still takes up a row, a blank one, so there is one row per column.
        default: table.AddRow(CStr(), CStr()); break;
        }
    }
    return table.GetItem(previous);
}
