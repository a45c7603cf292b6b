// The difference-hysteresis editors on real widgets: the scan combo choosing what the scan and
// isotherm graphs show, a sample without scans, a kernel change rerunning the report, the
// options dialog's part flags; grabbed as "screenshots/DiffHysteresisInteractiveEditor.png".

#include "editor/containers/CContainer.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/TestKit.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportGraphCurve.h"
#include "report/model/CReportGraphData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "reporttypes/mesopore/hysteresis/editors/CDiffHysteresisEditors.h"
#include "reporttypes/mesopore/hysteresis/tests/DiffHysteresisTestSupport.h"
#include "resources/ids/DiffHysteresis.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace dhtest;

// Opens the interactive editor on a real parent window, works its combo boxes by messages and
// reads the graphs and error pages back from its slots. Constructing the editor already runs the
// report, so the sample has to be prepared before that, and the results can be read from the
// shared report kind straight afterwards. The last test goes through a document and a container
// instead, to see which editor the kind makes. The parent window lives for one test, and pending
// messages are worked off after it is destroyed.
class DiffHysteresisEditorsTest : public ::testing::Test, public DiffHysteresisSample {
protected:
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a parent window.
        ASSERT_TRUE(parent.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0));
    }
    void TearDown() override {
        parent.DestroyWindow();
        ui::test::ProcessPending();
    }
    // Builds a new list from the sample at each call, so changes to the sample have to come before
    // it.
    std::shared_ptr<GADList> List() {
        auto list = std::make_shared<GADList>();
        data.Fill(*list);
        return list;
    }
    ui::Window parent;
};

// Keeps the order of the curves, so comparing titles also checks the order in which they were
// added.
std::vector<std::u16string> Titles(const CReportGraphData& graph) {
    std::vector<std::u16string> titles;
    for (const auto& curve : graph.GetCurves()) titles.push_back(curve->title.GetText().Str());
    return titles;
}

// The message of a slot's error page.
CStr ErrorMessage(const CDiffHysteresisInteractiveEditor& editor, int slot) {
    // The message is in the second column of the first row. A slot without a table, without an
    // item or with a single column gives an empty string.
    const CLabelValueTable* table = editor.GetErrorTable(slot);
    const CReportTableData* item = table ? table->GetReportItem() : nullptr;
    return item && item->GetColumnCount() > 1 ? item->GetColumn(1)->GetCellText(0) : CStr();
}

// A curve without an x column counts as having no points.
std::size_t Points(const CReportGraphCurve& curve) {
    const auto x = curve.GetXData();
    return x ? x->GetRowCount() : 0;
}

// The number is written as one character, so it has to lie between 0 and 9.
std::u16string Title(const CStr& label, unsigned branch, int number) {
    return label.Str() + u" : " + CStr(branch).Str() + u" - " + std::u16string(1, static_cast<char16_t>(u'0' + number));
}

TEST_F(DiffHysteresisEditorsTest, ScanComboChoosesTheScansShown) {
    Scans();
    CDiffHysteresisInteractiveEditor editor(data.kind.get(), List(), nullptr, &parent);
    ASSERT_TRUE(editor.Exists());
    CDiffHysteresisReport& kind = *data.kind;
    ASSERT_TRUE(kind.GetLoopCalc().IsDone());
    const ui::HWND combo = editor.GetScanCombo()->GetHandle();
    // One entry stands for all scans and three for the single scans, so entry n shows the scan
    // with index n - 1.
    ASSERT_EQ(ui::SendMessage(combo, ui::CB_GETCOUNT), 4);
    EXPECT_EQ(editor.GetScanCombo()->GetItemText(0), CStr(res::IDS_DH_ALL_SCANS));
    EXPECT_FALSE(editor.IsErrorShown(0));
    EXPECT_FALSE(editor.IsErrorShown(2));

    const CStr label = List()->GetAt(0).GetDataSetLabel();
    const unsigned ads = res::IDS_DH_ADSORPTION, des = res::IDS_DH_DESORPTION;
    // A chosen scan is shown together with the one before it: entry 3 lists desorption curves 2
    // and 3 after the adsorption curve. Entry 1 has no earlier scan and lists its own alone.
    const struct {
        int entry;
        std::vector<std::u16string> isotherm;
        std::size_t scanCurves;  // scan distributions, then the density curve when one scan is chosen
        bool density;
        bool emptyDensity;
    } cases[] = {
        {0, {Title(label, ads, 1), Title(label, des, 1), Title(label, des, 2), Title(label, des, 3)}, 3, false, false},
        {1, {Title(label, ads, 1), Title(label, des, 1)}, 1, true, true},
        {2, {Title(label, ads, 1), Title(label, des, 1), Title(label, des, 2)}, 2, true, false},
        {3, {Title(label, ads, 1), Title(label, des, 2), Title(label, des, 3)}, 2, true, false},
    };
    for (const auto& c : cases) {
        ui::test::SelectItem(combo, c.entry);
        EXPECT_EQ(editor.GetSelectedScan(), c.entry);
        EXPECT_EQ(Titles(*editor.GetGraph(3)), c.isotherm) << c.entry;
        const CReportGraphData& scans = *editor.GetGraph(2);
        ASSERT_EQ(scans.GetCurves().size(), c.scanCurves + (c.density ? 1 : 0)) << c.entry;
        // The density curve comes last. For the first scan it is still added but has no points,
        // because there is no earlier scan to take a difference from.
        if (c.density) { EXPECT_EQ(Points(*scans.GetCurves().back()) == 0, c.emptyDensity) << c.entry; }
        for (const auto& curve : Titles(*editor.GetGraph(3))) EXPECT_FALSE(curve.empty());
    }

    ui::test::SelectItem(combo, 3);
    editor.MoveWindow({0, 0, 1100, 720});
    ui::test::ProcessPending();
    // The pictures go to a folder beside the one two levels above the program folder's own entry.
    const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(shots);
    EXPECT_TRUE(ui::test::GrabPng(editor.GetHandle(), (shots / "DiffHysteresisInteractiveEditor.png").string()));
}

TEST_F(DiffHysteresisEditorsTest, SampleWithoutScansShowsTheErrorPagesAndBothBranches) {
    // The first four points rise to 0.7 and the last two come back down, which makes one plain
    // loop with no scanning curves.
    data.SetRows({{0.1, 50}, {0.3, 80}, {0.5, 100}, {0.7, 120}, {0.5, 105}, {0.3, 85}}, 4);
    CDiffHysteresisInteractiveEditor editor(data.kind.get(), List(), nullptr, &parent);
    ASSERT_EQ(ui::SendMessage(editor.GetScanCombo()->GetHandle(), ui::CB_GETCOUNT), 1);
    EXPECT_EQ(editor.GetScanCombo()->GetItemText(0), CStr(res::IDS_DH_ALL_SCANS));
    for (int slot : {0, 2}) {
        EXPECT_TRUE(editor.IsErrorShown(slot)) << slot;
        EXPECT_EQ(ErrorMessage(editor, slot), CStr(res::IDS_DH_NO_SCANS)) << slot;
    }
    // The isotherm needs no calculation, so its slot keeps showing both branches while the other
    // two show the reason.
    EXPECT_FALSE(editor.IsErrorShown(3));
    ASSERT_EQ(editor.GetGraph(3)->GetCurves().size(), 2u);
    for (const auto& curve : editor.GetGraph(3)->GetCurves()) EXPECT_GT(Points(*curve), 0u);
}

TEST_F(DiffHysteresisEditorsTest, KernelChangeRerunsAndTheDialogEditsThePartFlags) {
    Scans();
    CDiffHysteresisInteractiveEditor editor(data.kind.get(), List(), nullptr, &parent);
    ASSERT_TRUE(data.kind->GetLoopCalc().IsDone());
    // Another geometry has no installed model: the rerun fails and the error pages show.
    ui::test::SelectItem(editor.GetModelEdit()->GetGeometryField()->GetHandle(), 1);
    // The rerun is finished when the selection call returns, so the result can be checked at once.
    EXPECT_FALSE(data.kind->GetLoopCalc().IsDone());
    EXPECT_TRUE(editor.IsErrorShown(0));
    EXPECT_EQ(ErrorMessage(editor, 0), CStr(res::IDS_DH_CALC_FAILED));

    ui::test::ModalScript script([](const std::string& m) { ADD_FAILURE() << m; });
    // The answer is prepared before the dialog opens, since the modal call does not return until
    // the dialog closes.
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_NE(dynamic_cast<CDiffHysteresisReportDlg*>(&d), nullptr);
        // Control 102 is the check box of the density graph. The flag starts out set, so one click
        // clears it, and OK carries the change into the report.
        ui::test::Click(ui::test::Control(d, 102));
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    EXPECT_TRUE(data.kind->RunOptionsDialog(&editor));
    // Confirms that the dialog really came up and was answered.
    EXPECT_TRUE(script.Done());
    EXPECT_FALSE(data.kind->m_showDensityGraph);
    EXPECT_TRUE(data.kind->m_showSummary);
}

// A document whose one editor the kind makes: its options page or its interactive editor.
class KindDocument : public TestObject {
public:
    KindDocument(CDiffHysteresisReport* kind, std::shared_ptr<GADList> list)
        : TestObject(300, nullptr), kind(kind), list(std::move(list)) {}
    // A list selects the interactive editor, and a null list selects the options page. The return
    // value is the number of editors made.
    int CreateEditors(CContainer* container) override {
        const bool made = list ? kind->CreateInteractiveEditor(container, nullptr, list, 0) : kind->CreateOptionsEditor(container);
        return made ? 1 : 0;
    }
    // Held as a plain pointer and not deleted here, so the report has to outlive the document.
    CDiffHysteresisReport* kind;
    std::shared_ptr<GADList> list;
};

TEST_F(DiffHysteresisEditorsTest, KindOpensItsPageAndItsInteractiveEditorInAContainer) {
    Scans();
    ui::MdiFrameWindow main;
    ASSERT_TRUE(main.CreateFrame(u"Station", {0, 0, 1200, 900}));
    // The main window belongs to the one application object that all tests share, so the old
    // handle is kept and put back at the end.
    const ui::HWND previous = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(main.GetHandle());
    for (const bool interactive : {false, true}) {
        CContainer container(new KindDocument(data.kind.get(), interactive ? List() : nullptr), true);
        container.CreateChildFrame({10, 10, 1100, 800});
        ui::test::ProcessPending();
        ASSERT_EQ(container.GetEditors().size(), 1u) << interactive;
        CVHEditor* editor = container.GetEditors().front();
        EXPECT_EQ(dynamic_cast<CDiffHysteresisInteractiveEditor*>(editor) != nullptr, interactive);
        // The part check boxes are the page's only.
        for (int id : {101, 102, 103}) EXPECT_EQ(editor->GetDlgItem(id) != nullptr, !interactive) << id;
    }
    ui::Application::Instance().SetMainWindow(previous);
    main.DestroyWindow();
}

} // namespace
