// The validation kind: its record in every version, its selection, its listing, its part (the
// result table, the details of the kinds that found problems, the notice when nothing it walks
// is ticked) and the warning line other kinds print when it checks them and they fail.
#include "reporttypes/summary/CValidationReportType.h"

#include "foundation/NMeta.h"
#include "foundation/tests/TestBytes.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/CDataSetColumn.h"
#include "reporttypes/surface/fplot/CFPlotReportType.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"
#include "resources/ids/IsothermPeriphery.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// A kind whose check is there or not and fails or not; its details are a text of its id.
class CheckedKind : public TestKind {
public:
    // checkFails belongs to the base class, so it can't stand in the initializer list and is set
    // in the body.
    CheckedKind(CCoordSubset* owner, ReportID id, bool hasCheck, bool fails) : TestKind(owner, id), hasCheck(hasCheck) {
        checkFails = fails;
    }
    bool HasValidation() const override { return hasCheck; }
    CStr GetInteractiveCaptionText() const override { return CStr(u"kind ") + CStr::FromUtf8(std::to_string(id)); }
    CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel&, GADList&,
                                                 CReportDataItemBase* previous) override {
        CReportTextData* item = page.AddTextItem();
        item->SetText(CTableCellText(u"details " + CStr::FromUtf8(std::to_string(id)), {}));
        // The first details item has nothing above it and keeps its default place. The returned
        // item is what the next kind's details can be placed below.
        if (previous) item->PlaceBelow(previous, 0);
        return item;
    }
    bool hasCheck;
};

using Rows = std::vector<std::pair<CStr, CStr>>;

// Flattens a table's first two columns into label and value pairs. The row count comes from the
// first column alone, so the second must be at least as long; a table with fewer than two columns
// gives no rows.
Rows TableRows(const CReportTableData& table) {
    Rows rows;
    const auto& columns = table.GetColumns();
    if (columns.size() < 2) return rows;
    for (std::size_t r = 0; r < columns[0]->GetColumnDataSet()->GetRowCount(); ++r)
        rows.emplace_back(columns[0]->GetCellText(r), columns[1]->GetCellText(r));
    return rows;
}

// Each item after the heading: "table <title>" or "text <text>".
std::vector<std::string> Items(const CReportPageData& page) {
    std::vector<std::string> items;
    // Walks the page in item order. The heading is a table too, so it leads the expected lists
    // below; an item that is neither text nor table is skipped.
    for (auto it = page.ItemsBegin(); it != page.ItemsEnd(); ++it) {
        if (const auto* text = dynamic_cast<const CReportTextData*>(it->get()))
            items.push_back("text " + text->GetTextCell().GetText().ToUtf8());
        else if (const auto* table = dynamic_cast<const CReportTableData*>(it->get()))
            items.push_back("table " + table->GetTitleText().ToUtf8());
    }
    return items;
}

// Holds a sample whose kind list contains the validation kind under test. Tests add the other
// kinds with Add(), choose flags with TickOnly() and read the outcome with Part().
class ValidationTest : public ::testing::Test {
protected:
    ValidationTest() : sample({}), validation(&sample.options) {
        sample.kinds.Append(&validation);
    }
    // The check is static state shared by all kinds, so one installed by a test would otherwise
    // stay in force for the tests that follow.
    ~ValidationTest() override { CReportType::SetValidationCheck(nullptr); }
    // The sample's list gets a plain pointer while the vector owns the kind. Holding it by
    // unique_ptr keeps that pointer and the returned reference valid when the vector grows.
    CheckedKind& Add(ReportID id, bool hasCheck, bool fails) {
        owned.push_back(std::make_unique<CheckedKind>(&sample.options, id, hasCheck, fails));
        sample.kinds.Append(owned.back().get());
        return *owned.back();
    }
    // A kind's flag sits at its id less 100, so 103 sets flag 3 and 121 sets flag 21, the last of
    // 22. Ids outside 100 to 121 must not be passed, as the index is not checked. An empty list
    // clears every flag.
    void TickOnly(std::initializer_list<ReportID> ids) {
        validation.flags.fill(0);
        for (ReportID id : ids) validation.flags[static_cast<std::size_t>(id - 100)] = 1;
    }
    // The part on a fresh page: its items and the result table's rows.
    std::pair<std::vector<std::string>, Rows> Part() {
        page = std::make_unique<CReportPageData>(u"Page");
        GADList list;
        list.Append(std::make_unique<GAD>(&sample));
        validation.MakeReportPart(0, model, *page, list, nullptr);
        Rows rows;
        // The result table is recognised by its title. Without one the rows come back empty, just
        // as for a table with no rows, so callers compare the items as well.
        for (auto it = page->ItemsBegin(); it != page->ItemsEnd(); ++it)
            if (const auto* table = dynamic_cast<const CReportTableData*>(it->get()))
                if (table->GetTitleText() == CStr(res::IDS_VALIDATION_RESULTS)) rows = TableRows(*table);
        return {Items(*page), rows};
    }

    // The order of these members matters: validation is built with the address of sample.options,
    // so sample must be constructed first and destroyed last.
    TestSample sample;
    CValidationReportType validation;
    std::vector<std::unique_ptr<CheckedKind>> owned;
    CReportModel model{u"Validation"};
    std::unique_ptr<CReportPageData> page;
};

const std::string kHeading = "table " + CStr(res::IDS_VALIDATION_NAME).ToUtf8();
const std::string kResults = "table " + CStr(res::IDS_VALIDATION_RESULTS).ToUtf8();
const std::string kNotice = "text " + CStr(res::IDS_VALIDATION_NONE_SELECTED).ToUtf8();

TEST_F(ValidationTest, AFreshKindValidatesTheIsothermAndBETOnly) {
    // The range runs past both ends of the flags (ids 100 to 121), so ids without a flag must come
    // back as not selected.
    for (ReportID id = 95; id <= 125; ++id) EXPECT_EQ(validation.IsSelected(id), id == 102 || id == 103) << id;
    // A flag of a kind the part does not walk selects nothing.
    validation.flags[11] = 1;
    EXPECT_FALSE(validation.IsSelected(111));
}

TEST_F(ValidationTest, TickingOnlyKindsWithoutChecksToRunGivesTheNotice) {
    // Kinds pile up in the sample from round to round, but only the current one is ticked. Each
    // has a check that would fail, so the empty rows show that it was not run.
    for (ReportID id : {100, 101, 111, 112, 115, 116}) {
        SCOPED_TRACE(id);
        Add(id, true, true);
        TickOnly({id});
        const auto [items, rows] = Part();
        EXPECT_EQ(items, (std::vector<std::string>{kHeading, kResults, kNotice}));
        EXPECT_TRUE(rows.empty());
    }
}

TEST_F(ValidationTest, ATickedKindWithoutACheckOrMissingCountsButAddsNoRow) {
    // Kind 110 is present without a check, and 109 is never added. Ticking either still counts as
    // a selection, so the notice must not appear.
    Add(110, false, true);
    // The first element spells out its type because the outer list's type can't be deduced from a
    // bare {109}.
    for (std::initializer_list<ReportID> ticked : {std::initializer_list<ReportID>{110}, {109}}) {
        TickOnly(ticked);
        const auto [items, rows] = Part();
        EXPECT_EQ(items, (std::vector<std::string>{kHeading, kResults}));
        EXPECT_TRUE(rows.empty());
    }
}

TEST_F(ValidationTest, RowsPerTickedKindAndDetailsBelowInFlagOrder) {
    // Appended out of id order: the part walks the flags, not the list.
    Add(121, true, true);
    Add(105, true, false);
    Add(103, true, true);
    CFPlotReportType fplot(&sample.options);
    sample.kinds.Append(&fplot);
    fplot.range.Reset();
    TickOnly({103, 105, 117, 121});
    const auto [items, rows] = Part();
    const CStr problems(res::IDS_VALIDATION_PROBLEMS), passed(res::IDS_VALIDATION_PASSED);
    const Rows expected{{u"kind 103:", problems},
                        {u"kind 105:", passed},
                        {fplot.GetInteractiveCaptionText() + u":", passed},
                        {u"kind 121:", problems}};
    EXPECT_EQ(rows, expected);
    // Only the failing kinds, 103 and 121, leave details; 105 and 117 passed and have just their
    // rows.
    EXPECT_EQ(items, (std::vector<std::string>{kHeading, kResults, "text details 103", "text details 121"}));
}

TEST_F(ValidationTest, TheListingHasSixteenRowsInItsOrder) {
    TickOnly({103, 110, 121});
    CReportPageData listing(u"Listing");
    auto* table = dynamic_cast<CReportTableData*>(validation.AppendOptionsItems(&listing, 0, nullptr, nullptr));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetTitleText(), CStr(res::IDS_VALIDATION_NAME));
    // Sixteen rows are the 22 flags less the six ids that the part passes over: 100, 101, 111,
    // 112, 115 and 116. The order is the listing's own.
    const unsigned labels[] = {5488, 5201, 5131, 7211, 7241, 5607, 7322, 5221,
                               5223, 7831, 7833, 5791, 7392, 7393, 5626, 5951};
    const Rows rows = TableRows(*table);
    ASSERT_EQ(rows.size(), std::size(labels));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].first, CStr(labels[i])) << i;
        const bool on = labels[i] == 5201 || labels[i] == 5951 || labels[i] == 7833;
        EXPECT_EQ(rows[i].second, CStr(on ? 10348u : 10349u)) << i;
    }
}

TEST_F(ValidationTest, EveryVersionReadsItsFlags) {
    std::ostringstream out;
    ASSERT_TRUE(validation.WriteToStream(out));
    std::string flags22;
    // Each flag takes two bytes, low byte first, and a fresh kind has flags 2 and 3 set. With the
    // version byte in front the record is 1 + 44 = 45 bytes.
    for (int i = 0; i < 22; ++i) flags22 += Bytes({i == 2 || i == 3 ? 1u : 0u, 0});
    EXPECT_EQ(out.str(), Bytes({3}) + flags22);
    // Versions 1 and 2 carry this block of 168 bytes between the version byte and the flags. The
    // reader must step over exactly that many, or the flags after it are read out of place.
    const std::string legacy = std::string(80, 'V') + std::string(80, '\0') + std::string(8, '\0');
    std::string ones22, ones20;
    for (int i = 0; i < 22; ++i) ones22 += Bytes({1, 0});
    for (int i = 0; i < 20; ++i) ones20 += Bytes({1, 0});
    const struct {
        const char* name;
        std::string bytes;
        bool dh;
    } cases[] = {{"v3", Bytes({3}) + ones22, true}, {"v2", Bytes({2}) + legacy + ones22, true}, {"v1", Bytes({1}) + legacy + ones20, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every flag starts at 1, so version 1, which stores only 20, passes only if the reader
        // itself clears flags 20 and 21.
        validation.flags.fill(1);
        std::istringstream in(c.bytes);
        ASSERT_TRUE(validation.ReadFromStream(in));
        EXPECT_EQ(validation.flags[19], 1);
        EXPECT_EQ(validation.flags[20], c.dh ? 1 : 0);
        EXPECT_EQ(validation.flags[21], c.dh ? 1 : 0);
    }
    // The stream ends after one flag, whose value is 1. Flag 0 must nevertheless end as 0 and flag
    // 2 as 1, as in a fresh kind: a failed read doesn't leave half a record behind.
    std::istringstream shortBody(Bytes({3, 1, 0}));
    EXPECT_FALSE(validation.ReadFromStream(shortBody));
    EXPECT_EQ(validation.flags[0], 0);
    EXPECT_EQ(validation.flags[2], 1);
}

TEST_F(ValidationTest, IdentityAndMemberTable) {
    // 122 is one past the last flag's id, so the kind has no flag for itself.
    EXPECT_EQ(validation.GetReportId(), 122);
    EXPECT_EQ(validation.GetSubsetId(), 330);
    EXPECT_EQ(validation.GetClassName(), u"CValidationReportType");
    EXPECT_EQ(validation.GetOptionsDialogId(), 5356);
    EXPECT_EQ(validation.GetPartCount(), 1);
    EXPECT_EQ(validation.GetReportName(), CStr(7989u));
    EXPECT_EQ(validation.GetInteractiveCaptionText(), CStr(7991u));
    GADList empty;
    EXPECT_FALSE(validation.DoPlotReport(empty, 0));
    RegisterValidationReportTypeDescriptor();
    const NMeta::STypeValue tree = Describe(validation);
    EXPECT_EQ(FindTypeDescriptor(typeid(CValidationReportType)).Label(), CStr(res::IDS_VALIDATION_CLASS));
    // These size checks stop the test before the indexing below could run past the end.
    ASSERT_EQ(tree.Values.size(), 1u);
    ASSERT_EQ(tree.Values[0].Values.size(), 22u);
    EXPECT_EQ(tree.Values[0].Values[21].Label, CStr(3421u));
    EXPECT_EQ(tree.Values[0].Values[3].Literal, CStr(10348u));
    // 22 is one past the last flag index, and still yields a label.
    EXPECT_EQ(GetValidationSelLabel(22), CStr(3433u));
}

// A kind prints the warning line only when the sample selects the validation report and the
// kind, the validation kind ticks it, and its check fails.
TEST_F(ValidationTest, AFailingCheckedKindWarnsUnderItsPages) {
    InstallValidationCheck();
    CheckedKind& kind = Add(104, true, true);
    // The first case meets every condition; each of the others drops exactly one, so a missing
    // warning can be traced to that condition.
    const struct {
        const char* name;
        bool selectValidation, selectKind, ticked, fails, warned;
    } cases[] = {{"all", true, true, true, true, true},
                 {"check passes", true, true, true, false, false},
                 {"not ticked", true, true, false, true, false},
                 {"validation not selected", false, true, true, true, false},
                 {"kind not selected", true, false, true, true, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection, the flags and the outcome of the check are all set anew each round, so no
        // case depends on the one before it.
        sample.selected.clear();
        if (c.selectValidation) sample.selected.insert(122);
        if (c.selectKind) sample.selected.insert(104);
        // Both branches name the type because a braced list can't be an operand of the conditional
        // operator.
        TickOnly(c.ticked ? std::initializer_list<ReportID>{104} : std::initializer_list<ReportID>{});
        kind.checkFails = c.fails;
        CReportPageData notices(u"Kind");
        GADList list;
        list.Append(std::make_unique<GAD>(&sample));
        kind.AppendExtraItem(list, notices, nullptr);
        EXPECT_EQ(Items(notices), c.warned ? std::vector<std::string>{"text " + CStr(8054u).ToUtf8()} : std::vector<std::string>{});
    }
}

} // namespace
