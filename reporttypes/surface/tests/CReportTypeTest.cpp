// The report-kind base: sample counts, part titles, styled curves, the placeholder part and
// notices, the snapshot form with exclusions, the report-pressures edit and registration.
#include "reporttypebase/CReportType.h"

#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CVHEditorBase.h"
#include "foundation/CContainerSnapshot.h"
#include "foundation/CDataArchive.h"
#include "foundation/COptionKeyNotify.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"
#include "report/model/CReportCurveFunction.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/SampleReportTypes.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <sstream>

namespace {

// Exercises the report-kind base class through small test kinds, most cases being rows of a table
// with their expected values. A test typically builds a sample or a bare kind, wraps it in a list
// of data sets, calls the kind and then reads back the page items, curves, archive bytes or row
// masks it produced. Exclusions live as one bit per kind in each collected row's mask, so several
// tests check that a neighbouring kind's bit survives. The validation check, the pressures dialog
// and the report-list release are static hooks shared by the whole process, so the tests that
// install them clear them again on the way out.
void KindFillList(GADList& list, int count) {
    for (int i = 0; i < count; ++i) list.Append(std::make_unique<GAD>(nullptr));
}

// Outside interactive mode the count follows the overlays switch, and in interactive mode it
// follows use-all. The last two cases set the two switches against each other: with three data
// sets, use-all without overlays gives 3 and overlays without use-all gives 1, so reading the
// wrong switch fails.
TEST(CReportTypeTest, SampleCountFollowsOverlaysOrUseAllSamples) {
    const struct {
        int dataSets;
        bool interactive, overlays, useAll;
        std::int32_t expected;
    } cases[] = {
        {0, false, true, true, 0}, {0, true, false, true, 0}, {0, true, true, false, 0},  // empty: 0 in every mode
        {3, false, false, false, 1}, {3, false, true, false, 3},                          // overlays
        {3, true, false, true, 3}, {3, true, true, false, 1},                              // interactive: use-all
    };
    for (const auto& c : cases) {
        TestKind kind(nullptr, 103);
        kind.overlays = c.overlays;
        kind.SetInteractive(c.interactive);
        kind.SetUseAllSamples(c.useAll);
        GADList list;
        KindFillList(list, c.dataSets);
        EXPECT_EQ(kind.GetSampleCount(list), c.expected) << c.dataSets << c.interactive << c.overlays << c.useAll;
    }
}

// Parts count from 0 but are shown from 1, and part 0 has no suffix: part 2 reads " - 3". A kind
// whose base title is empty still gets the suffix, so part 1 of kind 124 is " - 2" alone.
TEST(CReportTypeTest, PartTitlesAreTheKindsTitleWithAPartSuffix) {
    CScopedOptionFlags flags;
    const CStr bet(5201u);
    const struct {
        ReportID id;
        int part;
        CStr expected;
    } cases[] = {
        {103, 0, bet}, {103, 2, bet + u" - 3"}, {124, 0, CStr()}, {124, 1, CStr(u" - 2")}, {126, 0, CStr()},
    };
    for (const auto& c : cases) EXPECT_EQ(TestKind(nullptr, c.id).GetPartTitle(c.part).Str(), c.expected.Str()) << c.id;
    // The sample log's title follows the user-rights option when it is asked.
    TestKind log(nullptr, 112);
    EXPECT_EQ(log.GetPartTitle(0).Str(), CStr(3313u).Str());
    // The same object is asked again after the option changes, so the title has to be looked up on
    // each call and cannot be kept from construction.
    SetOptionFlag(OPTION_USER_RIGHTS);
    EXPECT_EQ(log.GetPartTitle(0).Str(), CStr(3724u).Str());
}

// The draw mode follows from what accompanies the points: a companion curve or a fitted line
// leaves markers only, and without either the points are joined by a line. Series 12 takes the
// colour of series 2, so series numbers beyond the palette are folded back into it. With variant
// 1, interactive series 0 takes colour 1 and series 3 takes a lightened colour 5.
TEST(CReportTypeTest, GraphCurvesTakeColourAndMarkerBySeries) {
    // The fitted line's expected colour: that of its own series, desaturated by 0.4, the same
    // treatment a companion curve gets.
    const COLORREF light1 = DesaturateColor(GetSeriesColor(1), 0.4f);
    const struct {
        const char* name;
        bool interactive;
        std::uint16_t series;
        int companion;
        bool withLine;
        std::uint16_t variant;
        std::int32_t marker;
        COLORREF colour;
        std::int32_t drawMode;
        std::int32_t companionMarker;  // 0: no companion
    } cases[] = {
        {"report series 12", false, 12, 0, false, 0, 1, GetSeriesColor(2), CURVE_LINE_AND_MARKERS, 0},
        {"interactive companion 0", true, 0, 1, false, 0, 4, GetSeriesColor(0), CURVE_MARKERS, 7},
        {"interactive companion 7", true, 7, 1, false, 0, 4, GetSeriesColor(7), CURVE_MARKERS, 8},
        {"interactive series 0 variant 1", true, 0, 0, false, 1, GetMarkerIndex(1), GetSeriesColor(1), CURVE_LINE_AND_MARKERS, 0},
        {"interactive series 3 variant 1", true, 3, 0, false, 1, 11, DesaturateColor(GetSeriesColor(5), 0.4f),
         CURVE_LINE_AND_MARKERS, 0},
        {"report with line", false, 1, 0, true, 0, GetMarkerIndex(1), GetSeriesColor(1), CURVE_MARKERS, 0},
    };
    for (const auto& c : cases) {
        TestKind kind(nullptr, 103);
        // The mode is set before the curve is added because the marker and colour are chosen
        // during that call.
        kind.SetInteractive(c.interactive);
        CReportGraphData graph;
        CReportGraphCurve* curve = kind.AddGraphCurve(graph, u"points", 1, 2, c.series, c.companion, c.withLine, c.variant);
        ASSERT_NE(curve, nullptr) << c.name;
        EXPECT_EQ(curve->GetTitleText().Str(), u"points") << c.name;
        EXPECT_EQ(curve->GetSlot(CURVE_SLOT_X).axisId, 1) << c.name;
        EXPECT_EQ(curve->GetSlot(CURVE_SLOT_Y).axisId, 2) << c.name;
        EXPECT_EQ(curve->markerShape, c.marker) << c.name;
        EXPECT_EQ(curve->lineColor, c.colour) << c.name;
        EXPECT_EQ(curve->drawMode, c.drawMode) << c.name;
        EXPECT_EQ(curve->penStyle, 0) << c.name;
        EXPECT_EQ(curve->visible, 1) << c.name;
        EXPECT_EQ(curve->fitLine != nullptr, c.withLine) << c.name;
        CReportGraphCurve* left = GetLinkedCurve(*curve);
        // A linked curve exists exactly when a companion was asked for; the 0 in the table stands
        // for none.
        EXPECT_EQ(left != nullptr, c.companionMarker != 0) << c.name;
        if (left) {
            EXPECT_EQ(left->markerShape, c.companionMarker) << c.name;
            EXPECT_EQ(left->drawMode, CURVE_MARKERS) << c.name;
            // The companion keeps the series' hue in the lighter shade, so the pair reads as
            // belonging together, while its marker differs from the main curve's: 7 beside 4 for
            // series 0, 8 beside 4 for series 7.
            EXPECT_EQ(left->lineColor, DesaturateColor(GetSeriesColor(c.series), 0.4f)) << c.name;
            EXPECT_EQ(left->GetTitleText().Str(), CStr(5062u).Str()) << c.name;
            // The two curves must not share their X data, or points added to one would shift the
            // other's.
            EXPECT_NE(left->GetXData(), curve->GetXData()) << c.name;
        }
    }
    // The table above checks only whether a fitted line exists. This checks how it looks: series 1
    // with a line, drawn in the lightened colour and with the same pen style 0 as the curve.
    TestKind kind(nullptr, 103);
    CReportGraphData graph;
    CReportGraphCurve* curve = kind.AddGraphCurve(graph, u"fit", 1, 2, 1, 0, true, 0);
    ASSERT_NE(curve->fitLine, nullptr);
    EXPECT_EQ(curve->fitLine->GetColor(), light1);
    EXPECT_EQ(curve->fitLine->GetPenStyle(), 0);
}

// Collects plain pointers for counting and inspection. The page keeps ownership, so the result
// must not be used after the page is gone.
std::vector<CReportDataItemBase*> KindPageItems(const CReportPageData& page) {
    std::vector<CReportDataItemBase*> items;
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it) items.push_back(it->get());
    return items;
}

TEST(CReportTypeTest, PlaceholderPartAndNotGeneratedNotice) {
    TestSample sample;
    TestKind& kind = sample.Kind(103);
    GADList list;
    list.Append(std::make_unique<GAD>(&sample));
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");

    // The cast is part of the check: a part of another type gives null and stops the test. Null is
    // passed as the previous item, which is why the table's anchor is expected to be null below.
    auto* table = dynamic_cast<CReportTableData*>(kind.MakeReportPart(0, model, *page, list, nullptr));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTitleText().Str(), CStr(6461u).Str());
    EXPECT_EQ(table->GetRect().left, 75);
    EXPECT_EQ(table->GetRect().right, 775);
    EXPECT_EQ(table->GetAnchor(), nullptr);
    EXPECT_TRUE(table->IsShowColumnHeaders());
    ASSERT_EQ(table->GetColumnCount(), 1u);
    const auto column = table->GetColumn(0);
    EXPECT_EQ(column->width, 500);
    EXPECT_EQ(column->alignment, 1);
    // Row 0 of the single column is blank and row 1 holds the sample's path.
    EXPECT_EQ(column->GetCellText(0).Str(), u"");
    // The path is shown as it stands, placeholder-like text included.
    EXPECT_EQ(column->GetCellText(1).Str(), u"/data/run {%0-v%} 7.SMP");

    // A report that generates adds nothing; one that fails gets its notice below the given item.
    EXPECT_EQ(kind.AddNotGeneratedNotice(list, *page, table), table);
    // Finding out whether the report generates means running it, here with a count of 1. Getting
    // the table back unchanged is how the call says that nothing was added.
    EXPECT_EQ(kind.lastCount, 1);
    kind.plotSucceeds = false;
    auto* notice = dynamic_cast<CReportTextData*>(kind.AddNotGeneratedNotice(list, *page, table));
    ASSERT_NE(notice, nullptr);
    // The sentence is built from the report's name, so changing the name changes the notice.
    EXPECT_EQ(notice->GetTextCell().GetText().Str(), u"Test report not generated.");
    // A name ending in ":" (the DFT kinds') does not carry it into the sentence.
    kind.reportName = u"DFT Pore Size Report:";
    // The second notice goes on a page of its own so that the item count of the first page,
    // checked at the end, stays at two.
    CReportPageData* other = model.AddPage(u"named");
    auto* named = dynamic_cast<CReportTextData*>(kind.AddNotGeneratedNotice(list, *other, nullptr));
    ASSERT_NE(named, nullptr);
    EXPECT_EQ(named->GetTextCell().GetText().Str(), u"DFT Pore Size Report not generated.");
    kind.reportName = u"Test report";
    EXPECT_EQ(notice->GetRect().left, 0);
    EXPECT_EQ(notice->GetRect().right, 775);
    EXPECT_EQ(notice->GetRect().bottom - notice->GetRect().top, 25);
    // Alignment is compared with that of an item centred through the public call, so the test does
    // not depend on the number behind it.
    CReportTextData centred;
    centred.SetAlignCenter();
    EXPECT_EQ(notice->GetAlignment(), centred.GetAlignment());
    EXPECT_EQ(notice->GetStyleSlot(), 2);
    // The notice hangs below the item it was given, with a gap of 6, so it moves with the table if
    // that grows.
    EXPECT_EQ(notice->GetAnchor(), table);
    EXPECT_EQ(notice->GetVerticalGap(), 6);
    // The table and one notice: the call that succeeded left no trace on the page.
    EXPECT_EQ(KindPageItems(*page).size(), 2u);
}

// Four conditions must hold together: the validation report is selected, this kind is selected,
// the installed check accepts the pair and the kind's own check fails. The first case meets them
// all and each of the others drops exactly one.
TEST(CReportTypeTest, ValidationNoticeOnlyWhenTheValidationReportCoversTheKind) {
    // The check is static and would reach later tests, so a destructor clears it however this test
    // ends.
    struct ScopedCheck {
        ~ScopedCheck() { CReportType::SetValidationCheck({}); }
    } restore;
    const struct {
        bool validationSelected, kindSelected, checkOn, checkFails, noticed;
    } cases[] = {
        {true, true, true, true, true},  {false, true, true, true, false}, {true, false, true, true, false},
        {true, true, false, true, false}, {true, true, true, false, false},
    };
    for (const auto& c : cases) {
        TestSample sample({{103, true}, {122, false}});
        if (c.validationSelected) sample.selected.insert(122);
        if (c.kindSelected) sample.selected.insert(103);
        // The function holds the current case by reference, so it is replaced on each pass and
        // cleared after the loop, before the table of cases goes out of scope.
        CReportType::SetValidationCheck([&c](const CReportTypeBase& validation, ReportID id) {
            return c.checkOn && validation.GetReportId() == 122 && id == 103;
        });
        TestKind& kind = sample.Kind(103);
        kind.checkFails = c.checkFails;
        GADList list;
        list.Append(std::make_unique<GAD>(&sample));
        CReportModel model(u"report");
        CReportPageData* page = model.AddPage(u"page");
        CReportDataItemBase* item = kind.AppendExtraItem(list, *page, nullptr);
        EXPECT_EQ(item != nullptr, c.noticed);
        if (auto* text = dynamic_cast<CReportTextData*>(item)) {
            EXPECT_EQ(text->GetTextCell().GetText().Str(), CStr(8054u).Str());
        }
    }
    // Without the validation kind's check installed nothing is ever noticed.
    CReportType::SetValidationCheck({});
    // Both kinds are selected and 103 fails its check, so only the absent function can make the
    // answer false.
    TestSample sample({{103, true}, {122, false}});
    sample.selected = {103, 122};
    sample.Kind(103).checkFails = true;
    GADList list;
    list.Append(std::make_unique<GAD>(&sample));
    EXPECT_FALSE(sample.Kind(103).IsCheckedByValidation(list));
}

// What another page asks of a kind (its check for the validation report, the notice above its
// own parts, the not-generated test) may run its calculation again; the kind's error texts and
// collection switch stay as its own run left them, even when that calculation starts its texts
// over, so its error part does not change with what else is reported.
TEST(CReportTypeTest, ChecksForOtherPagesLeaveTheKindsErrorTexts) {
    struct ScopedCheck {
        ~ScopedCheck() { CReportType::SetValidationCheck({}); }
    } restore;
    CReportType::SetValidationCheck([](const CReportTypeBase& validation, ReportID id) {
        return validation.GetReportId() == 122 && id == 103;
    });
    // Its calculation starts its texts over, as a kind does whose error part shows one run.
    class RerunKind : public TestKind {
    public:
        using TestKind::TestKind;
        // Wipes the texts and leaves "again" behind, which makes a lost text visible: if a caller
        // did not put the earlier texts back, the list would read "again" instead of "own run".
        bool DoPlotReport(GADList& list, std::int32_t count) override {
            ClearErrors();
            AddErrorText(u"again");
            return TestKind::DoPlotReport(list, count);
        }
        // Runs the calculation as a side effect, so asking for validation disturbs the texts just
        // as a report run does. True means that the check found a problem.
        bool Validate(GADList& list) override {
            DoPlotReport(list, 1);
            return checkFails;
        }
    };
    // The sample is made with kind 122 only, because 103 has to be the rerunning kind and is added
    // by hand. The owned list keeps it alive and the kinds list refers to it by plain pointer, so
    // both entries are needed.
    TestSample sample({{122, false}});
    sample.owned.push_back(std::make_unique<RerunKind>(&sample.options, 103));
    sample.kinds.Append(sample.owned.back().get());
    sample.selected = {103, 122};
    TestKind& kind = *sample.owned.back();
    // Failing both the check and the run makes each of the three questions below take its noticing
    // path; the two that return an item would otherwise return null.
    kind.checkFails = true;
    kind.plotSucceeds = false;
    GADList list;
    list.Append(std::make_unique<GAD>(&sample));
    CReportModel model(u"report");
    CReportPageData* page = model.AddPage(u"page");
    const struct {
        const char* what;
        std::function<void()> ask;
    } asks[] = {
        {"ValidateQuietly", [&] { EXPECT_TRUE(kind.ValidateQuietly(list)); }},
        {"AppendExtraItem", [&] { EXPECT_NE(kind.AppendExtraItem(list, *page, nullptr), nullptr); }},
        {"AddNotGeneratedNotice", [&] { EXPECT_NE(kind.AddNotGeneratedNotice(list, *page, nullptr), nullptr); }},
    };
    for (const auto& a : asks)
        for (bool collecting : {true, false}) {
            SCOPED_TRACE(std::string(a.what) + (collecting ? ", collecting" : ", not collecting"));
            // Collecting is switched on while "own run" is stored and only then set to the state
            // under test. That way the text is present in both passes and the switch can be
            // checked separately.
            kind.ClearErrors();
            kind.SetCollectErrors(true);
            kind.AddErrorText(u"own run");
            kind.SetCollectErrors(collecting);
            a.ask();
            EXPECT_EQ(kind.GetErrorTexts(), std::vector<CStr>{CStr(u"own run")});
            EXPECT_EQ(kind.IsCollectingErrors(), collecting);
        }
}

// Four rows; 103 excludes rows 1 and 2, 105 rows 0 and 2.
void KindSetExclusions(TestSample& sample) {
    sample.SetRows({{0.1, 1.0}, {0.2, 2.0}, {0.3, 3.0}, {0.4, 4.0}});
    // Bit 0 belongs to 103 and bit 1 to 105, in the order the kinds are given to the sample, and a
    // set bit takes the row out. Row 0 with 0b10 is therefore out for 105 only, and row 2 with
    // 0b11 is out for both.
    const std::uint32_t masks[] = {0b10, 0b01, 0b11, 0};
    for (std::uint16_t r = 0; r < 4; ++r) sample.collected->GetRow(r).AssignedMask = masks[r];
}

TEST(CReportTypeTest, SnapshotsCarryTheKindsExclusions) {
    TestSample sample({{103, true}, {105, true}});
    KindSetExclusions(sample);
    TestKind& kind = sample.Kind(103);
    kind.range.Set(0.05, 0.3, 1);
    kind.setting = 7;

    // Record (version, setting, nested range) and one flag a row.
    std::ostringstream out(std::ios::binary);
    CDataArchive store(out);
    kind.SerializeWithExclusions(store);
    const std::string bytes = out.str();
    // The kind's record takes 22 bytes: 1 for the version, 2 for the setting and 19 for the range.
    // After it come a 4-byte row count and 2 bytes for each of the four rows, 34 in total.
    EXPECT_EQ(bytes.size(), 1u + 2u + 19u + 4u + 4u * 2u);
    // From byte 22 on: the count 4 with its low byte first, then the flags 0, 1, 1, 0, which are
    // 103's bits alone. The length is given explicitly because the text contains zero bytes.
    EXPECT_EQ(bytes.substr(22), std::string("\x04\0\0\0\0\0\x01\0\x01\0\0\0", 12));

    CContainerSnapshot snapshot(kind);
    kind.range.Set(0.5, 0.9, 0);
    kind.setting = 1;
    // Flips both kinds' bits in each row after the snapshot is taken, so the restore has something
    // to undo for 103 and something to leave alone for 105.
    for (std::uint16_t r = 0; r < 4; ++r) sample.collected->GetRow(r).AssignedMask = 0b11 ^ sample.collected->GetRow(r).AssignedMask;
    snapshot.Restore();
    EXPECT_EQ(kind.range.GetLowerLimit(), 0.05);
    EXPECT_EQ(kind.range.GetUpperLimit(), 0.3);
    EXPECT_EQ(kind.range.GetMode(), 1);
    EXPECT_EQ(kind.setting, 7);
    // 103's bits are back; 105's stay as they were changed.
    const std::uint32_t restored[] = {0b00, 0b11, 0b01, 0b10};
    for (std::uint16_t r = 0; r < 4; ++r) EXPECT_EQ(sample.collected->GetRow(r).AssignedMask, restored[r]) << r;

    // A kind outside a sample's options keeps its record only.
    TestKind prototype(nullptr, 103);
    std::ostringstream alone(std::ios::binary);
    CDataArchive aloneArchive(alone);
    prototype.SerializeWithExclusions(aloneArchive);
    // Only the 22-byte record is written, without a row count or flags, since there are no
    // collected rows to take them from.
    EXPECT_EQ(alone.str().size(), 22u);

    // Flag vectors shorter or longer than the table; a kind not in the table's list.
    CReportType::ApplyExclusionFlags(*sample.collected, 105, {true});
    CReportType::ApplyExclusionFlags(*sample.collected, 103, {false, false, false, false, true, true});
    CReportType::ApplyExclusionFlags(*sample.collected, 104, {true, true, true, true});
    // Starting from the restored masks, the single flag for 105 sets bit 1 of row 0 and leaves its
    // later rows as they were. The six flags for 103 clear bit 0 in the four rows and the surplus
    // two are ignored. Kind 104 has no bit here, so its flags change nothing.
    const std::uint32_t after[] = {0b10, 0b10, 0b00, 0b10};
    for (std::uint16_t r = 0; r < 4; ++r) EXPECT_EQ(sample.collected->GetRow(r).AssignedMask, after[r]) << r;
    EXPECT_TRUE(CReportType::CollectExclusionFlags(*sample.collected, 104).empty());
}

// A minimal editor that hands out a parent window and remembers whether it was marked modified.
// Its window is null until a test sets one, which is the case that must open no dialog.
class PressureTestEditor : public CVHEditorBase {
public:
    ui::Window* GetWindow() const override { return window; }
    void SetModified(bool modified) override { this->modified = modified; }
    ui::Window* window = nullptr;
    bool modified = false;
};

TEST(CReportTypeTest, ReportPressuresCancelRestoresAndConfirmWritesThisKindsBitsOnly) {
    ui::Application::Instance();
    // The dialog function below captures locals of this test by reference, so it must not stay
    // installed once the test is over.
    struct ScopedDialog {
        ~ScopedDialog() { CReportType::SetReportPressuresDialog({}); }
    } restore;
    TestSample sample({{103, true}, {105, true}});
    KindSetExclusions(sample);
    sample.adsorptionCount = 4;
    TestKind& kind = sample.Kind(103);
    kind.range.Set(0.05, 0.3, 1);
    TestKind second(nullptr, 200);  // stands for the report pressure table
    second.setting = 3;
    std::uint16_t value = 1;
    ui::Window window;
    PressureTestEditor editor;
    editor.window = &window;

    // Captured by reference, so one installed function answers first as Cancel and later as OK.
    bool confirm = false;
    SReportPressuresRequest seen;
    // Plays the user: it alters the range, the second kind, the value and the points through the
    // request, then returns the answer. The changes are made even when the answer is Cancel, so
    // the caller has to undo them.
    CReportType::SetReportPressuresDialog([&](SReportPressuresRequest& request) {
        seen = request;
        request.range->Set(0.2, 0.25, 0);
        static_cast<TestKind*>(request.second)->setting = 9;
        *request.value = 0;
        // The user takes row 3 out of 103's points and puts row 0 back in for 105.
        request.dataSet->points.GetRow(3).SetAssigned(0, true);
        // Index 1 is 105's bit, which an edit for 103 must not write back even when confirmed.
        request.dataSet->points.GetRow(0).SetAssigned(1, false);
        return confirm;
    });

    // Cancelled: the range, the second kind's setting and the value return to what they were, the
    // editor is not marked modified and row 3 stays in.
    kind.EditReportPressures(&editor, &second, &value);
    EXPECT_EQ(seen.parent, &window);
    EXPECT_EQ(seen.reportId, 103);
    EXPECT_EQ(seen.reportName.Str(), u"Test report");
    EXPECT_EQ(kind.range.GetUpperLimit(), 0.3);
    EXPECT_EQ(kind.range.GetMode(), 1);
    EXPECT_EQ(second.setting, 3);
    EXPECT_EQ(value, 1);
    EXPECT_FALSE(editor.modified);
    EXPECT_EQ(sample.collected->GetRow(3).AssignedMask, 0u);

    confirm = true;
    kind.EditReportPressures(&editor, &second, &value);
    EXPECT_EQ(kind.range.GetUpperLimit(), 0.25);
    EXPECT_EQ(second.setting, 9);
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(editor.modified);
    // Row 3 has gained 103's bit, while row 0 still holds 0b10: the change made for 105 was
    // dropped although the dialog was confirmed.
    const std::uint32_t masks[] = {0b10, 0b01, 0b11, 0b01};
    for (std::uint16_t r = 0; r < 4; ++r) EXPECT_EQ(sample.collected->GetRow(r).AssignedMask, masks[r]) << r;

    // An editor without a window opens nothing.
    seen = {};
    editor.window = nullptr;
    kind.EditReportPressures(&editor, nullptr, nullptr);
    EXPECT_EQ(seen.reportId, 0);
}

// A kind's options listing, reached also through every data object's listing slot.
class ListingKind : public TestKind {
public:
    ListingKind() : TestKind(nullptr, 103) {}
    CReportDataItemBase* AppendOptionsItems(CReportPageData*, std::int32_t value, const CBaseReport*,
                                            CReportDataItemBase* previous) override {
        // Keeps the value it was handed so the test can see that a call through the base class
        // arrived here with its argument intact.
        listed = value;
        return previous;
    }
    std::int32_t listed = 0;
};

TEST(CReportTypeTest, DefaultsReleaseTheSharedListAndListThroughTheKind) {
    ListingKind kind;
    auto list = std::make_shared<GADList>();
    // Watches the list without owning it. Once the only strong reference has been moved into the
    // call, an expired watch shows that the default implementation did not hold on to it.
    std::weak_ptr<GADList> watch = list;
    EXPECT_FALSE(kind.CreateInteractiveEditor(nullptr, nullptr, std::move(list), 0));
    EXPECT_TRUE(watch.expired());
    CCoordSubset& object = kind;
    // Called through the base type on purpose: the row listing has to forward to the kind's own
    // options listing, passing the 7 on as its value.
    EXPECT_EQ(object.AddReportRows(nullptr, 7, nullptr, nullptr), nullptr);
    EXPECT_EQ(kind.listed, 7);
    EXPECT_FALSE(kind.CreateOptionsEditor(nullptr));
    EXPECT_EQ(kind.CreateOldConverter(), nullptr);
}

// Valid flag indexes run from 0 to 25. An index past them still sets the overall mark, so the
// failure is not lost, but asking for that index answers false.
TEST(CReportTypeTest, DataSetFailuresKeepFlagsBelowTwentySix) {
    SDataSetFailures failures;
    // 26 is the first index without a flag: marked failed overall, nothing written past the flags.
    for (std::size_t beyond : {std::size_t{26}, std::size_t{30}}) {
        failures.MarkFailed(beyond);
        EXPECT_EQ(failures.failed, 1);
        EXPECT_FALSE(failures.IsFailed(beyond));
    }
    // Checks each real flag after the out-of-range marks, in case one of them landed inside the
    // array.
    for (std::size_t i = 0; i < SDataSetFailures::kFlagCount; ++i) EXPECT_FALSE(failures.IsFailed(i));
    failures.MarkFailed(25);
    EXPECT_TRUE(failures.IsFailed(25));
    failures.Clear();
    EXPECT_EQ(failures.failed, 0);
    EXPECT_FALSE(failures.IsFailed(25));
}

class ReportKindRegistrationTest : public DataObjectTest {
protected:
    // The file subsystem goes first, while the function that releases its report lists is still
    // installed; only then is that function cleared and the base fixture torn down.
    void TearDown() override {
        files.reset();
        CFileSubsystem::SetReportListRelease({});
        DataObjectTest::TearDown();
    }
    ScopedReportTypeConstructors constructors;
    CScopedOptionFlags flags;
    std::unique_ptr<CFileSubsystem> files = std::make_unique<CFileSubsystem>(u"Dravelin");
};

// Registration creates the kind through the constructor stored under its class name. Whether it is
// offered is asked anew each time: the same object turns from unavailable to available once flag 0
// is set.
TEST_F(ReportKindRegistrationTest, ARegisteredKindIsMadeAtStartUpAndOfferedWhileFlagZeroIsSet) {
    // Installed before registration fills a list, so the lists made here can be released at
    // teardown.
    InstallReportListRelease();
    SetReportTypeConstructor(u"CBETReportType", [this](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        EXPECT_EQ(spec.GetFileName().Str(), u"*.SMP");
        // Works on a copy with the folder pointed at the test's own directory, so the kind's file
        // stays out of the real one while the name pattern is kept.
        CFileSpec here = spec;
        here.SetFolderPath(CStr::FromUtf8(dir.string()));
        return new TestKind(here, access, 103);
    });
    ASSERT_TRUE(RegisterSampleReportTypes(*files));
    CReportListBase* list = files->GetReportList(300);
    // Just one kind appears, the one given a constructor above.
    ASSERT_EQ(list->GetCount(), 1);
    CReportTypeBase* kind = list->GetAt(0);
    EXPECT_TRUE(kind->IsOpen());
    EXPECT_EQ(kind->GetReportId(), 103);
    EXPECT_FALSE(kind->IsAvailable());
    SetOptionFlag(0);
    EXPECT_TRUE(kind->IsAvailable());
}

} // namespace
