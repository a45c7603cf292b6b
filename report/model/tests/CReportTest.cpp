/*
 * Covers the reports themselves: collecting their errors, availability by option flags, texts for
 * identifiers and scales, column formats, and the streams that reports and report lists are stored
 * in. Collected error texts and lists of sub-reports both end up as tables on a page, so those
 * tests read the result back through the table's columns. The stream tests compare exact bytes,
 * which means that a change to the stored form shows up here at once. Expected texts are mostly
 * loaded by resource number through CStr, not spelled out.
 */
#include "report/model/CBaseReport.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportTypeText.h"
#include "report/model/tests/CStrPrinter.h"
#include "report/model/tests/TestReportType.h"

#include "foundation/COptionKeyNotify.h"
#include "foundation/QuantityTypes.h"
#include "foundation/tests/LocaleScope.h"
#include "foundation/tests/TestBytes.h"
#include "resources/ids/Foundation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

namespace {

TEST(CReport, CollectionOffKeepsNothing) {
    CBaseReport report;
    report.SetCollectErrors(false);
    // The return value tells whether the error was taken: 0 while collection is off, 1 once it is
    // on. What was refused in between is not made up for later.
    EXPECT_EQ(report.AddErrorMessage(10348), 0);
    EXPECT_EQ(report.AddErrorText(u"x"), 0);
    EXPECT_EQ(report.AddNoSampleDataError(), 0);
    EXPECT_EQ(report.AddMemoryExhaustedError(), 0);
    EXPECT_TRUE(report.GetErrorTexts().empty());
    EXPECT_FALSE(report.HasErrors());
    report.SetCollectErrors(true);
    EXPECT_EQ(report.AddErrorMessage(10348), 1);
    EXPECT_EQ(report.GetErrorTexts(), std::vector<CStr>{CStr(10348u)});
}

TEST(CReport, BlankTextsAreNoErrorsAndTheNumberedTextsAreExact) {
    TestReportType report(100);
    // A blank text is accepted and stored, it just does not count as an error. That is why the
    // numbered texts below sit at the indices 2 and 3.
    EXPECT_EQ(report.AddErrorText(u""), 1);
    report.AddErrorText(u" \t ");
    EXPECT_FALSE(report.HasErrors());
    report.AddNoSampleDataError();
    report.AddMemoryExhaustedError();
    EXPECT_TRUE(report.HasErrors());
    // The message carries the class name of the concrete report, so renaming a report class
    // changes what the user reads.
    EXPECT_EQ(report.GetErrorTexts()[2], u"1001-  INTERNAL ERROR: No sample data items passed to class TestReportType");
    EXPECT_EQ(report.GetErrorTexts()[3], u"1002-  INTERNAL: Memory Exhausted Generating This Report");
}

TEST(CReport, TheErrorTableListsTheTextsUnderTheReportsName) {
    CReportPageData page(u"Page");
    TestReportType report(100);
    // Without any errors the call still makes a table with its column and zero rows, and a null
    // anchor leaves it without placement links.
    CReportTableData* empty = report.AddReportErrorTable(page, nullptr);
    EXPECT_EQ(empty->GetTitleText(), u"Test report");
    ASSERT_EQ(empty->GetColumnCount(), 1u);
    EXPECT_EQ(empty->GetColumn(0)->data->GetRowCount(), 0u);
    EXPECT_TRUE(empty->HasNoPlacementLinks());

    report.AddErrorText(u"first");
    report.AddErrorText(u"second");
    // The second call builds another table from the texts collected so far and hangs it below the
    // first; the rectangle's top stays 0, since the gap of 6 is stored separately.
    CReportTableData* table = report.AddReportErrorTable(page, empty);
    EXPECT_EQ(table->GetAnchor(), empty);
    EXPECT_EQ(table->GetVerticalGap(), 6);
    EXPECT_TRUE(ItemRectEquals(table->GetRect(), MakeItemRect(75, 0, 775, 50)));
    EXPECT_FALSE(table->IsShowColumnHeaders());
    auto column = table->GetColumn(0);
    EXPECT_EQ(column->width, 500);
    EXPECT_EQ(column->alignment, 0);
    EXPECT_TRUE(column->title.GetText().IsEmpty());
    EXPECT_EQ(column->GetCellText(1), u"second");
}

TEST(CReportTypeBase, AvailableWhileItsOptionFlagIsSet) {
    CScopedOptionFlags flags;
    // The second argument names the option flag that a report waits for. Flag 99 is not set in
    // this test, so the third report stays unavailable whatever else is switched on.
    TestReportType plain(100, 0), service(111, OPTION_SERVICE_MODE), broken(100, 99);
    EXPECT_FALSE(plain.IsAvailable());
    EXPECT_FALSE(service.IsAvailable());
    SetOptionFlag(0);
    EXPECT_TRUE(plain.IsAvailable());
    // Setting one flag must not open reports that wait for another.
    EXPECT_FALSE(service.IsAvailable());
    SetOptionFlag(OPTION_SERVICE_MODE);
    EXPECT_TRUE(service.IsAvailable());
    EXPECT_FALSE(broken.IsAvailable());
    EXPECT_EQ(plain.HasOptions(), 1);
    EXPECT_EQ(plain.GetOptionsPaneKey(), 1234);
    EXPECT_EQ(plain.GetInteractiveCaption(5), u"Plot");
    EXPECT_FALSE(plain.UsesPointSelection());
}

TEST(ReportTypeIdToText, IdentifiersAndTheirAliases) {
    // Several identifiers lead to one text, such as 100 and 2000. The range from 2007 to 2016 has
    // numbered names instead: 2016 - 2007 + 1 gives User report 10. Neighbours just outside the
    // known ranges, like 99 and 2021, get the text for no value.
    const struct {
        ReportID id;
        CStr text;
    } cases[] = {
        {100, CStr(3400u)}, {2000, CStr(3400u)}, {1002, CStr(3401u)}, {2018, CStr(3401u)}, {105, CStr(3405u)},
        {111, CStr(3411u)}, {1010, CStr(3415u)}, {116, CStr(3416u)}, {123, CStr(3423u)}, {2017, CStr(3424u)},
        {126, CStr(3645u)}, {1011, CStr(3645u)}, {128, CStr(3647u)}, {1001, CStr(3426u)}, {1007, CStr(3427u)},
        {2003, CStr(3428u)}, {2006, CStr(3431u)}, {2007, CStr(u"User report 1")}, {2016, CStr(u"User report 10")},
        {2020, CStr(3676u)}, {1009, CStr(res::IDS_META_NO_VALUE)}, {129, CStr(res::IDS_META_NO_VALUE)},
        {999, CStr(res::IDS_META_NO_VALUE)}, {99, CStr(res::IDS_META_NO_VALUE)}, {2021, CStr(res::IDS_META_NO_VALUE)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReportTypeIdToText(c.id), c.text) << c.id;
        EXPECT_FALSE(c.text.IsEmpty()) << c.id;
    }
    // Sweeps the whole gap between the two groups of identifiers. ASSERT ends the test at the
    // first wrong one, where EXPECT could report 871 failures.
    for (ReportID id = 129; id < 1000; ++id) ASSERT_EQ(ReportTypeIdToText(id), CStr(res::IDS_META_NO_VALUE)) << id;
}

TEST(ScaleToText, FourScalesAndTheRest) {
    EXPECT_EQ(ScaleToText(0), CStr(3574u));
    EXPECT_EQ(ScaleToText(1), CStr(3575u));
    // Scales 2 and 3 reuse the texts of 0 and 1 with a suffix, so a changed resource text alters
    // two scales at once.
    EXPECT_EQ(ScaleToText(2), CStr(3574u) + u" (2)");
    EXPECT_EQ(ScaleToText(3), CStr(3575u) + u" (2)");
    EXPECT_EQ(ScaleToText(4), CStr(res::IDS_META_NO_VALUE));
    EXPECT_EQ(ScaleToText(-1), CStr(res::IDS_META_NO_VALUE));
}

TEST(ApplyColumnFormat, TheFormsOfADescription) {
    LocaleScope locale("C.UTF-8");
    auto data = CDataSetColumn::Create();
    const double value = 12345.678;
    data->AddValues(&value, 1);
    CTableColumnInfo column(data);
    const TNumericDesc<double>& desc = GetGenericNumericDesc(2);
    // Form 0 is fixed and form 1 uses the exponent. Form 2 decides by the bounds: 12345.678 lies
    // above 1000 and gets the exponent. The unlisted forms 3 and -1 are accepted too and show the
    // exponent for this value.
    const struct {
        int form;
        const char16_t* text;
    } cases[] = {{0, u"12345.68"}, {1, u"1.23e+04"}, {2, u"1.23e+04"}, {3, u"1.23e+04"}, {-1, u"1.23e+04"}};
    for (const auto& c : cases) {
        ApplyColumnFormat(column, SColumnFormatDesc{c.form, &desc, 0.01, 1000.0, false});
        EXPECT_EQ(column.GetCellText(0).Trim(), c.text) << c.form;
    }
    // The same form 2 with its upper bound raised to 1000000 now contains the value, which
    // therefore appears in fixed notation.
    ApplyColumnFormat(column, SColumnFormatDesc{2, &desc, 0.01, 1e6, false});
    EXPECT_EQ(column.GetCellText(0).Trim(), u"12345.68");
}

TEST(SkipLegacyReportRecord, BothTextFormsThenEightBytes) {
    std::ostringstream title, empty;
    CStr(u"title").Write(title);
    CStr().Write(empty);
    const std::string narrow(80, 'n');
    const std::string tail = Bytes({1, 2, 3, 4, 5, 6, 7, 8});
    // Each of the two texts may be in the form CStr writes or a plain block of 80 bytes. The mixed
    // third record shows that the form has to be recognised for each text separately, not once per
    // record.
    const std::string records[] = {title.str() + empty.str() + tail, narrow + narrow + tail, narrow + title.str() + tail};
    for (const std::string& record : records) {
        // The extra Z is a marker: reading it next proves that the skip consumed the record to its
        // last byte and nothing beyond.
        std::istringstream in(record + "Z");
        EXPECT_TRUE(SkipLegacyReportRecord(in));
        EXPECT_EQ(in.get(), 'Z');
        // One byte short, so the skip must report failure instead of accepting a truncated tail.
        std::istringstream cut(record.substr(0, record.size() - 1));
        EXPECT_FALSE(SkipLegacyReportRecord(cut));
    }
}

TEST(CBaseReport, StoresItsEnabledFlag) {
    CBaseReport report;
    EXPECT_EQ(report.GetName(), u"ERROR");
    EXPECT_EQ(report.GetClassName(), u"CBaseReport");
    EXPECT_EQ(report.GetPartCount(), 1);
    EXPECT_EQ(report.HasOptions(), 0);
    report.SetEnabled(false);
    std::ostringstream out;
    EXPECT_TRUE(report.WriteToStream(out));
    // A leading 1, then the enabled flag in two bytes; an enabled report ends in 1, 0, as the list
    // streams below show.
    EXPECT_EQ(out.str(), Bytes({1, 0, 0}));
    // Returns the flag to enabled, so that the read that follows has something to change.
    report.Reset();
    EXPECT_TRUE(report.IsEnabled());
    std::istringstream in(Bytes({1, 0, 0}));
    EXPECT_TRUE(report.ReadFromStream(in));
    EXPECT_FALSE(report.IsEnabled());
}

// The list body: count, then per entry a null flag and the entry's stream.
TEST(CBaseReportList, AReadGrowsWithPlainReportsAndEmptiesFlaggedEntries) {
    CBaseReportList list(1, true);
    list.SetAt(0, new CBaseReport);
    // Traced: 1, then the count 3, 0. Entry 0 has the null flag 1, 0 and no body. Entry 1 has the
    // flag 0, 0 and the body 1, 1, 0, an enabled report. Entry 2 has the flag 0, 0 and the body 1,
    // 0, 0, a disabled one.
    std::istringstream in(Bytes({1, 3, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0}));
    ASSERT_TRUE(list.ReadFromStream(in));
    ASSERT_EQ(list.GetCount(), 3);
    // The report stored here before the read is gone, because the stream flags this entry as null.
    EXPECT_EQ(list.GetAt(0), nullptr);
    ASSERT_NE(list.GetAt(1), nullptr);
    EXPECT_EQ(list.GetAt(1)->GetClassName(), u"CBaseReport");
    EXPECT_FALSE(list.GetAt(2)->IsEnabled());

    std::ostringstream out;
    EXPECT_TRUE(list.WriteToStream(out));
    EXPECT_EQ(out.str(), Bytes({1, 3, 0, 1, 0, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0}));

    // A shorter list read drops (and deletes) the entries beyond it.
    std::istringstream shorter(Bytes({1, 1, 0, 1, 0}));
    ASSERT_TRUE(list.ReadFromStream(shorter));
    EXPECT_EQ(list.GetCount(), 1);

    // The second argument says whether the list owns its entries. A list that only borrows them
    // refuses to read, although the same bytes were accepted by the owning list.
    CBaseReportList borrowed(1, false);
    std::istringstream again(Bytes({1, 1, 0, 1, 0}));
    EXPECT_FALSE(borrowed.ReadFromStream(again));
    // Lives on the stack, so an owning list must not keep it: deleting it later would be an error.
    CBaseReport outside;
    EXPECT_EQ(list.SetAt(5, &outside), nullptr);  // beyond the count: nothing stored
}

// Sets name and state in the constructor, so that a list can be filled with a single new
// expression per entry.
class NamedReport : public CBaseReport {
public:
    NamedReport(const CStr& name, bool enabled) {
        SetName(name);
        SetEnabled(enabled);
    }
};

TEST(CBaseReportList, TheSubReportTable) {
    CReportPageData page(u"Page");
    CReportTableData* anchor = page.AddTableItem();
    // Entry 1 is left null on purpose. The table skips it, so the report at index 2 appears in row
    // 1 and there are two rows in all; a row number is not an index into the list.
    CBaseReportList list(3, true);
    list.SetAt(0, new NamedReport(u"Summary", true));
    list.SetAt(2, new NamedReport(u"Plot", false));
    CReportTableData* table = list.AddSubReportTable(page, true, anchor);
    EXPECT_EQ(table->GetTitleText(), CStr(3067u));
    EXPECT_EQ(table->GetAnchor(), anchor);
    EXPECT_EQ(table->GetColumn(0)->GetCellText(0), u"Summary:");
    EXPECT_EQ(table->GetColumn(1)->GetCellText(0), CStr(10348u));
    EXPECT_EQ(table->GetColumn(0)->GetCellText(1), u"Plot:");
    EXPECT_EQ(table->GetColumn(1)->GetCellText(1), CStr(10349u));
    EXPECT_EQ(table->GetColumn(0)->data->GetRowCount(), 2u);
    EXPECT_EQ(table->GetRect().left, 75);
    EXPECT_EQ(table->GetRect().right, 775);
}

TEST(SReportResults, TheSecondSeriesHasTheLengthOfTheFirst) {
    SReportResults plain(u"BET");
    EXPECT_TRUE(plain.first.empty());
    // The second series is one value long against three in the first; it is filled up with NaN to
    // 1.0, NaN, NaN, so both can be walked with one index.
    SReportResults results(u"BET", u"p/p0", {0.1, 0.2, 0.3}, {1.0});
    EXPECT_EQ(results.first.size(), 3u);
    ASSERT_EQ(results.second.size(), 3u);
    EXPECT_EQ(results.second[0], 1.0);
    EXPECT_TRUE(std::isnan(results.second[2]));
}

} // namespace
