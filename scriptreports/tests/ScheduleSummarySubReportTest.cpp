// Summary sub-reports: their records, the result row with its limits, the table over the run's
// data, the pass/fail result and the settings listing.

#include "report/model/CTableColumnInfo.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "resources/ids/ScheduleStatistics.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/SScrStepRegistry.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CheckResults.h"
#include "scriptreports/CScrRptSummaryVar.h"
#include "scriptreports/CScrSummarySubRpt.h"

#include <gtest/gtest.h>

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

namespace subrpttest {
namespace {

// Also used by the summary screenshot test further down. The unnamed namespace allows that because
// both tests are in the same translation unit.
const SScrParameterRow kRows[] = {{8600, 10121, 8, 2, 0, {}}, {8601, 10074, 8, 3, 0, {}}};

std::string Stored(const CDataContainer& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

// Returns an empty vector for a missing table or a column that is out of range, so callers can
// test the size instead of checking pointers first. The texts are copies and stay valid when the
// table is rebuilt.
std::vector<std::u16string> Cells(const CReportTableData* table, std::size_t column) {
    std::vector<std::u16string> texts;
    if (!table || table->GetColumnCount() <= column) return texts;
    for (const CTableCellText& cell : table->GetColumn(column)->GetColumnDataSet()->GetCells()) texts.push_back(cell.GetText().Str());
    return texts;
}

// Gives the sub-report tests a small finished run without any window: two parameters, one data
// set, three records and two variables. The sub-reports under test receive pointers to variables
// and dataSets, so what they compute depends on these members.
class SubReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        GetScriptStepRegistry(1).AddStepParameters(kRows);
        dataSets.Add(CStr(u"Set"))->parameters = {0, 1};
        // Y = 0, 5, 100 against elapsed minutes: one record in the 10-90 % band.
        for (std::uint32_t m = 0; m < 3; ++m) {
            std::ostringstream out;
            WriteLE(out, m * 60000u);
            // Column 0 is 12 in all three records, so the variable m is exactly 12 and the results
            // below can be checked by hand.
            WriteLE(out, 12.0F);
            WriteLE(out, m == 0 ? 0.0F : m == 1 ? 5.0F : 100.0F);
            const std::string bytes = out.str();
            ASSERT_TRUE(data.GetTable(0).AddPoint(reinterpret_cast<const unsigned char*>(bytes.data()), 2));
        }
        auto mean = std::make_unique<CScrRptSummaryVar>(1, nullptr, &dataSets);
        // showValue is not set for this variable, and the result table leaves it out. The band
        // variable sets it and gets a row of its own.
        mean->name = CStr(u"m"), mean->label = CStr(u"Mean"), mean->dataSetName = CStr(u"Set"), mean->decimals = 1;
        mean->selection1D.parameterId = 0;
        auto band = std::make_unique<CScrRptSummaryVar>(1, nullptr, &dataSets);
        band->name = CStr(u"band"), band->dataSetName = CStr(u"Set"), band->showValue = 1;
        band->statisticMode = CScrRptSummaryVar::TwoDimensional;
        // Reset puts the selection into its default state, so the Y parameter has to be set after
        // it.
        band->selection2D.Reset();
        band->selection2D.yParameter = 1;
        band->statistic2D = CScrRpt2DStat::kBandSlope;
        variables.push_back(std::move(mean));
        variables.push_back(std::move(band));
    }

    // The table's labels and values after filling it over the run's data.
    std::pair<std::vector<std::u16string>, std::vector<std::u16string>> Fill(const CScrSummarySubRpt& sub) {
        CReportPageData* page = model.AddPage(CStr(u"Page"));
        CLabelValueTable table = sub.MakeTable(*page, nullptr);
        sub.FillTable(table, &data);
        return {Cells(table.GetReportItem(), 0), Cells(table.GetReportItem(), 1)};
    }

    ScopedStepRegistries registries;
    SScrDataSetList dataSets{1};
    CScrCollectedData data{nullptr};
    std::vector<std::unique_ptr<CScrRptSummaryVar>> variables;
    CReportModel model{CStr(u"Model")};
};

TEST_F(SubReportTest, RecordsAndCopies) {
    CScrSummarySubRpt sub(1, &variables, &dataSets);
    // Byte 0 is the record version, here 2. The lengths are given explicitly in this test because
    // a zero byte would otherwise end the literal early.
    std::string expected("\x02", 1);
    for (const char16_t* text : {u"Title", u"Sub Report", u"", u""}) CStr(text).AppendStored(expected);
    // The 9 is a two-byte little-endian number: the default decimals, seen again as nine places in
    // the result of TablesOverTheRun. The 40 zero bytes cover the four limit switches and the four
    // 8-byte limits.
    expected += std::string("\x09\x00", 2) + std::string(8 + 32, '\0');
    for (int i = 0; i < 4; ++i) CStr().AppendStored(expected);
    // The last three bytes are the show-if part of version 2. The version 1 case below cuts off
    // exactly these three and puts a four-byte number in their place.
    expected += std::string(4, '\0') + std::string("\x01\x01\x00", 3);
    EXPECT_EQ(Stored(sub), expected);

    // Version 1 ends with the legacy show-if number: 0 is always shown.
    std::string v1 = expected.substr(0, expected.size() - 3) + std::string(4, '\0');
    v1[0] = '\x01';
    CScrSummarySubRpt old(1, &variables, &dataSets);
    // The changed title makes the comparison meaningful: the bytes match only if reading really
    // overwrote the object. They are the version 2 bytes, so an old record is stored again in the
    // new form.
    old.title = CStr(u"changed");
    std::istringstream in(v1);
    ASSERT_TRUE(old.ReadFromStream(in));
    EXPECT_EQ(Stored(old), expected);
    // Twenty bytes end inside the fixed part of the record, and a record cut short has to be
    // reported as a failed read.
    std::istringstream cut(expected.substr(0, 20));
    EXPECT_FALSE(old.ReadFromStream(cut));

    sub.title = CStr(u"Leak");
    sub.label = CStr(u"Rate");
    sub.limitOn[2] = 1, sub.limit[2] = 0.5;
    // Cloning also changes the source: its counter rises to 1 and supplies the number in "-Copy1",
    // while the copy starts counting at 0. Limits and other settings are taken over as they are.
    const auto copy = sub.Clone();
    EXPECT_EQ(copy->title.Str(), u"Leak-Copy1");
    EXPECT_EQ(copy->label.Str(), u"Rate-Copy1");
    EXPECT_EQ(copy->copyCounter, 0);
    EXPECT_EQ(sub.copyCounter, 1);
    EXPECT_DOUBLE_EQ(copy->limit[2], 0.5);
}

// A limit that is not a number passed every result (NaN exceeds nothing): such a record is
// damaged, refused at read as the sample summary's tests are, whether the limit is on or not.
TEST_F(SubReportTest, ARecordWithALimitThatIsNotANumberIsRefused) {
    const double inf = std::numeric_limits<double>::infinity();
    const struct {
        int limit;
        double value;
        bool on;
    } cases[] = {{CScrSummarySubRpt::kHighFail, std::nan(""), true}, {CScrSummarySubRpt::kLowFail, -inf, true},
                 {CScrSummarySubRpt::kHighWarning, inf, false}, {CScrSummarySubRpt::kLowWarning, std::nan(""), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.limit);
        CScrSummarySubRpt written(1, &variables, &dataSets);
        written.formula = CStr(u"m");
        const auto k = static_cast<std::size_t>(c.limit);
        written.limitOn[k] = c.on ? 1 : 0;
        written.limit[k] = c.value;
        CScrSummarySubRpt read(1, &variables, &dataSets);
        // Writing does not check the limit, so Stored can produce the damaged record that reading
        // must refuse.
        std::istringstream in(Stored(written));
        EXPECT_FALSE(read.ReadFromStream(in));
    }
    // Finite limits, however far out, still read.
    CScrSummarySubRpt wide(1, &variables, &dataSets);
    // This is the largest finite double, so the test for finite values must not turn into a
    // narrower range check.
    wide.limitOn[CScrSummarySubRpt::kHighFail] = 1, wide.limit[CScrSummarySubRpt::kHighFail] = 1.7976931348623157e308;
    CScrSummarySubRpt read(1, &variables, &dataSets);
    std::istringstream in(Stored(wide));
    EXPECT_TRUE(read.ReadFromStream(in));
    EXPECT_EQ(read.limit[CScrSummarySubRpt::kHighFail], 1.7976931348623157e308);
}

TEST_F(SubReportTest, ResultRowsByLimits) {
    CScrSummarySubRpt sub(1, &variables, &dataSets);
    sub.decimals = 2;
    std::vector<std::pair<CStr, CStr>> rows;
    // No limit, no units: a comma, a line break, the result.
    EXPECT_EQ(sub.AppendResultRow(rows, 1.5, CStr(u"R:")), CScrSummarySubRpt::kNoLimit);
    EXPECT_EQ(rows.back().second.Str(), (CStr(u",\n") + CStr(res::IDS_SUB_RESULT) + CStr(u" = 1.50")).Str());

    // The fail limit lies outside the warning limit. 15 is below 20 but not below 10, so it is a
    // warning; 5 is below both and the failure wins; 20 equals its limit and is still within, so a
    // limit counts as exceeded only beyond it.
    sub.limitOn[CScrSummarySubRpt::kLowFail] = 1, sub.limit[CScrSummarySubRpt::kLowFail] = 10;
    sub.limitOn[CScrSummarySubRpt::kLowWarning] = 1, sub.limit[CScrSummarySubRpt::kLowWarning] = 20;
    struct SCase {
        double value;
        int code;
        unsigned textId;
    };
    const SCase cases[] = {{15, CScrSummarySubRpt::kWarning, res::IDS_STAT_SECONDARY_EXCEEDED},
                           {5, CScrSummarySubRpt::kFail, res::IDS_SUB_FAILED},
                           {20, CScrSummarySubRpt::kWithin, res::IDS_SUB_PASSED},
                           {std::nan(""), CScrSummarySubRpt::kNoValue, res::IDS_SUB_NOT_COMPUTABLE}};
    for (const SCase& c : cases) {
        const auto [text, code] = sub.CheckLimits(c.value);
        EXPECT_EQ(code, c.code) << c.value;
        EXPECT_EQ(text.Str(), CStr(c.textId).Str()) << c.value;
    }
    // A limit's own text replaces the standard message, while the status for the value stays the
    // same.
    sub.limitText[CScrSummarySubRpt::kLowFail] = CStr(u"far too low");
    EXPECT_EQ(sub.CheckLimits(5).first.Str(), u"far too low");
    // The band marker has no value to show.
    EXPECT_EQ(sub.AppendResultRow(rows, 2.2250738585072014e-308, CStr(u"R:")), CScrSummarySubRpt::kNoValue);
    EXPECT_NE(rows.back().second.Str().find(CStr(res::IDS_SUB_NOT_COMPUTABLE).Str()), std::u16string::npos);
}

TEST_F(SubReportTest, TablesOverTheRun) {
    CScrSummarySubRpt sub(1, &variables, &dataSets);
    sub.label = CStr(u"Result");
    // Uses both variables, so both are candidates for a value row, while the factor 0 keeps the
    // result at the 12 of m.
    sub.formula = CStr(u"m + band * 0");
    sub.units = CStr(u" g ");
    {
        const auto [labels, values] = Fill(sub);
        // Formula, result, the shown variable's value (the hidden one is not listed), blank row.
        ASSERT_EQ(labels.size(), 4u);
        EXPECT_EQ(labels[1], u"Result:");
        // The blanks around the units are gone and a single one separates them from the number.
        // The nine places come from the default decimals.
        EXPECT_EQ(values[1], (CStr(u",\n") + CStr(res::IDS_SUB_RESULT) + CStr(u" = 12.000000000 g")).Str());
        EXPECT_EQ(labels[2], CStr(res::IDS_SUB_VALUE).Str());
    }
    // The band variable alone is the marker: not computable, status 4.
    sub.formula = CStr(u"band");
    EXPECT_EQ(sub.ComputeStatus(&data), CScrSummarySubRpt::kNoValue);
    // Flag 3 stands for not computable and is set although the sub-report has no limit. A computed
    // result without a limit sets no flag, as the next case shows.
    EXPECT_EQ(sub.GetPassFail(nullptr, &data.GetTable(0)).GetFlag(3), 1);
    // Doubling the marker gives a different number, and the marker is recognised just by its exact
    // value. The formula therefore counts as computed.
    sub.formula = CStr(u"band * 2");
    EXPECT_EQ(sub.ComputeStatus(&data), CScrSummarySubRpt::kNoLimit);
    EXPECT_FALSE(sub.GetPassFail(nullptr, &data.GetTable(0)).HasAnyFlag()) << "no limit: not listed";
    // An unknown name: one row with the parser's line.
    sub.formula = CStr(u"m + nothing");
    {
        const auto [labels, values] = Fill(sub);
        // The parser's line takes the place of the result, and neither the formula row nor the
        // variable rows are written.
        EXPECT_EQ(labels, (std::vector<std::u16string>{u"Result:"}));
        EXPECT_EQ(values, (std::vector<std::u16string>{u"Unknown constant: 'nothing'\n"}));
    }
    EXPECT_EQ(sub.GetPassFail(nullptr, &data.GetTable(0)).GetFlag(3), 1);
    // A limit that fails lists the sub-report as failed.
    sub.formula = CStr(u"m");
    // m is 12 and the limit 10, so the result fails, which is flag 1.
    sub.limitOn[CScrSummarySubRpt::kHighFail] = 1, sub.limit[CScrSummarySubRpt::kHighFail] = 10;
    EXPECT_EQ(sub.GetPassFail(nullptr, &data.GetTable(0)).GetFlag(1), 1);

    // The formula check resolves names only: a division by a variable that is 0 while checking
    // is a valid formula.
    CSymExpressionContextScrFormula check(1, variables, &dataSets, nullptr);
    CStr errors;
    sub.formula = CStr(u"m / band + log(m)");
    sub.CheckFormula(check, errors);
    EXPECT_TRUE(errors.IsEmpty()) << errors.ToUtf8();
    // The same errors text is passed on. It is still empty after the valid formula, so the new
    // message, headed by the sub-report's label, starts at position 0.
    sub.formula = CStr(u"m +");
    sub.CheckFormula(check, errors);
    EXPECT_EQ(errors.Str().rfind(u"Result:\n", 0), 0u);
}

TEST_F(SubReportTest, SettingsListEveryVariableUsed) {
    CScrSummarySubRpt sub(1, &variables, &dataSets);
    sub.formula = CStr(u"m / band");
    sub.limitOn[CScrSummarySubRpt::kLowFail] = 1, sub.limit[CScrSummarySubRpt::kLowFail] = 0.125;
    CReportPageData* page = model.AddPage(CStr(u"Settings"));
    // DescribeSettings returns a more general type, and the cast is needed to read the columns. A
    // null result would also mean that the settings are no longer shown as a table.
    const auto* table = dynamic_cast<const CReportTableData*>(sub.DescribeSettings(*page, nullptr));
    ASSERT_NE(table, nullptr);
    const std::vector<std::u16string> values = Cells(table, 1);
    // Looks for a text in any row, so the test does not depend on the order of the settings.
    auto has = [&](const std::u16string& text) { return std::find(values.begin(), values.end(), text) != values.end(); };
    EXPECT_TRUE(has(u"m")) << "hidden variables are listed here";
    EXPECT_TRUE(has(u"band"));
    // The expected text is built as two nested resource formats: the low limit part first, then
    // the limits line around it. 0.125 has an exact binary form, so no rounding can change its
    // digits.
    EXPECT_TRUE(has(CStr(FormatFromResource(res::IDS_STAT_DESC_LIMITS) %
                         CStr(FormatFromResource(res::IDS_STAT_DESCR_LOW) % CStr(u"0.125") % CStr()))
                        .Str()));
}

} // namespace
} // namespace subrpttest

#include "editor/tests/ContainerTestSupport.h"
#include "platform/ui/TestKit.h"
#include "scriptreports/CScrRptSummary.h"
#include "scriptreports/CScrRptSummaryEdit.h"
#include "scriptreports/CScrRptDataView.h"
#include "scriptreports/CScrRptStatView.h"
#include "reportwindows/ReportItemViews.h"
#include "reportwindows/CReportPageWin.h"
#include "platform/sys/ProgramFolder.h"

#include <filesystem>

namespace summarytest {
namespace {

using subrpttest::Cells;

std::string Stored(const CDataContainer& object) {
    std::ostringstream out;
    object.WriteToStream(out);
    return out.str();
}

TEST(SummaryReportTest, RecordBuildAndPassFail) {
    ScopedStepRegistries registries;
    SScrDataSetList sets(1);
    sets.Add(CStr(u"Set"))->parameters = {0};
    CScrRptSummary report(1);
    // A new report takes its name from the string resource 2667 and not from a literal.
    EXPECT_EQ(report.GetName().Str(), CStr(2667).Str());
    for (const char16_t* name : {u"a", u"b", u"c"}) {
        report.Variables().push_back(report.MakeVariable(&sets));
        report.Variables().back()->name = CStr(name);
        report.Variables().back()->dataSetName = CStr(u"Set");
    }
    for (const char16_t* title : {u"First", u"Second"}) {
        report.SubReports().push_back(report.MakeSubReport(&sets));
        report.SubReports().back()->title = CStr(title);
        report.SubReports().back()->formula = CStr(u"a + c");
    }
    // The limit is only switched on. Its value keeps the default 0, so any positive result fails.
    report.SubReports()[1]->limitOn[CScrSummarySubRpt::kHighFail] = 1;
    const std::string bytes = Stored(report);
    CScrRptSummary read(1);
    std::istringstream in(bytes);
    ASSERT_TRUE(read.ReadFromStream(in));
    ASSERT_EQ(read.Variables().size(), 3u);
    EXPECT_EQ(read.Variables()[2]->name.Str(), u"c");
    ASSERT_EQ(read.SubReports().size(), 2u);
    EXPECT_EQ(read.SubReports()[1]->title.Str(), u"Second");
    EXPECT_EQ(Stored(read), bytes);
    // Cloning a whole report keeps the record identical. The titles get no "-Copy1" here, unlike
    // those of a sub-report that is cloned by itself.
    EXPECT_EQ(Stored(*read.Clone()), bytes);

    // Counts of 2^32 - 1 over a short body stop at the first element that fails.
    std::string huge("\x01", 1);
    CStr(u"S").AppendStored(huge);
    // After one more byte come two four-byte counts of 0xFFFFFFFF, and then the data ends. Reading
    // has to fail at the first missing element and must not reserve memory for the stated count.
    huge += std::string("\x01\xff\xff\xff\xff\xff\xff\xff\xff", 9);
    std::istringstream hugeIn(huge);
    CScrRptSummary broken(1);
    EXPECT_FALSE(broken.ReadFromStream(hugeIn));
    // Allows one variable, because the element that failed to read may already have been added to
    // the list.
    EXPECT_LE(broken.Variables().size(), 1u);

    CScrCollectedData data(nullptr);
    CReportModel model(CStr(u"Model"));
    CReportPageData* page = model.AddPage(CStr(u"Page"));
    // No table for the first data set: nothing, not even the title.
    EXPECT_EQ(read.Build(*page, model, nullptr, &sets, &data, nullptr), nullptr);
    EXPECT_EQ(page->GetItemCount(), 0u);
    // Both records hold 2.0, so a and c are 2 each and the formula a + c gives 4.
    for (std::uint32_t t : {0u, 60000u}) {
        std::ostringstream point;
        WriteLE(point, t);
        WriteLE(point, 2.0F);
        const std::string p = point.str();
        ASSERT_TRUE(data.GetTable(0).AddPoint(reinterpret_cast<const unsigned char*>(p.data()), 1));
    }
    ASSERT_NE(read.Build(*page, model, nullptr, &sets, &data, nullptr), nullptr);
    EXPECT_EQ(page->GetItemCount(), 3u) << "the title and two tables";
    const CheckResultList results = read.GetPassFail(&sets, &data);
    // "First" has no limit and is left out, so entry 0 belongs to "Second".
    ASSERT_EQ(results.GetEntries().size(), 1u) << "a sub-report without limits is not listed";
    EXPECT_EQ(results.GetEntries()[0].GetFlag(1), 1) << "4 is above the high fail limit 0";
}

// Starts with an empty report and no data sets; each test adds what it needs. The editors and the
// viewer work on this report itself, so a test can read the effect of an action from it right
// away.
class SummaryEditTest : public ContainerWindowTest {
protected:
    ScopedStepRegistries registries;
    SScrDataSetList sets{1};
    CScrRptSummary report{1};
};

TEST_F(SummaryEditTest, ListsAndTheOkCheck) {
    // A modeless dialog deletes itself when its window goes.
    auto owned = std::make_unique<CScrRptSummaryEdit>(1, &main, report, &sets);
    CScrRptSummaryEdit& editor = *owned;
    ASSERT_TRUE(editor.CreateModeless(&main));
    ui::test::ProcessPending();
    CVHListBoxField* subs = editor.GetList(CScrRptSummaryEdit::kSubReports);
    // Add on the empty row appends and keeps the empty row selected.
    auto fill = [](const char16_t* title) {
        return [title](ui::Dialog& d) {
            // The formula is the constant 1.5, which needs no variable. The report has none yet,
            // and OK checks the names in a formula.
            for (const auto& [id, text] : {std::pair<int, const char16_t*>{2307, title}, {2309, u"1.5"}}) {
                ui::test::Focus(ui::test::Control(d, id));
                ui::SendMessage(ui::test::Control(d, id), ui::EM_SETSEL, 0, static_cast<ui::LParam>(-1));
                ui::test::Type(ui::test::Control(d, id), text);
            }
            ui::test::Click(ui::test::Control(d, ui::IDOK));
        };
    };
    for (const char16_t* title : {u"One", u"Two"}) {
        script.AnswerDialog(fill(title));
        // The index equal to the number of sub-reports is the empty row at the end: row 0 at
        // first, row 1 after "One" is added.
        subs->SetCurSel(static_cast<int>(report.SubReports().size()), true);
        ASSERT_TRUE(editor.Add(CScrRptSummaryEdit::kSubReports));
    }
    ASSERT_EQ(report.SubReports().size(), 2u);
    EXPECT_EQ(report.SubReports()[1]->title.Str(), u"Two");
    EXPECT_EQ(subs->GetCurSel(), 2);
    // Add on row 0 inserts before it and selects row 1.
    script.AnswerDialog(fill(u"Title"));
    subs->SetCurSel(0, true);
    // The list now reads Title, One, Two. Selecting row 1 keeps the selection on "One", the row
    // that was selected before the insertion.
    ASSERT_TRUE(editor.Add(CScrRptSummaryEdit::kSubReports));
    EXPECT_EQ(report.SubReports()[0]->title.Str(), u"Title");
    EXPECT_EQ(subs->GetCurSel(), 1);
    // Moves at the ends change nothing.
    subs->SetCurSel(0, true);
    // The second argument is true for up and false for down.
    EXPECT_FALSE(editor.Move(CScrRptSummaryEdit::kSubReports, true));
    subs->SetCurSel(2, true);
    // Row 2 is the last sub-report. The empty row 3 below it is not a place to move to.
    EXPECT_FALSE(editor.Move(CScrRptSummaryEdit::kSubReports, false));
    // The order becomes Title, Two, One, which the Ctrl+Up below turns into Two, Title, One.
    EXPECT_TRUE(editor.Move(CScrRptSummaryEdit::kSubReports, true));
    EXPECT_EQ(report.SubReports()[1]->title.Str(), u"Two");
    // Ctrl+Up in the list moves as the button does; on row 0 nothing moves.
    subs->SetCurSel(1, true);
    ui::test::Focus(subs->GetHandle());
    // The key goes to the focused window, so the list needs the focus first. The pending messages
    // have to run before the report is read.
    ui::test::PressKey(ui::VK_UP, ui::test::kCtrl);
    ui::test::ProcessPending();
    EXPECT_EQ(report.SubReports()[0]->title.Str(), u"Two");
    EXPECT_EQ(subs->GetCurSel(), 0);
    ui::test::PressKey(ui::VK_UP, ui::test::kCtrl);
    ui::test::ProcessPending();
    EXPECT_EQ(report.SubReports()[0]->title.Str(), u"Two");
    EXPECT_EQ(report.SubReports()[1]->title.Str(), u"Title");
    EXPECT_TRUE(script.Done());

    // Two variables named alike refuse OK and are both listed; labels alike only warn.
    for (int i = 0; i < 2; ++i) {
        report.Variables().push_back(report.MakeVariable(&sets));
        report.Variables().back()->name = CStr(u"flow");
    }
    // Both variables are added to the report directly and not through the editor's Add. The check
    // reads the report itself, which is also why the rename below clears the error without any
    // refresh.
    const CStr errors = editor.CollectErrors();
    EXPECT_NE(errors.Str().find(CStr(2680).Str()), std::u16string::npos);
    EXPECT_NE(errors.Str().find(u"flow\r\nflow\r\n"), std::u16string::npos);
    // Asking whether OK is allowed also opens the error dialog, so the call has an effect besides
    // its result.
    EXPECT_FALSE(editor.CanOk());
    ASSERT_NE(editor.GetErrorDialog(), nullptr) << "the refusal stays open, modeless, beside the editor";
    EXPECT_TRUE(static_cast<ui::Window&>(editor).IsWindowEnabled()) << "the editor is not blocked by it";
    report.Variables().back()->name = CStr(u"rate");
    EXPECT_TRUE(editor.CollectErrors().IsEmpty());
    // The dialogs above filled in titles and formulas and left the labels alone, so all three
    // sub-reports still carry the default label.
    EXPECT_NE(editor.CollectWarnings().Str().find(CStr(2683).Str()), std::u16string::npos) << "three sub-reports labelled alike";

    // Delete all: No keeps the list, Yes empties only that list.
    answers = {kAnswerSecond};
    EXPECT_FALSE(editor.DeleteAll(CScrRptSummaryEdit::kSubReports));
    EXPECT_EQ(report.SubReports().size(), 3u);
    answers = {kAnswerFirst};
    EXPECT_TRUE(editor.DeleteAll(CScrRptSummaryEdit::kSubReports));
    EXPECT_TRUE(report.SubReports().empty());
    EXPECT_EQ(report.Variables().size(), 2u);
    EXPECT_TRUE(answers.empty());
    // Releases the pointer first, since the dialog deletes itself when its window goes and a
    // unique_ptr still holding it would delete it a second time.
    owned.release()->DestroyWindow();
}

TEST_F(SummaryEditTest, TheViewerListsSubReportsAndFollowsTheRun) {
    RegisterReportItemViews();
    sets.Add(CStr(u"Set"))->parameters = {0};
    report.Variables().push_back(report.MakeVariable(&sets));
    report.Variables().back()->name = CStr(u"a");
    report.Variables().back()->dataSetName = CStr(u"Set");
    for (const char16_t* title : {u"Shown", u"Hidden", u"Last"}) {
        report.SubReports().push_back(report.MakeSubReport(&sets));
        report.SubReports().back()->title = CStr(title);
        report.SubReports().back()->formula = CStr(u"a * 2");
    }
    // A condition the run never met hides the second one.
    report.SubReports()[1]->GetShowIf().alwaysShown = 0;
    report.SubReports()[1]->GetShowIf().states = {CScrShowIfData::kMustHold};
    CScrCollectedData data(nullptr);
    auto owned = std::make_unique<CScrRptSummaryEdit>(1, &main, report, &sets);
    ASSERT_TRUE(owned->CreateModeless(&main));
    ui::test::ProcessPending();
    CVHListBoxField& list = *owned->GetList(CScrRptSummaryEdit::kVariables);
    // The editor's variable list serves here as a ready list box for the viewer. It has to be
    // emptied first, because the editor has already put its own rows into it.
    list.ResetContent();
    CScrRptDataView viewer(report, &main, main.GetClientRect(), &sets, &data, nullptr);
    // Three sub-reports give 2, because the hidden one is not listed.
    ASSERT_EQ(viewer.FillItemList(list, 1), 2);
    viewer.ShowItem(list, &main);
    auto* view = dynamic_cast<CScrSummarySubRptView*>(viewer.GetCurrentView());
    ASSERT_NE(view, nullptr);
    // Reads the table afresh on each call, because new data changes the view's table.
    auto values = [&] { return Cells(view->GetTable(), 1); };
    ASSERT_EQ(values().size(), 1u) << "no records yet: the error row";
    std::ostringstream point;
    WriteLE(point, 1000u);
    WriteLE(point, 21.0F);
    const std::string p = point.str();
    ASSERT_TRUE(data.GetTable(0).AddPoint(reinterpret_cast<const unsigned char*>(p.data()), 1));
    // Calls the view's update directly, so the check does not depend on a notification from the
    // table. The only record holds 21, and a * 2 gives 42.0 in row 1.
    view->OnCollDataChanged();
    ASSERT_GE(values().size(), 2u);
    EXPECT_NE(values()[1].find(u"42.0"), std::u16string::npos);
    // The item is closed before the dialog that owns the borrowed list box is destroyed.
    viewer.CloseItem();
    owned.release()->DestroyWindow();
}

TEST_F(SummaryEditTest, SubReportEditorRefusesAndRestores) {
    report.Variables().push_back(report.MakeVariable(&sets));
    report.Variables().back()->name = CStr(u"a");
    // The sub-report is made by the report but not added to it. It still resolves the name a,
    // because it uses the report's variables.
    auto sub = report.MakeSubReport(&sets);
    const std::string before = Stored(*sub);
    auto retype = [](ui::Dialog& d, int id, std::u16string_view text) {
        const ui::HWND edit = ui::test::Control(d, id);
        ui::test::Focus(edit);
        ui::SendMessage(edit, ui::EM_SETSEL, 0, static_cast<ui::LParam>(-1));
        // Typing an empty text would send no key and leave the selected text in place, so an empty
        // value is set directly.
        if (text.empty()) ui::FromHandle(edit)->SetWindowText(std::u16string());
        else ui::test::Type(edit, text);
    };
    // Cancel restores what was typed; the limit's value and text follow its check.
    script.AnswerDialog([&](ui::Dialog& d) {
        retype(d, 2309, u"a");
        EXPECT_FALSE(ui::FromHandle(ui::test::Control(d, 2314))->IsWindowEnabled());
        ui::test::Click(ui::test::Control(d, 2313));
        EXPECT_TRUE(ui::FromHandle(ui::test::Control(d, 2314))->IsWindowEnabled());
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    EXPECT_FALSE(sub->Edit(&main, nullptr));
    EXPECT_EQ(Stored(*sub), before);
    // OK refuses a formula with an unknown name, then an empty title; a/a is a formula.
    script.AnswerDialog([&](ui::Dialog& d) {
        retype(d, 2309, u"a + b");
        // A refused OK leaves the dialog open, so the same answer can go on to correct the fields
        // and press OK again. The refusals are read from shown, where the newest message is last.
        ui::test::Click(ui::test::Control(d, ui::IDOK));
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back().Str().rfind(CStr(res::IDS_SUB_FORMULA_FAILS).Str(), 0), 0u);
        EXPECT_NE(shown.back().Str().find(u"Unknown constant: 'b'"), std::u16string::npos);
        // Accepted although no data exists and a may be 0: the check resolves names and syntax and
        // does not judge the quotient.
        retype(d, 2309, u"a / a");
        retype(d, 2307, u"");
        ui::test::Click(ui::test::Control(d, ui::IDOK));
        EXPECT_EQ(shown.back().Str(), CStr(res::IDS_SUB_NO_TITLE).Str());
        retype(d, 2307, u"Ratio");
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    EXPECT_TRUE(sub->Edit(&main, nullptr));
    EXPECT_TRUE(script.Done());
    EXPECT_EQ(sub->title.Str(), u"Ratio");
    EXPECT_EQ(sub->formula.Str(), u"a / a");
}

TEST_F(SummaryEditTest, SummaryPageScreenshot) {
    RegisterReportItemViews();
    sets.Add(CStr(u"Continuous"))->parameters = {0, 1};
    GetScriptStepRegistry(1).AddStepParameters(subrpttest::kRows);
    CScrCollectedData data(nullptr);
    for (std::uint32_t m = 0; m < 30; ++m) {
        std::ostringstream point;
        WriteLE(point, m * 60000u);
        // The temperature cycles through 250 to 254 and the pressure falls from 12.0 to 10.55. The
        // 30 records make six full cycles, so the mean temperature is exactly 252.
        WriteLE(point, 250.0F + static_cast<float>(m % 5));
        WriteLE(point, 12.0F - 0.05F * static_cast<float>(m));
        const std::string p = point.str();
        ASSERT_TRUE(data.GetTable(0).AddPoint(reinterpret_cast<const unsigned char*>(p.data()), 2));
    }
    // Leaves the data set name as MakeVariable sets it. The list holds a single data set, so both
    // variables are computed from "Continuous".
    auto add = [&](const char16_t* name, const char16_t* label, std::uint16_t parameter, bool show) {
        report.Variables().push_back(report.MakeVariable(&sets));
        CScrRptSummaryVar& v = *report.Variables().back();
        v.name = CStr(name), v.label = CStr(label), v.showValue = show, v.decimals = 2;
        v.selection1D.parameterId = parameter;
    };
    add(u"temp", u"Mean temperature", 0, true);
    add(u"p", u"Final pressure", 1, true);
    // Switches on the high fail limit for each sub-report, which is also what gets both of them
    // into the pass/fail list.
    auto sub = [&](const char16_t* title, const char16_t* formula, const char16_t* units, double high) {
        report.SubReports().push_back(report.MakeSubReport(&sets));
        CScrSummarySubRpt& s = *report.SubReports().back();
        s.title = CStr(title), s.label = CStr(u"Result"), s.formula = CStr(formula), s.units = CStr(units), s.decimals = 2;
        s.limitOn[CScrSummarySubRpt::kHighFail] = 1, s.limit[CScrSummarySubRpt::kHighFail] = high;
    };
    sub(u"Mantle temperature", u"temp", u"\u00b0C", 260.0);
    // The ratio is above 20 whatever the record: even the lowest temperature over the highest
    // pressure, 250 / 12, is about 20.8.
    sub(u"Temperature per pressure", u"temp / p", u"\u00b0C/kPa", 20.0);
    CReportModel model(CStr(u"Summary"));
    CReportPageData* page = model.AddPage(report.GetName());
    ASSERT_NE(report.Build(*page, model, nullptr, &sets, &data, nullptr), nullptr);
    const CheckResultList results = report.GetPassFail(&sets, &data);
    ASSERT_EQ(results.GetEntries().size(), 2u);
    // Flag 0 marks a result within its limits: no temperature exceeds 254, so the limit of 260
    // holds.
    EXPECT_EQ(results.GetEntries()[0].GetFlag(0), 1);
    EXPECT_EQ(results.GetEntries()[1].GetFlag(1), 1) << "252 / 12.00 on average is above 20";
    CReportPageWin window(2);
    window.Attach(page);
    ASSERT_TRUE(window.CreatePageWindow(report.GetName(), main.GetClientRect(), &main));
    // Update and the pending messages have to come before the picture, so that the page has been
    // drawn when it is taken.
    window.Update(0);
    ui::test::ProcessPending();
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    // Does nothing when the folder already exists, so repeated runs simply write the picture
    // again.
    std::filesystem::create_directories(folder);
    ASSERT_TRUE(ui::test::GrabPng(window.GetHandle(), (folder / "ScheduleSummaryReport.png").string()));
    window.DestroyWindow();
}

} // namespace
} // namespace summarytest
