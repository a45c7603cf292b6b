// The DFT interactive editors on real widgets with the idle queue stepped by hand: one
// calculation at once and one per idle step, what restarts the job and what only refreshes, the
// job's handle, the dual editor's single data set, the curves, a restricted user's display-only
// drags; grabbed as "screenshots/DFTInteractiveEditor.png".

#include "datafiles/CFileSubsystem.h"
#include "datafiles/SInterruptQueue.h"
#include "datafiles/tests/DefaultsFixture.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "conditions/CPressureTable.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportGraphAxis.h"
#include "report/model/CReportGraphCurve.h"
#include "reporttypes/dft/editors/CDFTInteractiveEditors.h"
#include "reporttypes/dft/tests/DFTReportTestSupport.h"
#include "resources/ids/DFTReport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

namespace {

// Adsorption 0.01 to 0.9, then four desorption rows down to 0.3.
std::vector<std::pair<double, double>> Rows() {
    // The desorption values lie 5 percent above the adsorption curve at the same pressure, so the
    // two branches can be told apart. At 0.3 they are about 96.3 against 91.7.
    std::vector<std::pair<double, double>> rows;
    auto q = [](double p) { return 100.0 * p / (0.05 + p) + 20.0 * p; };
    for (double p : {0.01, 0.02, 0.05, 0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}) rows.emplace_back(p, q(p));
    for (double p : {0.8, 0.6, 0.4, 0.3}) rows.emplace_back(p, 1.05 * q(p));
    return rows;
}

// The jobs the queue holds.
int QueuedJobs(const SInterruptQueue& queue) {
    // Walks the ring from head to tail and wraps at the slot count: with 8 slots, head 6 and tail
    // 1 it visits 6, 7 and 0. A removed job leaves an empty slot behind, which is skipped, so the
    // distance from head to tail may be larger than the result.
    int jobs = 0;
    for (std::uint16_t i = queue.head; i != queue.tail; i = static_cast<std::uint16_t>((i + 1) % queue.GetSlotCount()))
        if ((*queue.jobs)[i]) ++jobs;
    return jobs;
}

// Keeps the order of the curves, so comparing the whole vector checks number, order and text
// together.
std::vector<std::u16string> Titles(const CReportGraphData& graph) {
    std::vector<std::u16string> titles;
    for (const auto& curve : graph.GetCurves()) titles.push_back(curve->title.GetText().Str());
    return titles;
}

// The set-up shared by both kinds of report: a sample with its isotherm, one small model file, a
// parent window and a file subsystem whose idle queue moves only when a test steps it. Kind picks
// the report type under test.
template <class Kind>
class InteractiveFixture : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        Start("[private]\n");
        // The collected table's kinds list as the sample holds it now (the DFT kind included),
        // so the kind has its exclusion bit.
        data.sample.collected = std::make_unique<CPressureTable>(data.sample.kinds);
        // The first 12 rows are the adsorption branch, and the remaining 4 are desorption. The
        // masks and marker lists in the tests have 12 entries for the same reason.
        data.SetRows(Rows(), 12);
        std::vector<double> p, w = {5.0, 8.0, 12.0, 20.0, 35.0, 60.0};
        // Ten points evenly spaced in the logarithm, from 0.02 at i = 0 to 0.02 * 40 = 0.8 at i =
        // 9, which falls inside the range set below.
        for (int i = 0; i < 10; ++i) p.push_back(0.02 * std::pow(40.0, i / 9.0));
        std::vector<std::vector<double>> k(p.size(), std::vector<double>(w.size()));
        // Row i belongs to p[i] and column j to w[j]. The first term reaches half its height where
        // p equals exp(-20 / w), about 0.018 for width 5 and 0.72 for width 60, so the columns
        // have clearly different shapes for the fit to work with.
        for (std::size_t i = 0; i < p.size(); ++i)
            for (std::size_t j = 0; j < w.size(); ++j) k[i][j] = p[i] / (p[i] + std::exp(-20.0 / w[j])) * 0.5 + 0.01 * j;
        header.Set(eDFTPoreSize, eDFTTypeDFT, eDFTSlit, 77.0, u"N2", u"Run model");
        header.m_listTag = 2;
        header.m_modelFile = folder.File("run.dft");
        ASSERT_TRUE(WriteDFTModelFile(header.m_modelFile, 2, header, -1.0, DFTVector(p), DFTVector(w), DFTMatrix(k)));
        // The header was filled in memory and not read from the file, so the flag is set by hand.
        header.m_headerRead = true;
        models.Add(header);
        // Both model places get the same header, which lets one set-up serve the single and the
        // dual kind.
        static_cast<CDFTModelSpecBase&>(data.kind->m_model).Assign(header);
        static_cast<CDFTModelSpecBase&>(data.kind->m_secondModel).Assign(header);
        // The lower limit leaves out the first point at 0.01; the marker test relies on that.
        data.kind->range.Set(0.02, 0.9, 1);
        ASSERT_TRUE(parent.Create(ui::WindowKind::Generic, u"editor", ui::WS_VISIBLE, {0, 0, 1200, 800}, nullptr, 0));
    }
    // The window goes first, and its pending messages are handled while the subsystem still
    // exists. The scoped object holds a plain pointer to the subsystem, so it has to be released
    // before it.
    void TearDown() override {
        parent.DestroyWindow();
        ui::test::ProcessPending();
        scopedFiles.reset();
        files.reset();
        DefaultsFixture::TearDown();
    }
    // The settings in force and a file subsystem with its idle queues.
    void Start(const std::string& ini) {
        // May be called again within a test to change the settings: the old pair is dropped in the
        // same order as in TearDown. The ini text must be in place before LoadSettings reads it,
        // and an editor has to be created after the last call, since the idle queue is replaced
        // too.
        scopedFiles.reset();
        files.reset();
        ValidDefaults(ini);
        files = std::make_unique<CFileSubsystem>(CStr(u"Bench"));
        files->LoadSettings();
        scopedFiles = std::make_unique<CScopedFileSubsystem>(files.get());
    }
    std::shared_ptr<GADList> List(std::size_t count) {
        auto list = std::make_shared<GADList>();
        data.Fill(*list, count);
        return list;
    }
    SInterruptQueue& Queue() { return *files->GetIdleQueue(); }
    // Results count one per fitted data set, and smoothing calculations one per regularization
    // entry, 15 in all. A complete run is therefore 16 with one data set and 17 with two.
    std::size_t Computed() const { return data.kind->GetResultCount() + data.kind->GetSmoothingCount(); }
    // Steps the queue until the editor's job ends; answers the steps taken.
    template <class Editor>
    int RunToEnd(Editor& editor) {
        // The count includes the final step, which computes nothing and only ends the job, so 16
        // calculations take 17 steps. The limit of 100 turns a job that never ends into a failed
        // expectation instead of a hang.
        int steps = 0;
        while (editor.GetCalcJob() && steps < 100) {
            Queue().Step();
            ++steps;
        }
        return steps;
    }
    static std::filesystem::path Screenshots() {
        const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        return shots;
    }

    // Members are destroyed in reverse order, so the scoped object goes before the subsystem it
    // points to, and the folder with the model file goes last.
    DFTTempFolder folder;
    ScopedDFTModels models;
    CDFTModelSpecBase header;
    DFTSample<Kind> data;
    ui::Window parent;
    std::unique_ptr<CFileSubsystem> files;
    std::unique_ptr<CScopedFileSubsystem> scopedFiles;
};

using DFTSingleInteractiveTest = InteractiveFixture<CDFTPoreSizeReportType>;
using DFTDualInteractiveTest = InteractiveFixture<CDFTDualModelReportType>;

TEST_F(DFTSingleInteractiveTest, OneCalculationPerIdleStepThenTheJobEnds) {
    CDFTReportType& kind = *data.kind;
    CDFTSingleInteractiveEditor editor(&kind, List(2), nullptr, &parent);
    ASSERT_TRUE(editor.Exists());
    EXPECT_TRUE(kind.IsInteractive());
    // The range set-up computed one; the construction's last step discarded it.
    EXPECT_EQ(Computed(), 0u);
    ASSERT_NE(editor.GetCalcJob(), nullptr);
    EXPECT_EQ(QueuedJobs(Queue()), 1);
    // The first two steps fit the two data sets and the next fifteen fill the smoothing list:
    // after step 3 the counts are 2 and 1, after step 17 they are 2 and 15.
    for (std::size_t step = 1; step <= 17; ++step) {
        Queue().Step();
        EXPECT_EQ(kind.GetResultCount(), std::min<std::size_t>(step, 2)) << step;
        EXPECT_EQ(kind.GetSmoothingCount(), step > 2 ? step - 2 : 0) << step;
        EXPECT_NE(editor.GetCalcJob(), nullptr) << step;
    }
    // Everything is computed, yet the handle is still set: the job finds out that nothing is left
    // only on the following step.
    EXPECT_TRUE(kind.IsCalculationComplete(*editor.GetEditedDataSets()));
    Queue().Step();
    EXPECT_EQ(editor.GetCalcJob(), nullptr) << "a job that ends clears the editor's handle";
    EXPECT_EQ(Computed(), 17u);

    // The isotherm: the adsorption points with the used ones marked, then the fit.
    const CReportGraphData& isotherm = *editor.GetGraphItem();
    // The list has two data sets, but the graph shows the first one only. The titles are compared
    // exactly, including the space before the colon that the points have and the fit does not.
    const std::u16string label = editor.GetEditedDataSets()->GetAt(0).GetDataSetLabel().Str();
    EXPECT_EQ(Titles(isotherm), (std::vector<std::u16string>{label + u" : " + CStr(res::IDS_DFT_BRANCH_ADSORPTION).Str(),
                                                             label + u": " + CStr(res::IDS_DFT_FITTED_ISOTHERM).Str()}));
    EXPECT_EQ(isotherm.GetCurve(0)->drawMode, CURVE_MARKERS);
    EXPECT_EQ(isotherm.GetCurve(1)->drawMode, CURVE_LINE);
    // One value per point, 1 for used and 0 for left out. The points at 0.02 and 0.9 lie exactly
    // on the limits and are marked 1, so the limits themselves belong to the range.
    const auto used = isotherm.GetCurve(0)->GetSlot(CURVE_SLOT_MARKERS).data;
    ASSERT_NE(used, nullptr);
    EXPECT_EQ(used->GetValues(), (std::vector<double>{0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1})) << "0.01 lies below the range";
    EXPECT_FALSE(editor.GetResultGraph().GetCurves().empty());
    EXPECT_FALSE(editor.GetSmoothingGraph().GetCurves().empty());
    EXPECT_EQ(editor.GetSmoothingWindow().GetMarkerCount(), 1u);

    editor.MoveWindow({0, 0, 1100, 720});
    // Lets the resize and paint messages run, so the grabbed picture shows the new layout.
    ui::test::ProcessPending();
    EXPECT_TRUE(ui::test::GrabPng(editor.GetHandle(), (Screenshots() / "DFTInteractiveEditor.png").string()));
}

TEST_F(DFTSingleInteractiveTest, ChoicesAfterCompletionOnlyRefreshAndTheUserValueComputesOne) {
    CDFTReportType& kind = *data.kind;
    CDFTSingleInteractiveEditor editor(&kind, List(1), nullptr, &parent);
    EXPECT_EQ(RunToEnd(editor), 17);
    ASSERT_EQ(Computed(), 16u);
    const ui::HWND list = editor.GetRegularizationEdit()->GetListField()->GetHandle();

    // A preset chosen in the list or by the marker: the stored calculation, nothing computed.
    const struct {
        // The last choice repeats the one before it, to show that choosing the current entry again
        // starts nothing either.
        bool byMarker;
        int entry;
    } choices[] = {{false, 3}, {true, 7}, {true, 7}};
    for (const auto& c : choices) {
        // The marker reports a value and not an index, so the preset is passed as its number:
        // entry 7 goes in as 0.01 and must come back as index 7.
        if (c.byMarker) editor.OnPointChanged(0, kind.m_regularization.GetPresetValue(static_cast<std::uint32_t>(c.entry)));
        else ui::test::SelectItem(list, c.entry);
        EXPECT_EQ(static_cast<int>(kind.m_regularization.GetIndex()), c.entry);
        EXPECT_EQ(editor.GetCalcJob(), nullptr);
        EXPECT_EQ(Computed(), 16u);
        // The result list takes over the very object stored in the smoothing list. This is why the
        // total stays at 16 when the choice changes.
        EXPECT_EQ(kind.GetCalc(0), kind.GetSmoothingCalc(static_cast<std::size_t>(c.entry)));
        EXPECT_DOUBLE_EQ(editor.GetSmoothingWindow().GetMarker(0), kind.m_regularization.GetValue());
    }

    // The user value: the last preset is dropped and computed again, once.
    ui::test::SelectItem(list, 14);
    // Holding the old calculation keeps it alive, so a new one cannot be placed at the same
    // address and the comparison below is reliable.
    const std::shared_ptr<const CDFTCalc> before = kind.GetSmoothingCalc(14);
    const ui::HWND user = editor.GetRegularizationEdit()->GetUserValueField()->GetWnd()->GetHandle();
    ui::test::Focus(user);
    // Selects the whole text, so the typed 2 replaces the old value instead of being inserted into
    // it.
    ui::SendMessage(user, ui::EM_SETSEL, 0, -1);
    ui::test::Type(user, u"2");
    // No idle step has run since the typing: one calculation was dropped and its replacement was
    // made at once, which leaves 16.
    EXPECT_EQ(Computed(), 16u);
    EXPECT_NE(kind.GetSmoothingCalc(14), before);
    EXPECT_DOUBLE_EQ(kind.GetSmoothingCalc(14)->GetRegParam(), 2.0);
    RunToEnd(editor);
    EXPECT_EQ(Computed(), 16u) << "the next step finds the calculation complete";
}

TEST_F(DFTSingleInteractiveTest, DragWhileTheJobRunsRestartsItAndClosingRemovesIt) {
    CDFTReportType& kind = *data.kind;
    // Declared outside the block, but used only while the editor inside it lives. The block ends
    // the editor before the checks on the queue and the kind.
    GADList* dataSets = nullptr;
    {
        CDFTSingleInteractiveEditor editor(&kind, List(1), nullptr, &parent);
        dataSets = editor.GetEditedDataSets().get();
        // Three of the sixteen calculations, so the drag below meets a job in the middle of its
        // work.
        for (int i = 0; i < 3; ++i) Queue().Step();
        ASSERT_EQ(Computed(), 3u);
        const CDFTCalculationInterupt* first = editor.GetCalcJob();
        ASSERT_NE(first, nullptr);
        // Cleared so that the later check proves the drag itself marked the editor as modified.
        editor.SetModified(false);
        SPointMask mask;
        mask.flags.assign(12, 0);
        // Leaves out the sixth adsorption point, at 0.3. It lies inside the new range from 0.05 to
        // 0.8, so only the mask can exclude it.
        mask.flags[5] = 1;
        // The second argument says that the drag was released. Only then are limits and exclusions
        // taken over and the job replaced.
        editor.RangeSelectionChanged(0, true, 0.05, 0.8, &mask);
        EXPECT_DOUBLE_EQ(kind.range.GetLowerLimit(), 0.05);
        EXPECT_DOUBLE_EQ(kind.range.GetUpperLimit(), 0.8);
        EXPECT_TRUE(editor.IsModified());
        GADFlagVector flags;
        // Exclusions are stored in the data set under the report's id, so they are read back from
        // there and not from the editor.
        dataSets->GetAt(0).GetExclusionFlags(true, kind.GetReportId(), flags);
        ASSERT_EQ(flags.GetCount(), 12u);
        EXPECT_EQ(flags[5], 1);
        EXPECT_EQ(QueuedJobs(Queue()), 1) << "the old job left the queue";
        EXPECT_EQ(Computed(), 1u) << "both lists cleared, one computed at once";
        // A drag that is not released yet changes nothing.
        editor.RangeSelectionChanged(0, false, 0.1, 0.7, nullptr);
        EXPECT_DOUBLE_EQ(kind.range.GetLowerLimit(), 0.05);
        // The queue passes the emptied slot, then steps the new job.
        Queue().Step();
        Queue().Step();
        EXPECT_EQ(Computed(), 2u);
    }
    EXPECT_EQ(QueuedJobs(Queue()), 0) << "closing removed the queued job";
    EXPECT_FALSE(kind.IsInteractive());
    // The kind outlives the editor and keeps its two calculations. Further idle steps add nothing,
    // since no job is left to run.
    for (int i = 0; i < 3; ++i) Queue().Step();
    EXPECT_EQ(Computed(), 2u);
}

TEST_F(DFTSingleInteractiveTest, RestrictedUsersDragsMarkerAndExclusionsAreDisplayOnly) {
    // Replaces the subsystem made in SetUp, and has to come before the editor is created so that
    // the editor sees the restriction.
    Start("[private]\nRestrictUser=1\n");
    ASSERT_TRUE(files->IsRestrictUser());
    CDFTReportType& kind = *data.kind;
    CDFTSingleInteractiveEditor editor(&kind, List(1), nullptr, &parent);
    EXPECT_TRUE(editor.IsDisplayOnly());
    EXPECT_EQ(RunToEnd(editor), 17) << "opening still computes";
    editor.SetModified(false);
    SPointMask mask;
    // Flags all twelve points, so that any exclusion that got through would show in the check
    // below.
    mask.flags.assign(12, 1);
    editor.RangeSelectionChanged(0, true, 0.1, 0.5, &mask);
    // Entry 9 is the value 0.1. The kind's index is not 9 beforehand, so a marker move that took
    // effect would be seen.
    editor.OnPointChanged(0, kind.m_regularization.GetPresetValue(9));
    EXPECT_DOUBLE_EQ(kind.range.GetLowerLimit(), 0.02);
    EXPECT_DOUBLE_EQ(kind.range.GetUpperLimit(), 0.9);
    EXPECT_NE(static_cast<int>(kind.m_regularization.GetIndex()), 9);
    GADFlagVector flags;
    editor.GetEditedDataSets()->GetAt(0).GetExclusionFlags(true, kind.GetReportId(), flags);
    for (std::uint32_t i = 0; i < flags.GetCount(); ++i) EXPECT_EQ(flags[i], 0) << i;
    EXPECT_FALSE(editor.IsModified());
    // The refused changes did not start a job either, so the 16 calculations from opening are
    // still the current ones.
    EXPECT_EQ(editor.GetCalcJob(), nullptr);
    EXPECT_EQ(Computed(), 16u);
}

TEST_F(DFTDualInteractiveTest, OnlyTheFirstDataSetIsFitted) {
    CDFTReportType& kind = *data.kind;
    // Switched on first, so the next check shows that creating the editor switches it off.
    kind.SetUseAllSamples(true);
    CDFTDualInteractiveEditor editor(&kind, List(2), nullptr, &parent);
    EXPECT_FALSE(kind.UsesAllSamples());
    // Two data sets are in the list but one is fitted: 1 result, 15 smoothing calculations and the
    // closing step make 17.
    EXPECT_EQ(RunToEnd(editor), 17);
    EXPECT_EQ(kind.GetResultCount(), 1u);
    EXPECT_EQ(kind.GetSmoothingCount(), 15u);

    const CReportGraphData& isotherm = *editor.GetGraphItem();
    // The second isotherm and its fit have their curves even without data, so the number of curves
    // stays four and each keeps its place.
    ASSERT_EQ(isotherm.GetCurves().size(), 4u);
    ASSERT_TRUE(kind.GetCalc(0)->IsOk());
    const struct {
        std::int32_t drawMode;
        bool filled;
    } curves[] = {{CURVE_MARKERS, true}, {CURVE_LINE, true}, {CURVE_MARKERS, false}, {CURVE_LINE, false}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(isotherm.GetCurve(i)->drawMode, curves[i].drawMode) << i;
        // An empty curve may have no column at all or a column without rows; both count as not
        // filled.
        const auto points = isotherm.GetCurve(i)->GetXData();
        EXPECT_EQ(points && points->GetRowCount() > 0, curves[i].filled) << i << ": the first isotherm and its fit, no second sample";
    }
    // The pressure axis is not linear, and it starts at 1e-10 and not at 0.
    const CReportGraphAxis* x = isotherm.FindAxis(1);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(x->linear, 0);
    EXPECT_DOUBLE_EQ(x->min, 1e-10);
    EXPECT_DOUBLE_EQ(x->max, 1.0);

    // The second isotherm's range goes into the second range only.
    ui::test::Click(editor.GetDlgItemHandle(131));
    EXPECT_EQ(editor.GetIsothermSelection(), CDFTDualInteractiveEditor::eIsothermSecond);
    editor.RangeSelectionChanged(0, true, 0.2, 0.7, nullptr);
    EXPECT_DOUBLE_EQ(kind.GetSecondRange().GetLowerLimit(), 0.2);
    EXPECT_DOUBLE_EQ(kind.range.GetLowerLimit(), 0.02);
    // The new range makes the old calculations invalid, and after the run the counts are complete
    // again at 1 and 15.
    RunToEnd(editor);
    EXPECT_EQ(kind.GetResultCount(), 1u);
    EXPECT_EQ(kind.GetSmoothingCount(), 15u);
}

// A report window's document: its one editor is the kind's interactive editor.
class InteractiveDocument : public TestObject {
public:
    InteractiveDocument(CReportType* kind, std::shared_ptr<GADList> list) : TestObject(300, nullptr), kind(kind), list(std::move(list)) {}
    // Answers the number of editors created, 1 or 0, so a refused creation does not count as an
    // editor.
    int CreateEditors(CContainer* container) override {
        return kind->CreateInteractiveEditor(container, nullptr, list, 0) ? 1 : 0;
    }
    // A plain pointer to the kind that the test owns, so the kind must live longer than this
    // document.
    CReportType* kind;
    std::shared_ptr<GADList> list;
};

TEST_F(DFTSingleInteractiveTest, KindsOpenTheirEditorInTheReportWindowsContainer) {
    // The parent is an ordinary window and not a CContainer, so the kind answers null instead of
    // creating an editor.
    EXPECT_FALSE(data.kind->CreateInteractiveEditor(&parent, nullptr, List(1), 0)) << "a container owns the editor";
    ui::MdiFrameWindow main;
    ASSERT_TRUE(main.CreateFrame(u"Station", {0, 0, 1200, 900}));
    // Remembered because the application object is shared by all tests; it is put back before this
    // frame is destroyed, so it never refers to a dead window.
    const ui::HWND previous = ui::Application::Instance().GetMainWindow();
    ui::Application::Instance().SetMainWindow(main.GetHandle());
    {
        CContainer container(new InteractiveDocument(data.kind.get(), List(1)), true);
        container.CreateChildFrame({10, 10, 1100, 800});
        ui::test::ProcessPending();
        ASSERT_EQ(container.GetEditors().size(), 1u);
        // The cast checks the actual type: the kind for a single model must open the single
        // editor.
        auto* editor = dynamic_cast<CDFTSingleInteractiveEditor*>(container.GetEditors().front());
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(RunToEnd(*editor), 17);
        EXPECT_TRUE(data.kind->IsCalculationComplete(*editor->GetEditedDataSets()));
    }
    // The container has been destroyed with its block. The kind is no longer interactive, which
    // shows that its editor was closed along with it.
    EXPECT_FALSE(data.kind->IsInteractive());
    ui::Application::Instance().SetMainWindow(previous);
    main.DestroyWindow();
}

} // namespace
