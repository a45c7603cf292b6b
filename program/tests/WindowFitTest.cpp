// The windows of a first report, each at the size it opens with the default font: every control
// of its form shows whole inside its client area, and the dialogs open over the window that
// asked for them, the same size each time.
#include "program/tests/ProgramStartFixture.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "app/fileselector/CFileSelector.h"
#include "app/mainframe/CMainFrameBase.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "editor/fields/CVHPostErrorDlg.h"
#include "editor/lists/CVHComboBoxField.h"
#include "editor/lists/CVHListBoxField.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"
#include "sample/CReportOptionsSubset.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "reporteditors/CReportSelectDlg.h"
#include "sampledocument/CGasAdsSample.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class WindowFit : public ProgramStartFixture {
protected:
    WindowFit() : ProgramStartFixture("[private]\n", {"DFTModels"}) {}

    // File > New, and the sample window it opens.
    static CContainer* NewSampleWindow(CMainFrameBase& frame) {
        if (!ui::test::ChooseMenuItem(frame, 1293)) return nullptr;
        ui::test::ProcessPending();
        return SampleWindow(frame);
    }
    static CContainer* SampleWindow(CMainFrameBase& frame) {
        for (IEditorContainer* c : frame.GetContainers())
            if (auto* window = dynamic_cast<CContainer*>(c); window && dynamic_cast<CGasAdsSample*>(window->GetDataObject()))
                return window;
        return nullptr;
    }
    // The controls of the window's current page that do not show whole.
    static std::vector<std::string> PageCut(CContainer& window) {
        CVHEditor* page = window.GetCurrentEditor();
        return page ? ui::test::ControlsCut(window.GetHandle(), page->GetHandle()) : std::vector<std::string>{"no page"};
    }
    static ui::Point Centre(const ui::Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    static ui::Size SizeOf(const ui::Rect& r) { return {r.Width(), r.Height()}; }
};

constexpr int kCollectedEntered = 1075;
constexpr int kAdsorptiveProperties = 12672;
constexpr int kReportOptionsList = 1221;

TEST_F(WindowFit, EveryFormOfTheFirstReportShowsWhole) {
    // The settings folder as the README prepares it: the adsorptive library copied in.
    CopyAdsorptiveLibrary();
    if (HasFatalFailure()) return;
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    CContainer* window = NewSampleWindow(frame);
    ASSERT_NE(window, nullptr);

    // Edit View, page by page, at the size the window opened with.
    ASSERT_TRUE(window->SelectView(0));
    ui::test::ProcessPending();
    const ui::Size editView = SizeOf(window->GetWindowRect());
    for (std::size_t page = 0; page < window->GetEditors().size(); ++page) {
        window->SelectEditor(static_cast<int>(page), false);
        ui::test::ProcessPending();
        EXPECT_EQ(PageCut(*window), std::vector<std::string>{}) << "Edit View page " << page;
    }

    // The adsorptive's pane, opened twice from the analysis conditions' page.
    CVHEditor* conditions = nullptr;
    for (CVHEditor* editor : window->GetEditors())
        if (editor->GetDlgItemHandle(kAdsorptiveProperties)) conditions = editor;
    ASSERT_NE(conditions, nullptr);
    window->SelectEditor(static_cast<int>(std::find(window->GetEditors().begin(), window->GetEditors().end(), conditions) -
                                          window->GetEditors().begin()),
                         false);
    ui::test::ProcessPending();
    ui::Size paneSize{};
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        ui::test::Click(conditions->GetDlgItemHandle(kAdsorptiveProperties));
        ui::test::ProcessPending();
        ASSERT_EQ(window->GetPaneCount(), 1);
        CContainer* pane = window->GetPaneWnd(0);
        EXPECT_EQ(PageCut(*pane), std::vector<std::string>{}) << "Analysis Adsorptive";
        if (opening == 0) paneSize = SizeOf(pane->GetWindowRect());
        EXPECT_EQ(SizeOf(pane->GetWindowRect()), paneSize);
        ASSERT_TRUE(pane->CloseFrame(true));
        ui::test::ProcessPending();
        EXPECT_EQ(frame.MDIGetActive(), window->GetHandle());
    }

    // The Isotherm view of entered data.
    window->SelectEditor(0, false);
    ui::test::ProcessPending();
    ui::test::Click(window->GetEditors().front()->GetDlgItemHandle(kCollectedEntered));
    ui::test::ProcessPending();
    ASSERT_TRUE(window->SelectView(2));
    ui::test::ProcessPending();
    EXPECT_EQ(PageCut(*window), std::vector<std::string>{}) << "Isotherm view";
    ASSERT_TRUE(window->SelectView(0));
    ui::test::ProcessPending();
    EXPECT_EQ(SizeOf(window->GetWindowRect()), editView);

    // Saved under its own name, so that it reports.
    const CFileSelector::Runner saved = CFileSelector::ShellRunner();
    const CStr path = window->GetDataObject()->GetFileSpec().GetFullPath();
    CFileSelector::ShellRunner() = [&](CFileSelector& selector, CFileSpec&, CStr& result) {
        selector.SelectedFiles() = {path};
        result = path;
        return 1;
    };
    window->SetModified(true);
    ASSERT_TRUE(window->SaveFile(true));
    ui::test::ProcessPending();
    CFileSelector::ShellRunner() = saved;

    // Report: the select dialog over the sample window, twice the same, and the window keeps
    // its maximised state and the activation when it closes.
    window->ShowWindow(ui::SW_SHOWMAXIMIZED);
    ui::test::ProcessPending();
    std::vector<ui::Size> sizes;
    for (int opening = 0; opening < 2; ++opening) {
        script.AnswerDialog([&](ui::Dialog& d) {
            ASSERT_NE(dynamic_cast<CReportSelectDlg*>(&d), nullptr);
            EXPECT_EQ(ui::test::ControlsCut(d.GetHandle()), std::vector<std::string>{}) << "Select Reports";
            // Over the window's middle, give or take the decoration the window system adds.
            const ui::Point at = Centre(d.GetWindowRect()), over = Centre(window->GetWindowRect());
            EXPECT_NEAR(at.x, over.x, 12);
            EXPECT_NEAR(at.y, over.y, 12);
            sizes.push_back(SizeOf(d.GetWindowRect()));
            ui::test::Click(ui::test::Control(d, ui::IDCANCEL));
        });
        window->OnReportCommand();
        ui::test::ProcessPending();
        EXPECT_TRUE(ui::IsZoomed(window->GetHandle()));
        EXPECT_EQ(frame.MDIGetActive(), window->GetHandle());
    }
    ASSERT_EQ(sizes.size(), 2u);
    EXPECT_EQ(sizes[0], sizes[1]);

    // An error text, as the degas wizard shows one over the main window.
    CVHPostErrorDlg error(&frame, CStr(u"The degas file could not be read."), true, 0, CStr(), CStr());
    script.AnswerDialog([&](ui::Dialog& d) {
        EXPECT_EQ(ui::test::ControlsCut(d.GetHandle()), std::vector<std::string>{}) << "error text";
        const ui::Point at = Centre(d.GetWindowRect()), over = Centre(frame.GetWindowRect());
        EXPECT_NEAR(at.x, over.x, 2);
        EXPECT_NEAR(at.y, over.y, 2);
        ui::test::Click(ui::test::Control(d, ui::IDOK));
    });
    error.RunModal();
    ui::test::ProcessPending();
    app.ExitInstance();
}

// The view list names each view once; Report Options lists the kinds by the names the report
// select dialog gives them.
TEST_F(WindowFit, TheListsNameEachViewOnceAndEachKindAsTheSelectListDoes) {
    CTestApp app;
    ASSERT_TRUE(app.InitInstance());
    CMainFrameBase& frame = *app.GetMainFrame();
    CContainer* window = NewSampleWindow(frame);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->SelectView(0));
    ui::test::ProcessPending();

    ASSERT_NE(window->GetViewSelector(), nullptr);
    CVHComboBoxField& views = *window->GetViewSelector();
    std::vector<std::string> names;
    const int count = static_cast<int>(views.SendMessage(ui::CB_GETCOUNT));
    for (int i = 0; i < count; ++i) names.push_back(views.GetItemText(i).ToUtf8());
    EXPECT_GT(names.size(), 5u);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(std::adjacent_find(sorted.begin(), sorted.end()), sorted.end()) << ::testing::PrintToString(names);

    auto* sample = dynamic_cast<CGasAdsSample*>(window->GetDataObject());
    const CReportListBase& kinds = sample->GetReportOptions()->GetReportList();
    std::vector<std::string> expected;
    for (std::uint16_t i = 0; i < kinds.GetCount(); ++i)
        if (const CReportTypeBase* kind = kinds.GetAt(i); kind && kind->IsAvailable())
            expected.push_back(kind->GetInteractiveCaptionText().ToUtf8());
    std::vector<std::string> listed;
    for (CVHEditor* page : window->GetEditors())
        if (ui::Window* list = page->GetDlgItem(kReportOptionsList)) {
            const int items = static_cast<int>(list->SendMessage(ui::LB_GETCOUNT));
            for (int i = 0; i < items; ++i) listed.push_back(NVHListBox::GetItemText(*list, i).ToUtf8());
        }
    EXPECT_EQ(listed, expected);
    app.ExitInstance();
}

} // namespace
