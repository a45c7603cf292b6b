// The table item of data reports: its record window, its cells, its records of every version,
// the page it builds, its settings listing, its editor on real widgets and its live view.

#include "editor/tests/ContainerTestSupport.h"

#include "editor/fields/CUInt32EditField.h"
#include "foundation/BinaryStream.h"
#include "platform/ui/Messages.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "scriptreports/CScrRptTable.h"
#include "scriptreports/CScrRptTableView.h"
#include "scriptreports/ScrRecordWindow.h"

#include <gtest/gtest.h>

#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace tabletest {
namespace {

// Parameters 0 to 7 in %8.2f; parameter 2 has no name.
const SScrParameterRow kRows[] = {{8600, 10121, 8, 2, 0, {}}, {8601, 10074, 8, 2, 0, {}}, {0, 0, 8, 2, 0, {}},
                                  {8602, 0, 8, 2, 0, {}},     {8603, 0, 8, 2, 0, {}},     {8604, 0, 8, 2, 0, {}},
                                  {8605, 0, 8, 2, 0, {}},     {8606, 0, 8, 2, 0, {}}};

// Two items are compared through their stored bytes, so one check covers every field the stream
// carries.
std::string Stored(const CDataContainer& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

// A null table or a column out of range gives an empty list, so a failed build shows up as a
// mismatch against the expected cells and not as a crash. Code that indexes into the result has no
// such cover.
std::vector<std::u16string> Cells(const CReportTableData* table, std::size_t column) {
    std::vector<std::u16string> texts;
    if (!table || table->GetColumnCount() <= column) return texts;
    for (const CTableCellText& cell : table->GetColumn(column)->GetColumnDataSet()->GetCells()) texts.push_back(cell.GetText().Str());
    return texts;
}

// Builds a raw record as the table takes it: a 32-bit little-endian time in milliseconds, then the
// values as floats. The length handed to AddPoint is the number of values, not of bytes, and
// leaves out the time.
void Record(CScrCollTableData& table, std::uint32_t time, std::vector<float> values) {
    std::ostringstream out;
    WriteLE(out, time);
    for (float v : values) WriteLE(out, v);
    const std::string bytes = out.str();
    // ASSERT_TRUE needs a function returning void and leaves only this helper when it fails; the
    // calling test runs on.
    ASSERT_TRUE(table.AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<std::uint16_t>(values.size())));
}

// The records the table lists under the window, by brute force over every record.
std::vector<std::uint32_t> Listed(const SScrRecordWindowSettings& s, const std::vector<std::uint32_t>& times) {
    const auto count = static_cast<std::uint32_t>(times.size());
    // The lambda answers with the index of the first record at or after t, or count when there is
    // none. It relies on ascending times. An empty list passes 0 as the first time, since times[0]
    // does not exist there.
    const SScrRecordWindow w = ComputeScrRecordWindow(s, count, times.empty() ? 0 : times[0], [&](std::uint32_t t) {
        std::uint32_t i = 0;
        while (i < count && times[i] < t) ++i;
        return i;
    });
    std::vector<std::uint32_t> rows;
    // The window is half open: start 2, end 10, stride 3 lists 2, 5 and 8. A window with start
    // below end must come with a stride above 0, or the loop would not end. The 64-bit counter
    // cannot wrap when the stride carries it past the last 32-bit index.
    for (std::uint64_t r = w.start; r < w.end; r += w.stride) rows.push_back(static_cast<std::uint32_t>(r));
    return rows;
}

// Registry, data set list and items all use the number 1, so the parameter names registered in
// SetUp are the ones the items look up.
class TableItemTest : public ContainerWindowTest {
protected:
    void SetUp() override {
        ContainerWindowTest::SetUp();
        GetScriptStepRegistry(1).AddStepParameters(kRows);
        set = dataSets.Add(CStr(u"Set"));
        // Parameter i sits at position i of a record here, and parameter 7 is registered but not
        // in the set. Tests that need another order replace this list.
        set->parameters = {0, 1, 2, 3, 4, 5, 6};
    }
    // Declared ahead of the data sets, so it is constructed before them and destroyed after them.
    ScopedStepRegistries registries;
    SScrDataSetList dataSets{1};
    // Null until SetUp has added the set.
    SScrDataSet* set = nullptr;
};

// Picks the record times a reference row runs on: 5000 evenly spaced ones, 50 close to the 32-bit
// limit, or no records.
enum ETimes { kEven, kLate, kNone };
// One case: the settings going in, then the expected rows as a progression. First 2, count 3, step
// 5 stands for rows 2, 7 and 12; with count 0 nothing may be listed, and first and step do not
// matter.
struct SWindowReference {
    const char* what;
    ETimes times;
    std::uint16_t stride, useStart, useEnd;
    double start, end;
    std::uint16_t mode;
    std::uint32_t n;
    std::uint16_t origin;
    std::uint32_t first, count, step;
};
struct STimeCellReference {
    std::uint32_t ms;
    const char16_t* cell;
};
#include "scriptreports/tests/RecordWindowReferenceData.inc"

TEST(ScrRecordWindow, WindowsMatchTheBruteForceReference) {
    std::vector<std::uint32_t> even(5000), late(50);
    for (std::uint32_t i = 0; i < 5000; ++i) even[i] = 1000 + i * 1000;
    // Runs from 4294957295 to 4294962195 without wrapping. A limit of one minute, 60000 ms, after
    // the first record already lies beyond 32 bits, so time arithmetic done in 32 bits would give
    // a wrong window here.
    for (std::uint32_t i = 0; i < 50; ++i) late[i] = std::numeric_limits<std::uint32_t>::max() - 10000 + i * 100;
    const std::vector<std::uint32_t> none;
    for (const SWindowReference& c : kWindowReference) {
        SScrRecordWindowSettings s;
        s.stride = c.stride, s.useStart = c.useStart, s.useEnd = c.useEnd, s.startMinutes = c.start, s.endMinutes = c.end;
        // The same n goes into both counts, so a row needs one number whichever end the mode
        // counts from.
        s.windowMode = c.mode, s.firstN = s.lastN = c.n, s.timeOrigin = c.origin;
        const std::vector<std::uint32_t>& times = c.times == kEven ? even : c.times == kLate ? late : none;
        std::vector<std::uint32_t> expected;
        for (std::uint32_t k = 0; k < c.count; ++k) expected.push_back(c.first + k * c.step);
        EXPECT_EQ(Listed(s, times), expected) << c.what;
    }
}

TEST(ScrRecordWindow, TimeCellsMatchTimedelta) {
    for (const STimeCellReference& c : kTimeCellReference) EXPECT_EQ(FormatScrRecordTime(c.ms).Str(), c.cell) << c.ms;
}

TEST_F(TableItemTest, ResetGoldenRoundTripAndOlderVersions) {
    CScrRptTable item(1);
    // The length is given because the literal holds a zero byte, where construction from the
    // pointer alone would stop.
    std::string body("\x01\x01\x00", 3);  // show-if: version 1, always shown
    // The argument's type sets how many bytes are appended, which is why each value below spells
    // out its width.
    auto le = [&body](auto v) {
        std::ostringstream out;
        WriteLE(out, v);
        body += out.str();
    };
    // From here the order is stride, useStart, startMinutes, useEnd, endMinutes, windowMode,
    // firstN, lastN. The layout is written out by hand, so a change in the writer cannot change
    // the expectation along with it.
    le(std::uint16_t{1});
    le(std::uint16_t{0});
    le(0.0);
    le(std::uint16_t{0});
    le(10000.0);
    le(std::uint16_t{1});
    le(std::uint32_t{2000});
    le(std::uint32_t{2000});
    // Kind 3 is elapsed time and kind 2 a parameter: the reset item has one time column followed
    // by seven parameter columns.
    for (std::uint16_t k : {3, 2, 2, 2, 2, 2, 2, 2}) le(k);
    // Column 0 shows a time, so its parameter slot holds 0xFFFF; the other columns hold parameters
    // 0 to 6.
    for (std::uint16_t p : {0xFFFF, 0, 1, 2, 3, 4, 5, 6}) le(p);
    CStr(res::IDS_TABLE_NAME).AppendStored(body);
    // The time origin, the last field of the record.
    le(std::uint16_t{1});
    // The leading byte is the version, 6.
    EXPECT_EQ(Stored(item), std::string(1, '\x06') + body);

    item.name = CStr(u"Flows");
    // These values differ from the reset ones, so a field the reader skipped would keep its reset
    // value in the copy and make the stored bytes differ.
    item.stride = 7, item.useEnd = 1, item.endMinutes = 12.5, item.windowMode = 0, item.firstN = 65000;
    item.columnKind[3] = CScrRptTable::kRecordTime;
    item.GetShowIf().alwaysShown = 0;
    CScrRptTable copy(1);
    std::istringstream in(Stored(item));
    ASSERT_TRUE(copy.ReadFromStream(in));
    EXPECT_EQ(Stored(copy), Stored(item));

    // Older layouts from a byte writer: v5 show-if record, v4 a show-if index, v3 none; 16-bit
    // N below 6; a 64-byte narrow name up to 2; no time origin in 1.
    for (int version = 1; version <= 5; ++version) {
        std::ostringstream out;
        WriteLE(out, static_cast<std::uint8_t>(version));
        if (version == 5) out << std::string("\x01\x01\x00", 3);
        // An index of 2 ties the item to a condition, so alwaysShown has to read 0 for this
        // version alone.
        if (version == 4) WriteLE(out, std::int32_t{2});
        WriteLE(out, std::uint16_t{3});
        WriteLE(out, std::uint16_t{1});
        WriteLE(out, 1.5);
        WriteLE(out, std::uint16_t{0});
        WriteLE(out, 9.0);
        WriteLE(out, std::uint16_t{0});
        WriteLE(out, std::uint16_t{40});
        WriteLE(out, std::uint16_t{50});
        // Only the last column is set, so reading one value too few or too many in these arrays
        // shows up in the checks on column 7.
        for (std::uint16_t k : {1, 0, 0, 0, 0, 0, 0, 2}) WriteLE(out, k);
        for (std::uint16_t p : {0, 0, 0, 0, 0, 0, 0, 5}) WriteLE(out, p);
        if (version <= 2) {
            std::string narrow("Old");
            // The narrow name fills 64 bytes with zeros after the text; the reader must take all
            // 64 yet end the name at the first zero.
            narrow.resize(64, '\0');
            out << narrow;
        } else {
            std::string text;
            CStr(u"Old").AppendStored(text);
            out << text;
        }
        if (version >= 2) WriteLE(out, std::uint16_t{1});
        CScrRptTable old(1);
        std::istringstream bytes(out.str());
        ASSERT_TRUE(old.ReadFromStream(bytes)) << version;
        // Reaching the end shows that the reader took the exact length of this version's layout,
        // with nothing left for a following record to trip over.
        EXPECT_EQ(bytes.peek(), std::char_traits<char>::eof()) << version << ": the whole record";
        EXPECT_EQ(old.name.Str(), u"Old") << version;
        EXPECT_EQ(old.stride, 3) << version;
        EXPECT_DOUBLE_EQ(old.startMinutes, 1.5) << version;
        EXPECT_EQ(old.firstN, 40u) << version;
        EXPECT_EQ(old.lastN, 50u) << version;
        EXPECT_EQ(old.columnKind[7], CScrRptTable::kParameter) << version;
        EXPECT_EQ(old.columnParameter[7], 5) << version;
        // Version 1 has no origin field and must come out as 0, not as the reset value 1.
        EXPECT_EQ(old.timeOrigin, version == 1 ? 0 : 1) << version;
        EXPECT_EQ(old.GetShowIf().alwaysShown, version == 4 ? 0 : 1) << version;
        // A record cut short fails.
        CScrRptTable cut(1);
        // Three bytes less cuts into the name in every version: version 1 loses only padding, the
        // later ones lose the two-byte origin and one byte of the name. Even missing padding has
        // to count as a failure.
        std::istringstream shorter(out.str().substr(0, out.str().size() - 3));
        EXPECT_FALSE(cut.ReadFromStream(shorter)) << version;
    }
}

TEST_F(TableItemTest, BuildListsTheWindowWithTitlesAndCells) {
    CScrCollectedData data(nullptr);
    CScrCollTableData& table = data.GetTable(0);
    Record(table, 5000, {1.5F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F, 7.0F});
    Record(table, 3725120, {2.25F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F, 7.0F});
    // Elapsed times count from the first record at 5000 ms. 3725120 - 5000 = 3720120 ms gives
    // 1:02:00.12, and 360000000 ms gives 100:00:00.00, because hours run on past 24.
    Record(table, 360005000, {3.0F, 2.0F, 3.0F, 4.0F, 5.0F, 6.0F, 7.0F});

    // The reset item: elapsed time and parameters 0 to 6.
    CScrRptTable item(1);
    CReportModel model(CStr(u"Model"));
    CReportPageData* page = model.AddPage(CStr(u"Page"));
    // Build returns either a table or a text, so the cast also checks which of them was made.
    auto* built = dynamic_cast<CReportTableData*>(item.Build(*page, model, nullptr, set, &table, nullptr, CStr()));
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->GetColumnCount(), 8u);
    EXPECT_EQ(built->GetColumn(0)->title.GetText().Str(),
              (CStr(res::IDS_TABLE_ELAPSED_TIME) + CStr(u"\b (") + CStr(res::IDS_TABLE_TIME_UNIT) + CStr(u")")).Str());
    EXPECT_EQ(built->GetColumn(1)->title.GetText().Str(), (CStr(8600) + CStr(u"\b (") + CStr(10121) + CStr(u")")).Str());
    // A parameter without a unit: its name alone, no empty parentheses.
    EXPECT_EQ(built->GetColumn(4)->title.GetText().Str(), CStr(8602).Str());
    EXPECT_EQ(built->GetColumn(1)->alignment, COLUMN_ALIGN_RIGHT);
    EXPECT_EQ(Cells(built, 0), (std::vector<std::u16string>{u"0:00:00.00", u"1:02:00.12", u"100:00:00.00"}));
    // %8.2f pads to eight characters, hence the four leading blanks.
    EXPECT_EQ(Cells(built, 1), (std::vector<std::u16string>{u"    1.50", u"    2.25", u"    3.00"}));

    // A record-time column; a parameter the set lacks and one past the records' width close up.
    item.columnKind = {CScrRptTable::kRecordTime, CScrRptTable::kParameter, CScrRptTable::kParameter, CScrRptTable::kParameter,
                       CScrRptTable::kNone,       CScrRptTable::kNone,      CScrRptTable::kParameter, CScrRptTable::kNone};
    item.columnParameter = {0, 6, 0, 9, 0, 0, 7, 0};
    // With this order parameter 0 is at position 0 and parameter 7 at position 4. Parameter 6 at
    // position 7 lies past the seven values and parameter 9 is not in the set, so of five chosen
    // columns three remain.
    set->parameters = {0, 3, 4, 5, 7, 1, 2, 6};  // parameter 6 is column 7 of records with seven values
    page = model.AddPage(CStr(u"Second"));
    built = dynamic_cast<CReportTableData*>(item.Build(*page, model, nullptr, set, &table, nullptr, CStr()));
    ASSERT_NE(built, nullptr);
    ASSERT_EQ(built->GetColumnCount(), 3u);
    // Record time is the stamp itself, without the first record taken off, so each cell is five
    // seconds above its elapsed time.
    EXPECT_EQ(Cells(built, 0), (std::vector<std::u16string>{u"0:00:05.00", u"1:02:05.12", u"100:00:05.00"}));
    EXPECT_EQ(Cells(built, 1)[1], u"    2.25");
    // Parameter 7 is read from position 4 of the record, which holds 5.0: the set's order decides
    // the value, not the parameter number.
    EXPECT_EQ(Cells(built, 2)[0], u"    5.00");

    // No column takes part: the error text instead of a table.
    item.columnKind.fill(CScrRptTable::kNone);
    item.columnKind[2] = CScrRptTable::kParameter;
    // The set still has parameter 6 at position 7, past the width of the records, so the one
    // chosen column drops out as well.
    item.columnParameter[2] = 6;
    page = model.AddPage(CStr(u"Third"));
    auto* text = dynamic_cast<CReportTextData*>(item.Build(*page, model, nullptr, set, &table, nullptr, CStr()));
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetTextCell().GetText().Str(),
              (CStr(res::IDS_TABLE_ERROR_WORD) + CStr(u" : ") + CStr(res::IDS_STAT_NO_PARAMETER)).Str());
}

TEST_F(TableItemTest, SettingsListing) {
    CScrRptTable item(1);
    item.columnKind[1] = CScrRptTable::kRecordTime;
    item.columnKind[2] = CScrRptTable::kNone;
    // A kind outside the known ones, as a stored record could carry.
    item.columnKind[3] = 9;
    CReportModel model(CStr(u"Model"));
    CReportPageData* page = model.AddPage(CStr(u"Page"));
    auto* table = dynamic_cast<CReportTableData*>(item.DescribeSettings(*page, nullptr));
    ASSERT_NE(table, nullptr);
    const std::vector<std::u16string> labels = Cells(table, 0), values = Cells(table, 1);
    // Makes sure there is a row ahead of the eight column rows and that the unsigned subtraction
    // below cannot wrap.
    ASSERT_GE(values.size(), 9u);
    // The column rows come last, one for each of the eight columns, so they are found by counting
    // back from the end.
    const std::size_t first = values.size() - 8;
    EXPECT_EQ(values[0], u"Table");
    EXPECT_EQ(labels[first], u"Column 0");
    EXPECT_EQ(values[first], CStr(res::IDS_STAT_ELAPSED_TIME).Str());
    EXPECT_EQ(values[first + 1], CStr(res::IDS_TABLE_COLUMN_TIME).Str());
    EXPECT_EQ(values[first + 2], CStr(res::IDS_TABLE_COLUMN_NONE).Str());
    EXPECT_EQ(labels[first + 3], u"") << "an unknown kind is a blank row";
    // Column 4 of the reset item shows parameter 3, whose name is string 8602. The blank row
    // before it keeps its place, so the offsets still match the column numbers.
    EXPECT_EQ(values[first + 4], CStr(8602).Str());
}

TEST_F(TableItemTest, UnsignedFieldParsesAndClamps) {
    std::uint32_t member = 0;
    CUInt32EditField field(2011, &member, CUInt32EditField::MakeDesc(7));
    EXPECT_EQ(field.GetUpper(), 4294967295u);
    // The upper limit comes first, then the lower. Before this call the upper limit is the largest
    // 32-bit value.
    field.SetLimits(65000, 1);
    struct SCase {
        std::u16string text;
        int result;
        std::uint32_t value;
    };
    // A wrong first character makes the text not acceptable, while one after digits is reported as
    // a refused character. Blanks around a number are ignored, blanks alone count as empty, and a
    // number too large for 32 bits is rejected rather than wrapped.
    const SCase cases[] = {{u"", CVHField::kRequiredMissing, 0},  {u"   ", CVHField::kRequiredMissing, 0},
                           {u"x12", CVHField::kNotAcceptable, 0}, {u"12x", CVHField::kRefusedChar, 0},
                           {u"-5", CVHField::kNotAcceptable, 0},  {u"65001", CVHField::kNotAcceptable, 65001},
                           {u"0", CVHField::kNotAcceptable, 0},   {u"99999999999999", CVHField::kNotAcceptable, 0},
                           {u"65000", CVHField::kValid, 65000},   {u" 42 ", CVHField::kValid, 42}};
    for (const SCase& c : cases) {
        std::uint32_t value = 0;
        EXPECT_EQ(field.ParseText(CStr(c.text), value), c.result) << CStr(c.text).ToUtf8();
        // The parsed value is compared only for valid text, so the value listed with a rejected
        // case is not checked.
        if (c.result == CVHField::kValid) { EXPECT_EQ(value, c.value); }
    }
    member = 70000;
    // Clamping works on the bound member, not on the text: 70000 falls to the upper limit and 0
    // rises to the lower one.
    field.ClampMember();
    EXPECT_EQ(member, 65000u);
    member = 0;
    field.ClampMember();
    EXPECT_EQ(member, 1u);
    EXPECT_EQ(field.GetTextLimit(), 7);
}

TEST_F(TableItemTest, EditorMapsEntriesThroughTheirParameterAndCancelRestores) {
    CScrRptTable item(1);
    const std::string before = Stored(item);
    // The answer is set up before Edit is called, as it has to work the dialog while Edit is
    // running.
    script.AnswerDialog([&](ui::Dialog& d) {
        const ui::HWND combo = ui::test::Control(d, 1802);
        // None, time, elapsed, then parameters 0, 1, 3, ... (2 has no name).
        EXPECT_EQ(static_cast<int>(ui::SendMessage(combo, ui::CB_GETCOUNT)), 3 + 6);
        // Entry 5 is parameter 3, because the unnamed parameter 2 has no entry. Subtracting the
        // three fixed entries would give 2, so the editor has to map entries back to parameters.
        ui::test::SelectItem(combo, 5);
        ui::test::Click(ui::test::Control(d, 2001));
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    EXPECT_FALSE(item.Edit(&main, set));
    // Identical bytes show that Cancel left none of the dialog's changes in the stored settings.
    EXPECT_EQ(Stored(item), before);

    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_FALSE(ui::FromHandle(ui::test::Control(d, 2003))->IsWindowEnabled());
        EXPECT_FALSE(ui::FromHandle(ui::test::Control(d, 2011))->IsWindowEnabled()) << "window mode 1: last N";
        // Control 1800 plus the column number is that column's list. Entry numbers are not kinds:
        // elapsed time is kind 3 but entry 2.
        EXPECT_EQ(static_cast<int>(ui::SendMessage(ui::test::Control(d, 1800), ui::CB_GETCURSEL)), 2) << "elapsed time";
        ui::test::SelectItem(ui::test::Control(d, 1802), 5);  // the entry after the gap: parameter 3
        // Entry 1 is record time and entry 0 is none, which the checks on columns 3 and 4 expect
        // after OK.
        ui::test::SelectItem(ui::test::Control(d, 1803), 1);
        ui::test::SelectItem(ui::test::Control(d, 1804), 0);
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    ASSERT_TRUE(item.Edit(&main, set));
    EXPECT_EQ(item.columnKind[2], CScrRptTable::kParameter);
    EXPECT_EQ(item.columnParameter[2], 3);
    EXPECT_EQ(item.columnKind[3], CScrRptTable::kRecordTime);
    EXPECT_EQ(item.columnKind[4], CScrRptTable::kNone);
    // Column 1 was not touched in the dialog and must come through OK unchanged.
    EXPECT_EQ(item.columnKind[1], CScrRptTable::kParameter);
    EXPECT_EQ(item.columnParameter[1], 0);
    EXPECT_TRUE(script.Done());
}

TEST_F(TableItemTest, LiveViewRefillsOnArrival) {
    CScrCollectedData data(nullptr);
    CScrCollTableData& table = data.GetTable(0);
    CScrRptTable item(1);
    item.columnKind = {CScrRptTable::kElapsedTime, CScrRptTable::kParameter, 0, 0, 0, 0, 0, 0};
    item.columnParameter = {0, 1, 0, 0, 0, 0, 0, 0};
    // The view is created while the table is still empty, so the rows checked later can only come
    // from a refill.
    CScrRptTableView view(&main, &main, main.GetClientRect(), item, set, &table);
    ASSERT_NE(view.GetTable(), nullptr);
    EXPECT_TRUE(Cells(view.GetTable(), 0).empty()) << "titles and no rows before the first record";
    Record(table, 1000, {0, 4.5F});
    Record(table, 61000, {0, 5.5F});
    // Both records are in before the observers are told, so this one call has to leave two rows in
    // the view.
    table.NotifyObservers();
    // 61000 - 1000 = 60000 ms, one minute after the first record.
    EXPECT_EQ(Cells(view.GetTable(), 0), (std::vector<std::u16string>{u"0:00:00.00", u"0:01:00.00"}));
    EXPECT_EQ(Cells(view.GetTable(), 1), (std::vector<std::u16string>{u"    4.50", u"    5.50"}));
    // Closed while the item and the table handed to the view still exist.
    view.Close();
}

} // namespace
} // namespace tabletest
