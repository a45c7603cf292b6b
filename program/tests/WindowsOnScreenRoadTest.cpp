// The windows of a user's road on the screen the program is walked on (1920 x 1080, as the test
// suites' screen is): the main window and a maximised report window show whole inside the
// screen's free area, a report's page scrolls by the wheel and the keys after a click into it,
// and closing a report window or exporting one leaves in front the window the user had there,
// not the unit's status window that start-up opened.
#include "program/tests/ProgramStartFixture.h"

#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/ModalMessagePresenter.h"
#include "platform/ui/Application.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TestKit.h"
#include "program/tests/UserRoad.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelSplitterWnd.h"
#include "reportwindows/CReportModelView.h"
#include "reportwindows/CReportPageWin.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

std::string Text(const ui::Rect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ")-(" + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

bool Inside(const ui::Rect& r, const ui::Rect& area) {
    return r.left >= area.left && r.top >= area.top && r.right <= area.right && r.bottom <= area.bottom;
}

// The test application; with `askUser` its questions come in the program's message box, for the
// test's script to answer, instead of being kept and taken as Yes.
class CRoadApp : public CTestApp {
public:
    class CAskingSink : public CKeepingLogSink {
    public:
        using CKeepingLogSink::CKeepingLogSink;
        SLogAnswer ShowEntry(const SLogEntry& entry, ui::Window* owner) override {
            if (entry.kind == ELogKind::YesNo || entry.kind == ELogKind::YesNoCancel || entry.kind == ELogKind::OkCancel)
                return MakeModalMessagePresenter()(entry, owner);
            return CKeepingLogSink::ShowEntry(entry, owner);
        }
    };
    std::unique_ptr<CLogUIInterface> MakeLogUI() override {
        if (!askUser) return CTestApp::MakeLogUI();
        return std::make_unique<CAskingSink>(&shown);
    }
    bool askUser = false;
};

class WindowsOnScreenRoad : public ProgramStartFixture {
protected:
    explicit WindowsOnScreenRoad(EUnits units = EUnits::kNone)
        : ProgramStartFixture("[private]\nDravelins=1\n[Dravelin 1]\nSerial=DEMO-1\n", {"DFTModels"}, units) {}
    ~WindowsOnScreenRoad() override { CDFTModelList::Instance().clear(); }

    ui::HWND Top() const { return frame_->MDIGetActive(); }
    std::u16string TopTitle() const { return Top() ? ui::FromHandle(Top())->GetWindowText() : std::u16string(); }

    // The README's first report up to its Save: a new sample, Collected data Entered, the
    // example isotherm imported on the Isotherm view, saved as the proposal.
    void SaveASampleWithTheExampleIsotherm() {
        ASSERT_TRUE(road::ChooseMenu(*frame_, {u"File", u"New..."}));
        ASSERT_TRUE(road::ChooseEntry(Top(), u"Edit View"));
        ASSERT_TRUE(road::Press(Top(), u"Entered"));
        ASSERT_TRUE(road::ChooseEntry(Top(), u"Isotherm"));
        const std::string example = IniFolder() + "/N2-77K-mesoporous.TXT";
        if (!std::filesystem::exists(example))
            std::filesystem::copy_file(std::string(DRAVELIN_SOURCE_DIR) + "/examples/N2-77K-mesoporous.TXT", example);
        script.AnswerFileDialog({CStr::FromUtf8(example).Str()});
        ASSERT_TRUE(road::Press(Top(), u"Import file..."));
        script.AnswerProgramFileDialog([](ui::ProgramFileDialog& d) { d.PressOk(); });
        ASSERT_TRUE(road::Press(Top(), u"Save As..."));
        ASSERT_TRUE(script.Done());
    }
    // Report with the kinds ticked: the report window opens on top.
    void Report(const std::vector<std::u16string>& kinds) {
        script.AnswerDialog([kinds](ui::Dialog& d) {
            for (const auto& kind : kinds) road::Tick(d.GetHandle(), kind);
            road::Press(d.GetHandle(), u"OK");
        });
        ASSERT_TRUE(road::Press(Top(), u"Report"));
        ASSERT_TRUE(script.Done());
        ASSERT_NE(ReportWindow(), nullptr) << road::Utf8(TopTitle());
    }
    // File > New User-Defined Report... over the README's example script: its window opens on top.
    void NewUserReport() {
        const std::string example = IniFolder() + "/scripts/StraightLine.py";
        if (!std::filesystem::exists(example))
            std::filesystem::copy_file(std::string(DRAVELIN_SOURCE_DIR) + "/udr/examples/StraightLine.py", example);
        script.AnswerProgramFileDialog([example](ui::ProgramFileDialog& d) { d.Choose({CStr::FromUtf8(example).Str()}); });
        ASSERT_TRUE(road::ChooseMenu(*frame_, {u"File", u"New User-Defined Report..."}));
        ASSERT_TRUE(script.Done());
        ASSERT_EQ(TopTitle().rfind(u"StraightLine - Untitled ", 0), 0u) << road::Utf8(TopTitle());
    }
    CReportModelFrame* ReportWindow() const { return dynamic_cast<CReportModelFrame*>(ui::FromHandle(Top())); }
    // The report page's lower pane, where its items show.
    CReportPageWin* Pane() const {
        CReportModelFrame* report = ReportWindow();
        CReportModelSplitterWnd* splitter = report && report->GetView() ? report->GetView()->GetSplitter() : nullptr;
        return splitter ? splitter->GetBodyPane() : nullptr;
    }

    CRoadApp app;
    CMainFrameBase* frame_ = nullptr;
};

// Whether the user's keys go to the window: it or one of its controls has the focus.
bool HoldsFocus(ui::HWND window) { return ui::GetFocus() == window || ui::IsChild(window, ui::GetFocus()); }

// The window a user's click at a point of the screen lands on: the deepest shown one there.
ui::HWND WindowAt(ui::HWND root, ui::Point at) {
    for (ui::HWND child : ui::FromHandle(root)->GetChildren()) {
        const ui::Rect r = ui::FromHandle(child)->GetWindowRect();
        if (road::OnScreen(child) && at.x >= r.left && at.x < r.right && at.y >= r.top && at.y < r.bottom)
            return WindowAt(child, at);
    }
    return root;
}

// The main window at its first start and a report window maximised in it keep their frames, the
// report's scroll bar with its lower arrow included, inside the screen's free area.
TEST_F(WindowsOnScreenRoad, TheMainWindowAndAMaximisedReportShowWholeOnTheScreen) {
    CopyAdsorptiveLibrary();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(app.InitInstance());
    frame_ = app.GetMainFrame();
    ui::test::ProcessPending();
    const ui::Rect area = ui::GetWorkArea(frame_->GetHandle());
    EXPECT_EQ(area, (ui::Rect{0, 0, 1920, 1080})) << "the suites' screen";
    EXPECT_TRUE(Inside(frame_->GetWindowRect(), area)) << Text(frame_->GetWindowRect()) << " on " << Text(area);

    SaveASampleWithTheExampleIsotherm();
    if (HasFatalFailure()) return;
    Report({u"Summary"});
    if (HasFatalFailure()) return;
    ReportWindow()->ShowWindow(ui::SW_SHOWMAXIMIZED);
    ui::test::ProcessPending();
    ASSERT_NE(Pane(), nullptr);
    EXPECT_TRUE(Inside(ReportWindow()->GetWindowRect(), area)) << Text(ReportWindow()->GetWindowRect());
    // The pane with its bars: the page's end is reached by them.
    EXPECT_TRUE(Inside(Pane()->GetWindowRect(), area)) << Text(Pane()->GetWindowRect());
    ui::ScrollInfo bar;
    bar.fMask = ui::SIF_ALL;
    ASSERT_TRUE(ui::GetScrollInfo(Pane()->GetHandle(), ui::SB_VERT, bar));
    EXPECT_GT(bar.nMax - bar.nMin + 1, static_cast<int>(bar.nPage)) << "the summary fits; nothing to scroll to";

    CloseAllReportFrames();
    ui::test::ProcessPending();
    app.ExitInstance();
}

// After a click into a report's page, the keys scroll it as a scrolling pane does (a line, a page,
// the ends), and so does the wheel turned over it.
TEST_F(WindowsOnScreenRoad, AReportPageScrollsByTheWheelAndTheKeysAfterAClickIntoIt) {
    CopyAdsorptiveLibrary();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(app.InitInstance());
    frame_ = app.GetMainFrame();
    SaveASampleWithTheExampleIsotherm();
    if (HasFatalFailure()) return;
    Report({u"Summary"});
    if (HasFatalFailure()) return;
    CReportPageWin* pane = Pane();
    ASSERT_NE(pane, nullptr);
    const ui::HWND h = pane->GetHandle();
    const auto position = [h] { return ui::GetScrollPos(h, ui::SB_VERT); };
    ui::ScrollInfo bar;
    bar.fMask = ui::SIF_ALL;
    ASSERT_TRUE(ui::GetScrollInfo(h, ui::SB_VERT, bar));
    const int page = static_cast<int>(bar.nPage);
    ASSERT_GT(bar.nMax, 2 * page + page / 8) << "a summary over two pages long";

    // A click into the page beside its lines, where no item is.
    const ui::Rect client = ui::MapWindowPoints(h, 0, pane->GetClientRect());
    const ui::Point at{client.right - 60, client.top + 40};
    const ui::HWND clicked = WindowAt(h, at);
    ASSERT_EQ(clicked, h);
    const ui::Rect r = ui::FromHandle(clicked)->GetWindowRect();
    ui::test::MouseClick(clicked, {at.x - r.left, at.y - r.top});
    ASSERT_EQ(position(), 0);

    const int line = page / 8;
    const struct {
        unsigned key;
        int expected;
    } keys[] = {{ui::VK_NEXT, page}, {ui::VK_DOWN, page + line}, {ui::VK_UP, page}, {ui::VK_PRIOR, 0}};
    for (const auto& k : keys) {
        ui::test::PressKey(k.key);
        EXPECT_EQ(position(), k.expected) << "key " << k.key;
    }
    // End shows the page's last lines, Home its first.
    ui::test::PressKey(ui::VK_END);
    EXPECT_GE(position() + page, bar.nMax);
    ui::test::PressKey(ui::VK_HOME);
    EXPECT_EQ(position(), 0);
    // One notch down over the page: three lines; three at once: three pages.
    ui::test::TurnWheel(clicked, at.x - r.left, at.y - r.top, -120);
    EXPECT_EQ(position(), static_cast<int>(ui::GetWheelScrollLines()) * line);
    ui::test::TurnWheel(clicked, at.x - r.left, at.y - r.top, 360);
    EXPECT_EQ(position(), 0);

    CloseAllReportFrames();
    ui::test::ProcessPending();
    app.ExitInstance();
}

// The sample window's Import dialog opens at the same place and size each time, and its view list
// drops below or above the box, inside the screen.
TEST_F(WindowsOnScreenRoad, TheImportDialogAndTheViewListOpenTheSameWayEachTime) {
    ASSERT_TRUE(app.InitInstance());
    frame_ = app.GetMainFrame();
    ASSERT_TRUE(road::ChooseMenu(*frame_, {u"File", u"New..."}));
    ASSERT_TRUE(road::ChooseEntry(Top(), u"Edit View"));
    ASSERT_TRUE(road::Press(Top(), u"Entered"));
    ASSERT_TRUE(road::ChooseEntry(Top(), u"Isotherm"));
    // As a new user meets it: nothing kept of an earlier file dialog.
    ui::test::ForgetFileDialogState();
    std::vector<ui::Rect> shown;
    for (int opening = 0; opening < 2; ++opening) {
        script.AnswerProgramFileDialog([&shown](ui::ProgramFileDialog& d) {
            shown.push_back(d.GetWindowRect());
            d.Cancel();
        });
        ASSERT_TRUE(road::Press(Top(), u"Import file..."));
    }
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0], shown[1]) << Text(shown[0]) << " then " << Text(shown[1]);

    int index = -1;
    const ui::HWND views = road::FindItem(Top(), ui::WindowKind::ComboBox, u"Edit View", index);
    ASSERT_NE(views, 0u);
    const ui::Rect box = ui::FromHandle(views)->GetWindowRect();
    const ui::Rect list = ui::test::OpenDropDown(views);
    const ui::Rect area = ui::GetWorkArea(frame_->GetHandle());
    EXPECT_TRUE(Inside(list, area)) << Text(list);
    // Beside the box, its border shared at most.
    EXPECT_TRUE(list.top >= box.bottom - 1 || list.bottom <= box.top + 1) << Text(list) << " over the box " << Text(box);
    app.ExitInstance();
}

// File > Open lists the program's document types in their order and opens on the degas
// conditions in "param"; choosing the user-defined reports takes it to the folder Save As put
// one in ("scripts"), where it lists it.
TEST_F(WindowsOnScreenRoad, FileOpenListsItsTypesAndAUserReportsTypeOpensWhereSaveAsPutOne) {
    ASSERT_TRUE(app.InitInstance());
    frame_ = app.GetMainFrame();
    NewUserReport();
    if (HasFatalFailure()) return;
    script.AnswerProgramFileDialog([](ui::ProgramFileDialog& d) { d.PressOk(); });
    ASSERT_TRUE(road::Press(Top(), u"Save As..."));
    ASSERT_TRUE(script.Done());
    // The window names the file saved.
    const std::u16string saved = TopTitle();
    ASSERT_TRUE(saved.ends_with(u"/StraightLine.UDR")) << road::Utf8(saved);
    const std::u16string savedIn = saved.substr(0, saved.rfind(u'/') + 1);

    std::vector<std::u16string> types, listed;
    std::u16string firstType, firstFolder, userReportsFolder;
    script.AnswerProgramFileDialog([&](ui::ProgramFileDialog& d) {
        types = d.GetShownTypes();
        firstType = d.GetShownType();
        firstFolder = d.GetFolder();
        EXPECT_TRUE(d.ChooseType(u"User-defined reports (*.UDR)"));
        userReportsFolder = d.GetFolder();
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!d.IsListingComplete() && std::chrono::steady_clock::now() < until) {
            ui::test::ProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        ui::test::ProcessPending();  // the rows the last batch brought
        listed = d.GetShownFiles();
        d.Cancel();
    });
    ASSERT_TRUE(road::ChooseMenu(*frame_, {u"File", u"Open..."}));
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(types, (std::vector<std::u16string>{u"Sample files (*.SMP)", u"Analysis conditions files (*.ANC)",
                                                  u"Report options files (*.RPO)", u"Adsorptive files (*.ADP)",
                                                  u"Method files (*.MTH)", u"User-defined reports (*.UDR)",
                                                  u"Degas conditions files (*.DEG)", u"Sample tube files (*.STB)"}));
    EXPECT_EQ(firstType, u"Degas conditions files (*.DEG)");
    EXPECT_EQ(road::Utf8(firstFolder), IniFolder() + "/param/");
    EXPECT_EQ(road::Utf8(userReportsFolder), road::Utf8(savedIn));
    EXPECT_EQ(listed, std::vector<std::u16string>{u"StraightLine.UDR"});
    app.ExitInstance();
}

class WindowsOnScreenRoadWithAUnit : public WindowsOnScreenRoad {
protected:
    WindowsOnScreenRoadWithAUnit() : WindowsOnScreenRoad(EUnits::kStart) {}
    // The unit starts in the program's loop, in real time; its status window opens then (0 when
    // it did not within a minute).
    ui::HWND StatusWindow() const {
        const auto shown = [this] {
            for (ui::HWND child : frame_->GetMdiChildren())
                if (road::OnScreen(child) && ui::FromHandle(child)->GetWindowText().ends_with(u" - Status")) return child;
            return ui::HWND{0};
        };
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        ui::Application::Instance().RunModalLoop([&] { return shown() != 0 || std::chrono::steady_clock::now() > until; });
        return shown();
    }
};

// With the unit's status window open, as start-up opens it: a report window closed gives the front
// back to the sample window it was made from, with its Import file... and Paste points; a PDF
// export leaves the report window in front.
TEST_F(WindowsOnScreenRoadWithAUnit, ClosingOrExportingAReportLeavesTheUsersWindowInFront) {
    CopyAdsorptiveLibrary();
    if (HasFatalFailure()) return;
    ASSERT_TRUE(app.InitInstance());
    frame_ = app.GetMainFrame();
    const ui::HWND status = StatusWindow();
    ASSERT_NE(status, 0u);

    SaveASampleWithTheExampleIsotherm();
    if (HasFatalFailure()) return;
    const ui::HWND sample = Top();
    const std::u16string sampleTitle = TopTitle();
    ASSERT_NE(sample, status);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        Report({u"Summary"});
        if (HasFatalFailure()) return;
        const ui::HWND report = Top();
        // The report window's close box.
        ui::FromHandle(report)->PostMessage(ui::WM_CLOSE);
        ui::test::ProcessPending();
        EXPECT_EQ(TopTitle(), sampleTitle);
        EXPECT_EQ(frame_->GetMdiChildrenInZOrder().front(), sample);
        EXPECT_TRUE(HoldsFocus(sample)) << ui::GetFocus();
        EXPECT_NE(road::FindShown(Top(), u"Import file..."), 0u) << road::ShownTexts(Top());
        EXPECT_NE(road::FindShown(Top(), u"Paste points"), 0u);
    }

    // Exported twice to PDF from the report window: it stays in front.
    Report({u"Summary"});
    if (HasFatalFailure()) return;
    const ui::HWND report = Top();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::string pdf = IniFolder() + "/data/report-" + std::to_string(round) + ".PDF";
        script.AnswerProgramFileDialog([&pdf](ui::ProgramFileDialog& d) { d.Choose({CStr::FromUtf8(pdf).Str()}); });
        ASSERT_TRUE(road::Press(Top(), u"PDF..."));
        ui::test::ProcessPending();
        EXPECT_TRUE(script.Done());
        EXPECT_TRUE(std::filesystem::exists(pdf)) << pdf;
        EXPECT_EQ(Top(), report) << road::Utf8(TopTitle());
        EXPECT_EQ(frame_->GetMdiChildrenInZOrder().front(), report);
        // The keys go on to it: the focus did not go elsewhere meanwhile.
        EXPECT_TRUE(HoldsFocus(report)) << ui::GetFocus();
    }

    CloseAllReportFrames();
    ui::test::ProcessPending();
    // Closed as a user closes it, so the unit shuts down and a later start in this process
    // begins without it.
    frame_->SendMessage(ui::WM_CLOSE);
    ui::Application::Instance().Run();
    app.ExitInstance();
}

// With the unit's status window open, as start-up opens it: a user-defined report opened over
// the sample window, closed by its close box and its changes dropped with No, gives the front
// back to the sample window.
TEST_F(WindowsOnScreenRoadWithAUnit, AUserReportClosedUnsavedGivesTheFrontBackToTheSampleWindow) {
    CopyAdsorptiveLibrary();
    if (HasFatalFailure()) return;
    app.askUser = true;
    ASSERT_TRUE(app.InitInstance());
    frame_ = app.GetMainFrame();
    ASSERT_NE(StatusWindow(), 0u);

    SaveASampleWithTheExampleIsotherm();
    if (HasFatalFailure()) return;
    const ui::HWND sample = Top();
    const std::u16string sampleTitle = TopTitle();
    NewUserReport();
    if (HasFatalFailure()) return;
    // Its close box; the question whether to save is answered No.
    script.AnswerMessageBox(ui::IDNO, u"Save the changes");
    ui::FromHandle(Top())->PostMessage(ui::WM_CLOSE);
    ui::test::ProcessPending();
    ASSERT_TRUE(script.Done());
    EXPECT_EQ(road::Utf8(TopTitle()), road::Utf8(sampleTitle));
    EXPECT_EQ(frame_->GetMdiChildrenInZOrder().front(), sample);
    EXPECT_TRUE(HoldsFocus(sample)) << ui::GetFocus();

    frame_->SendMessage(ui::WM_CLOSE);
    ui::Application::Instance().Run();
    app.ExitInstance();
}

} // namespace
