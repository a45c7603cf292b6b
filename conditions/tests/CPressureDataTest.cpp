/*
 * Checks how a single pressure row is stored and how its report selection behaves. Rows are
 * written to or read from string streams, and hand-built bytes stand for the older record forms.
 * Reading has to consume exactly one record, since rows follow each other without separators.
 * Report selection exists twice: as ids, which are stored, and as a bit mask over the positions of
 * a report list. RebuildMask must turn ids into bits before bits are changed, and StoreMaskAsIds
 * turns them back.
 */
#include "conditions/CPressureData.h"

#include "conditions/tests/ConditionsBytes.h"
#include "conditions/tests/PointReports.h"
#include "foundation/tests/TestBytes.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <sstream>
#include <vector>

namespace {

// Reads one row from the bytes and returns it even when the read fails, so that tests can inspect
// what a failed read leaves. The two pointers are optional.
CPressureData ReadRow(const std::string& bytes, bool* ok = nullptr, std::streamoff* consumed = nullptr) {
    CPressureData row;
    std::istringstream in(bytes);
    const bool read = row.Read(in);
    if (ok) *ok = read;
    if (consumed) {
        // tellg gives -1 on a stream in a failed state, so the flags are cleared before the
        // position is taken.
        in.clear();
        *consumed = in.tellg();
    }
    return row;
}

// Only the first ReportIdCount entries count; slots behind them may still hold old ids.
std::vector<std::uint16_t> Ids(const CPressureData& row) {
    return {row.ReportIds.begin(), row.ReportIds.begin() + row.ReportIdCount};
}

// Fixes the current record form byte by byte, then reads it back. The constructor's third value,
// 3.0, goes to a working column and so appears nowhere in the bytes.
TEST(CPressureData, VersionFiveRecordByteForByte) {
    CPressureData row(100.0, 0.25, 3.0, 4.5, 7);
    row.SetReportId(102, true);
    row.SetReportId(103, true);
    row.SetReportId(105, true);
    row.Selected = 1;
    row.StartPressure = 0.05;
    row.PressureIncrement.Set(0.01);
    row.DoseIncrement.Set(2.0);
    row.EquilibrationInterval.Set(10);
    std::ostringstream out;
    ASSERT_TRUE(row.Write(out));
    const std::string golden = Bytes({0xE0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x7F, 0x05, 0x00}) +
                               F64(100.0) + F64(0.25) + F64(4.5) + Bytes({0x07, 0x00, 0x03, 0x00}) +
                               Bytes({102, 0, 103, 0, 105, 0}) + Bytes({0x01}) + F64(0.05) + F64(0.01) + F64(2.0) +
                               Bytes({0x0A, 0x00});
    // 11 bytes of header, 24 for three columns, 4 for minutes and id count, 6 for three ids, 1 for
    // the selected byte, 24 for three pressures and doses, 2 for the interval: 72. Each further id
    // would add 2.
    EXPECT_EQ(out.str().size(), 72u);
    EXPECT_EQ(out.str(), golden);

    bool ok = false;
    const CPressureData back = ReadRow(golden, &ok);
    ASSERT_TRUE(ok);
    EXPECT_EQ(back.Values.Columns[0], 100.0);
    EXPECT_EQ(back.Values.Columns[1], 0.25);
    EXPECT_EQ(back.Values.Columns[2], 4.5);
    EXPECT_EQ(back.Values.Columns[3], 0.0);  // working columns are not stored
    EXPECT_EQ(back.Values.Columns[4], 0.0);
    EXPECT_EQ(back.ElapsedMinutes, 7);
    EXPECT_EQ(Ids(back), (std::vector<std::uint16_t>{102, 103, 105}));
    EXPECT_EQ(back.Selected, 1);
    EXPECT_EQ(back.StartPressure, 0.05);
    EXPECT_EQ(back.PressureIncrement.Get(), 0.01);
    EXPECT_EQ(back.DoseIncrement.Get(), 2.0);
    EXPECT_EQ(back.EquilibrationInterval.Get(), 10);
    // Reading fills the ids only. The mask stays 0 until RebuildMask is given a report list.
    EXPECT_EQ(back.AssignedMask, 0u);
}

// Each older form must give the same columns, minutes and ids. Fields a form lacks keep their
// defaults: start 0, increment 0, interval 5. Only forms from version 5 on carry the start
// pressure, and a version above 5 is read as 5.
TEST(CPressureData, OlderFormsFromHandBuiltBytes) {
    const std::string columns = F64(50.0) + F64(0.1) + F64(2.0);
    const std::string typed = F64(0.02) + F64(3.0) + U16(20);
    struct Case {
        const char* name;
        std::string bytes;
        std::uint8_t selected;
        double start, increment;
        std::uint16_t interval;
    };
    const std::string tail = U16(2) + U16(102) + U16(103) + U8(1);
    const Case cases[] = {
        {"marker v4", U8(0xE0) + kMarker + U16(4) + columns + U16(9) + tail + typed, 1, 0.0, 0.02, 20},
        {"marker v3 skips a byte", U8(0xE0) + kMarker + U16(3) + columns + U16(9) + U8(0xAA) + tail + typed, 1, 0.0,
         0.02, 20},
        {"marker v2 has no typed values", U8(0xE0) + kMarker + U16(2) + columns + U16(9) + U8(0xAA) + tail, 1, 0.0,
         0.0, 5},
        {"marker v9 reads as v5", U8(0xE0) + kMarker + U16(9) + columns + U16(9) + tail + F64(0.3) + typed, 1, 0.3,
         0.02, 20},
        {"tagged v1", U8(0xE0) + U16(1) + columns + U16(9) + U8(0xAA) + tail, 1, 0.0, 0.0, 5},
        {"headerless", columns + U16(9) + U8(2) + U8(0xAA) + U16(102) + U16(103), 0, 0.0, 0.0, 5},
    };
    for (const auto& c : cases) {
        bool ok = false;
        std::streamoff consumed = 0;
        // The extra text behind the record shows that the reader stops at the record's end instead
        // of running on.
        const CPressureData row = ReadRow(c.bytes + "rest", &ok, &consumed);
        ASSERT_TRUE(ok) << c.name;
        EXPECT_EQ(consumed, static_cast<std::streamoff>(c.bytes.size())) << c.name;
        EXPECT_EQ(row.Values.Columns[0], 50.0) << c.name;
        EXPECT_EQ(row.Values.Columns[2], 2.0) << c.name;
        EXPECT_EQ(row.ElapsedMinutes, 9) << c.name;
        EXPECT_EQ(Ids(row), (std::vector<std::uint16_t>{102, 103})) << c.name;
        // The headerless form has no selected byte, so its row stays at 0 while the others read 1.
        EXPECT_EQ(row.Selected, c.selected) << c.name;
        EXPECT_EQ(row.StartPressure, c.start) << c.name;
        EXPECT_EQ(row.PressureIncrement.Get(), c.increment) << c.name;
        EXPECT_EQ(row.EquilibrationInterval.Get(), c.interval) << c.name;
    }
}

// A version-1 header is believed only if the value after it is plausible; otherwise the reader
// goes back and takes the same bytes as a headerless record.
TEST(CPressureData, ImplausibleVersionOneReadsHeaderless) {
    // E0 01 00 then 1e12: a version-1 header with an implausible first value.
    std::string bytes = U8(0xE0) + U16(1) + F64(1e12) + F64(0.0) + F64(0.0) + U16(0) + U8(0) + U8(0);
    // 24 bytes of columns, 2 of minutes, 1 of id count and 1 skipped make 28.
    bytes.resize(28);  // exactly one headerless record without ids
    bool ok = false;
    std::streamoff consumed = 0;
    const CPressureData row = ReadRow(bytes, &ok, &consumed);
    ASSERT_TRUE(ok);
    EXPECT_EQ(consumed, 28);
    // The first column must be the record's first eight bytes, header bytes included, which shows
    // that the reader went back to the very start.
    EXPECT_EQ(row.Values.Columns[0], std::bit_cast<double>(*reinterpret_cast<const std::uint64_t*>(bytes.data())));
    EXPECT_EQ(row.Selected, 0);

    // A NaN in a version-1 record is implausible too.
    const std::string nan = U8(0xE0) + U16(1) + F64(std::numeric_limits<double>::quiet_NaN()) + F64(0) + F64(0);
    CPressureData other;
    std::istringstream in(nan + std::string(40, '\0'));
    // The read succeeds and ends at 28, the headerless length, not where a version-1 record would
    // end.
    ASSERT_TRUE(other.Read(in));
    EXPECT_EQ(in.tellg(), 28);
}

// Any cut must fail and leave default values, even where columns had already been read before the
// bytes ran out.
TEST(CPressureData, ShortRecordsFailAndLeaveAnEmptyRow) {
    CPressureData full(100.0, 0.5, 1.0, 2.0, 3);
    full.SetReportId(104, true);
    std::ostringstream out;
    full.Write(out);
    const std::string bytes = out.str();
    // The cuts leave nothing, the first byte only, half of the version word, a part of the
    // columns, and all but the last byte of the interval.
    for (std::size_t n : {std::size_t{0}, std::size_t{1}, std::size_t{10}, std::size_t{30}, bytes.size() - 1}) {
        // Starts as true so that the check proves the read reported the failure.
        bool ok = true;
        const CPressureData row = ReadRow(bytes.substr(0, n), &ok);
        EXPECT_FALSE(ok) << n;
        EXPECT_EQ(row.Values.Columns[0], 0.0) << n;
        EXPECT_EQ(row.ReportIdCount, 0) << n;
        EXPECT_EQ(row.EquilibrationInterval.Get(), 5) << n;
    }
}

// A row keeps at most 31 ids, but the excess must still be read past. With 40 ids, nine are
// dropped; without skipping their 18 bytes, the selected byte and all that follows would be read
// from the wrong place.
TEST(CPressureData, MoreThanThirtyOneIdsKeepThirtyOneAndStayAligned) {
    std::string ids;
    for (unsigned i = 0; i < 40; ++i) ids += U16(100 + i);
    const std::string marker = U8(0xE0) + kMarker + U16(5) + F64(1) + F64(0.5) + F64(2) + U16(4) + U16(40) + ids +
                               U8(1) + F64(0.1) + F64(0.2) + F64(0.3) + U16(7);
    std::string headerlessIds;
    for (unsigned i = 0; i < 200; ++i) headerlessIds += U16(i);
    const std::string headerless = F64(1) + F64(0.5) + F64(2) + U16(4) + U8(200) + U8(0) + headerlessIds;
    for (const std::string& record : {marker, headerless}) {
        CPressureData first;
        CPressureData second;
        // Two equal records in a row: the second is right only if the first ended exactly at its
        // boundary.
        std::istringstream in(record + record);
        ASSERT_TRUE(first.Read(in));
        ASSERT_TRUE(second.Read(in));
        EXPECT_EQ(first.ReportIdCount, 31);
        EXPECT_EQ(second.ReportIdCount, 31);
        EXPECT_EQ(second.Values.Columns[1], 0.5);
        EXPECT_EQ(in.peek(), std::char_traits<char>::eof());
    }
    // Too few bytes for the excess fails the record.
    CPressureData row;
    // 39 bytes come before the ids, and 35 of the 40 ids follow. The 31 that are kept are all
    // there, yet the record fails.
    std::istringstream shortIn(marker.substr(0, 39 + 2 * 35));
    EXPECT_FALSE(row.Read(shortIn));
}

// The first constructor value goes to slots 0 and 3, the third to slot 4 and the fourth to slot 2.
TEST(CPressureData, ColumnsSelectionAndReportIds) {
    CPressureData row(1, 2, 3, 4, 5);
    EXPECT_EQ(row.Values.Columns[3], 1.0);
    EXPECT_EQ(row.Values.Columns[4], 3.0);
    EXPECT_EQ(row.Values.Columns[2], 4.0);
    row.Values.Columns[10] = 42.0;
    // An index above 10 is read as slot 10, so even the largest number stays inside the columns.
    for (std::uint32_t n : {11u, 200u, std::numeric_limits<std::uint32_t>::max()}) EXPECT_EQ(row.GetPointValue(n), 42.0);
    EXPECT_EQ(row.GetPointValue(4), 3.0);

    // Setting all fills the whole 32-bit mask, but only positions 0 to 30 count as reports: 31
    // reads as false and cannot be set alone.
    row.SetAllAssigned(true);
    EXPECT_EQ(row.AssignedMask, 0xFFFFFFFFu);
    EXPECT_TRUE(row.IsAssigned(30));
    EXPECT_FALSE(row.IsAssigned(31));
    row.SetAllAssigned(false);
    row.SetAssigned(31, true);
    EXPECT_EQ(row.AssignedMask, 0u);
    row.SetAssigned(3, true);
    // IsCurrentAssigned tests the bit whose position is CurrentReport, here 3.
    row.CurrentReport = 3;
    EXPECT_TRUE(row.IsCurrentAssigned());

    CPressureData ids;
    for (std::uint16_t id : {102, 103, 105}) ids.SetReportId(id, true);
    // Removing 103 moves 105 down into its slot and lowers the count to 2.
    ids.SetReportId(103, false);
    EXPECT_EQ(Ids(ids), (std::vector<std::uint16_t>{102, 105}));
    EXPECT_EQ(ids.ReportIds[2], 105);  // the freed slot keeps its old value
    ids.SetReportId(103, true);
    // The second call with the same id adds nothing, as an id is stored once.
    ids.SetReportId(103, true);
    EXPECT_EQ(Ids(ids), (std::vector<std::uint16_t>{102, 105, 103}));
    // Three ids are present, so 28 of these 40 fit and the rest are ignored.
    for (std::uint16_t id = 0; id < 40; ++id) ids.SetReportId(200 + id, true);
    EXPECT_EQ(ids.ReportIdCount, 31);
}

// CurrentReport and AssignmentFlag belong to the row object and not to its data. A copied row
// starts with 0 and 1, while Assign and Reset leave the target's own bytes alone.
TEST(CPressureData, CopyResetsTheSelectionBytesAssignmentKeepsThem) {
    CPressureData source(10, 0.1);
    source.CurrentReport = 7;
    source.AssignmentFlag = 0;
    const CPressureData copy(source);
    EXPECT_EQ(copy.CurrentReport, 0);
    EXPECT_EQ(copy.AssignmentFlag, 1);
    EXPECT_EQ(copy.Values.Columns[0], 10.0);

    CPressureData target;
    target.CurrentReport = 3;
    target.Assign(source);
    EXPECT_EQ(target.CurrentReport, 3);
    EXPECT_EQ(target.AssignmentFlag, 1);
    EXPECT_EQ(target.Values.Columns[1], 0.1);

    target.Reset();
    EXPECT_EQ(target.CurrentReport, 3);
    EXPECT_EQ(target.EquilibrationInterval.Get(), 5);
    // Compares addresses: after Reset the increment must use the very descriptor object of
    // DPressureRel.
    EXPECT_EQ(&target.PressureIncrement.GetDesc(), &DPressureRel::Descriptor());
}

// List positions are 0 for 103, 1 for 105 and 2 for 121. The ids 121 and 103 give bits 2 and 0,
// while 102 is not in the list and gets no bit.
TEST(CPressureData, MaskFollowsTheListAndForeignIdsStay) {
    const PointReportList list{{103, true}, {105, true}, {121, true}};
    CPressureData row;
    for (std::uint16_t id : {121, 102, 103}) row.SetReportId(id, true);
    row.RebuildMask(list);
    EXPECT_EQ(row.AssignedMask, 0b101u);
    row.SetAssigned(2, false);
    row.SetAssigned(1, true);
    // 121 is dropped as its bit was cleared, 105 is appended for its new bit, and 102 stays
    // because the list cannot speak for it.
    row.StoreMaskAsIds(list);
    EXPECT_EQ(Ids(row), (std::vector<std::uint16_t>{102, 103, 105}));
}

} // namespace
