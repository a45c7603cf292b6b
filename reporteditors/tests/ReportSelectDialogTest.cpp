// The report select dialog on its real widgets: which kinds it lists and under which item data,
// ticks reaching the record through the item data, the sizing arithmetic and the hook the
// report-options record runs it through.
#include "reporteditors/CReportSelectDlg.h"

#include "editor/lists/CVHCheckListBoxField.h"
#include "editor/views/DialogFont.h"
#include "foundation/COptionKeyNotify.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"
#include "report/model/CReportOptionsBase.h"
#include "report/model/CReportTypeBase.h"
#include "resources/ids/ReportEditors.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// A report kind with just an id, a caption and an option flag. The flag decides whether the dialog
// lists it, and the caption is the text of its row.
class SelectKind : public CReportTypeBase {
public:
    SelectKind(ReportID id, const char16_t* name, int optionFlag)
        : CReportTypeBase(optionFlag), m_id(id), m_name(name) {}
    std::uint16_t GetSubsetId() const override { return 900; }
    void Reset() override {}
    CStr GetClassName() const override { return u"SelectKind"; }
    // Differs from the caption on purpose of the check: the rows expected below carry the caption,
    // so a dialog that listed this text instead would fail.
    CStr GetReportName() const override { return u"Report name"; }
    std::uint16_t GetPartCount() const override { return 1; }
    std::uint16_t GetOptionsDialogId() const override { return 0; }
    ReportID GetReportId() const override { return m_id; }
    CStr GetInteractiveCaptionText() const override { return m_name; }
    // The copy takes the id, caption and option flag, so it is listed or left out just as its
    // source is. The subset argument is ignored.
    CReportTypeBase* Clone(CCoordSubset*) const override {
        return new SelectKind(m_id, m_name.Str().c_str(), GetOptionFlagIndex());
    }

private:
    ReportID m_id;
    CStr m_name;
};

class SelectOptions : public CReportOptionsBase {
public:
    std::uint16_t GetSubsetId() const override { return 304; }
    void Reset() override { ResetBase(); }
    // The order of the calls fixes each kind's index in the report list, and that index is what
    // the dialog keeps as item data.
    void Add(ReportID id, const char16_t* name, int optionFlag = 0) {
        m_reportList.Append(new SelectKind(id, name, optionFlag));
    }
    // Only the first GetSelectedCount() ids count as selected, so just that leading part is
    // copied. The order is kept, which lets the tests see where a new id is placed.
    std::vector<unsigned> Selected() const {
        return {GetSelectedIds().begin(), GetSelectedIds().begin() + GetSelectedCount()};
    }
};

class ReportSelectDialogTest : public ::testing::Test {
protected:
    // Builds the list as 0 Summary, 1 Service, 2 Isotherm, 3 t-Plot, with Isotherm (102) selected.
    // Service needs flag 6, which leaves a gap in the middle, so row number and list index differ
    // for the rows after it.
    void SetUp() override {
        ui::Application::Instance();
        SetOptionFlag(0);
        // Flag 6 (the service kinds) stays off.
        options.Add(100, u"Summary Report");
        options.Add(111, u"Service Report", 6);
        options.Add(102, u"Isotherm Report");
        options.Add(105, u"t-Plot Report");
        options.AddReportId(102);
    }
    void TearDown() override {
        // The hook is static and outlives the fixture, so a test that installed it would otherwise
        // hand it on to the next one.
        CReportOptionsBase::SetReportSelectDialog(nullptr);
        ui::test::ProcessPending();
    }
    // Writes a row as name, tick and item data, such as "Isotherm Report [x] 2", so that one
    // comparison covers all three.
    static std::vector<std::string> Entries(CVHCheckListBoxField& list) {
        std::vector<std::string> out;
        const auto n = static_cast<int>(list.SendMessage(ui::LB_GETCOUNT));
        for (int i = 0; i < n; ++i)
            out.push_back(list.GetItemText(i).ToUtf8() + (list.IsCheckListItemChecked(i) ? " [x] " : " [ ] ") +
                          std::to_string(list.GetItemData(i)));
        return out;
    }

    CScopedOptionFlags flags;
    SelectOptions options;
};

// The hidden Service kind makes rows 1 and 2 carry item data 2 and 3. Code that took the row
// number for the list index would select the wrong kinds here.
TEST_F(ReportSelectDialogTest, TicksReachTheRecordThroughItemData) {
    InstallReportSelectDialog();
    ui::test::ModalScript script(ui::test::FailTest);
    script.AnswerDialog([&](ui::Dialog& d) {
        auto& dialog = dynamic_cast<CReportSelectDlg&>(d);
        CVHCheckListBoxField& list = *dialog.GetReportList();
        // The unavailable kind is not listed; the items after it keep their list indexes.
        EXPECT_EQ(Entries(list), (std::vector<std::string>{"Summary Report [ ] 0", "Isotherm Report [x] 2",
                                                           "t-Plot Report [ ] 3"}));
        EXPECT_EQ(dialog.GetNames().size(), 3u);
        // Row 2 holds item data 3, the t-Plot kind, so 105 is appended behind 102.
        ui::test::ToggleCheck(list.GetHandle(), 2);
        EXPECT_EQ(options.Selected(), (std::vector<unsigned>{102, 105}));
        // Row 1 is the Isotherm kind; unticking it removes 102 and 105 moves up to the front.
        ui::test::ToggleCheck(list.GetHandle(), 1);
        EXPECT_EQ(options.Selected(), (std::vector<unsigned>{105}));
        // Summary comes first in the list, but its id is appended last: the selection keeps the
        // order of ticking, not the list order.
        ui::test::ToggleCheck(list.GetHandle(), 0);
        EXPECT_EQ(options.Selected(), (std::vector<unsigned>{105, 100}));
        // A tick that matches the selection already changes nothing.
        EXPECT_EQ(dialog.OnCheckChanged(nullptr), 1);
        EXPECT_EQ(options.Selected(), (std::vector<unsigned>{105, 100}));
        // An item whose data is no list index changes nothing either.
        list.SetItemData(0, 9);
        // Row 0 was ticked and is now unticked on screen, yet its data 9 lies past the four kinds,
        // so 100 stays selected.
        ui::test::ToggleCheck(list.GetHandle(), 0);
        EXPECT_EQ(options.Selected(), (std::vector<unsigned>{105, 100}));
        EXPECT_TRUE(dialog.CanClose());
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    // The record without an options page runs the dialog.
    EXPECT_TRUE(options.RunDialog());
    // Shows that the dialog was really opened and answered, which the return value of RunDialog
    // alone would not prove.
    EXPECT_TRUE(script.Done());

    script.AnswerDialog([&](ui::Dialog& d) { ui::test::Click(ui::test::Control(d, ui::IDCANCEL)); });
    EXPECT_FALSE(options.RunReportSelectDialog());
    // Ticks are made as they happen: Cancel keeps them.
    EXPECT_EQ(options.Selected(), (std::vector<unsigned>{105, 100}));
    // With the hook gone, RunDialog answers false and opens nothing; a dialog appearing here would
    // meet a script with no answer left.
    CReportOptionsBase::SetReportSelectDialog(nullptr);
    EXPECT_FALSE(options.RunDialog());
}

// Checks the sizing arithmetic on plain numbers, without a window, so the limits can be tested to
// the pixel.
TEST(ReportSelectGrowth, Table) {
    struct Row {
        int text, list;
        SReportSelectGrowth expected;
    };
    // In these rows growth is text + 30 - list, held between 0 and 600. The gap rises by 2 for
    // every 2 pixels of growth past 4, up to 6. okShift is half the growth less half the gap,
    // rounded down, and cancelShift is okShift plus the gap. For 101 and 100: growth 31, gap 6,
    // okShift 15 - 3 = 12, cancelShift 18. For 770 the growth of 700 is cut to 600.
    const Row rows[] = {
        {70, 100, {0, 0, 0, 0}},       {200, 230, {0, 0, 0, 0}},     {75, 100, {5, 0, 2, 2}},
        {76, 100, {6, 2, 2, 4}},       {77, 100, {7, 2, 2, 4}},      {78, 100, {8, 4, 2, 6}},
        {79, 100, {9, 4, 2, 6}},       {80, 100, {10, 6, 2, 8}},     {101, 100, {31, 6, 12, 18}},
        {770, 100, {600, 6, 297, 303}}, {1000, 100, {600, 6, 297, 303}},
    };
    for (const Row& row : rows) {
        const SReportSelectGrowth got = ReportSelectGrowth(row.text, row.list);
        EXPECT_EQ(got.growth, row.expected.growth) << row.text;
        EXPECT_EQ(got.gap, row.expected.gap) << row.text;
        EXPECT_EQ(got.okShift, row.expected.okShift) << row.text;
        EXPECT_EQ(got.cancelShift, row.expected.cancelShift) << row.text;
    }
}

// Ties the arithmetic to the real dialog: the measured positions of list and buttons must match
// what ReportSelectGrowth gives for the same text width.
TEST_F(ReportSelectDialogTest, ALongNameWidensListAndDialogAndMovesTheButtons) {
    const char16_t* longName = u"A report kind whose name is a good deal longer than the list is wide";
    options.Add(120, longName);
    ui::test::ModalScript script(ui::test::FailTest);
    script.AnswerDialog([&](ui::Dialog& d) {
        // Control rectangles come in screen coordinates; they are mapped into the dialog so they
        // can be compared with the template's.
        auto rectOf = [&](int id) {
            return ui::MapWindowPoints(0, d.GetHandle(), ui::FromHandle(ui::test::Control(d, id))->GetWindowRect());
        };
        // The text must be measured in the dialog's own font, since the expected pixel widths
        // follow from it.
        const int width = ui::GetTextExtent(CreateDialogFont(), std::u16string_view(longName)).cx;
        const ui::Rect list = rectOf(res::IDC_REPORT_SELECT_LIST);
        // Holds as long as the growth stays below its limit of 600; a much longer name would give
        // a narrower list than this.
        EXPECT_EQ(list.Width(), width + 30);
        const ui::Rect ok = rectOf(ui::IDOK);
        const ui::Rect cancel = rectOf(ui::IDCANCEL);
        // Where the template puts the list and the buttons.
        const ui::Rect listUnits = ui::MapDialogRect({7, 7, 173, 141});
        const ui::Rect okUnits = ui::MapDialogRect({34, 149, 84, 163});
        const ui::Rect cancelUnits = ui::MapDialogRect({96, 149, 146, 163});
        const SReportSelectGrowth growth = ReportSelectGrowth(width, listUnits.Width());
        // Makes sure the name is long enough to pass the small growths at which the gap is still
        // widening; without growth the comparisons below would prove little.
        ASSERT_GT(growth.growth, 10);
        EXPECT_EQ(ok.left - okUnits.left, growth.okShift);
        EXPECT_EQ(cancel.left - cancelUnits.left, growth.cancelShift);
        // The buttons are moved apart but keep their size.
        EXPECT_EQ(ok.Width(), okUnits.Width());
        ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
    });
    CReportSelectDlg dialog(nullptr, options);
    EXPECT_FALSE(dialog.RunModal());
}

TEST_F(ReportSelectDialogTest, Screenshot) {
    // Both additions use flag 0 and are therefore listed; with 103 selected next to 102 the
    // picture shows ticked and unticked rows.
    options.Add(103, u"BET Surface Area Report");
    options.Add(101, u"Options Report");
    options.AddReportId(103);
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    ui::test::ModalScript script(ui::test::FailTest);
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_TRUE(ui::test::GrabFramedPng(d.GetHandle(), (folder / "ReportSelectDialog.png").string()));
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    // Built directly on the record, so this test needs no installed hook.
    CReportSelectDlg dialog(nullptr, options);
    EXPECT_TRUE(dialog.RunModal());
}

} // namespace
