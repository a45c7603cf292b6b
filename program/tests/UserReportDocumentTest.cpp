// A multi-type user-defined report through what the program installs: File > New User-Defined
// Report over a script file, the document window's Report button, the report frame with one page
// per result, and the page showing the controls the script declared.
#include "program/InstallSubsystems.h"
#include "program/tests/ProgramFrameFixture.h"
#include "program/tests/UserRoad.h"

#include "adsorptive/tests/AdsorptiveFixture.h"
#include "app/fileselector/CFileSelector.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "editor/CVHMenu.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/EndOfSession.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKit.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reportwindows/CReportModelFrame.h"
#include "reportwindows/CReportModelView.h"
#include "udr/CMultiTypeUDR.h"
#include "udr/CPyManager.h"
#include "udr/CUDRSubReport.h"
#include "udr/UDROutputPage.h"
#include "udr/editors/CMultiTypeUDREditor.h"
#include "resources/ids/ScriptedReports.h"

#include <gtest/gtest.h>

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"

#include <chrono>
#include <cstdlib>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

class UserReportDocumentTest : public ProgramFrameFixture {
protected:
    CReportModelFrame* LastReportFrame() const {
        const auto children = frame->GetMdiChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* shown = dynamic_cast<CReportModelFrame*>(ui::FromHandle(*it))) return shown;
        return nullptr;
    }
};

TEST_F(UserReportDocumentTest, FileNewMakesTheDocumentWhoseReportShowsTheScriptsPagesAndControls) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "fit.py";
    std::ofstream(chosen) << "import vht\n"
                             "vht.control('main').add_numeric(id='slope', label='Slope', value=2.0)\n"
                             "vht.control.done()\n"
                             "s = vht.control.getvalue('slope')\n"
                             "vht.graph('Line').add('y', [0, 1, 2], [0, s, 2 * s])\n"
                             "vht.summary('Line').add('Fit', ['Slope'], [repr(s)])\n";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));  // File > New User-Defined Report
    ui::test::ProcessPending();

    CContainer* window = nullptr;
    for (IEditorContainer* c : frame->GetContainers())
        if (auto* container = dynamic_cast<CContainer*>(c); container && dynamic_cast<NMultiType::CUDRType*>(container->GetDataObject()))
            window = container;
    ASSERT_NE(window, nullptr);
    auto* document = dynamic_cast<NMultiType::CUDRType*>(window->GetDataObject());
    EXPECT_EQ(document->GetScriptName(), CStr(u"fit"));
    EXPECT_EQ(document->GetFileSpec().GetFileName(), CStr(u"fit.UDR"));
    ASSERT_FALSE(window->GetEditors().empty());
    auto* page = dynamic_cast<CMultiTypeUDREditor*>(window->GetEditors().at(0));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->FindFieldById(2550), nullptr) << "no controls before the first run";
    ASSERT_NE(window->GetReportButton(), nullptr);
    EXPECT_TRUE(window->GetReportButton()->IsEnabled());

    window->OnReportCommand();
    ui::test::ProcessPending();
    CReportModelFrame* shown = LastReportFrame();
    ASSERT_NE(shown, nullptr);
    const CReportModel& model = *shown->GetView()->GetModel();
    std::vector<CStr> titles;
    for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it) titles.push_back((*it)->GetTitle());
    EXPECT_EQ(titles, (std::vector<CStr>{u"Line (" + GetKindText(1) + u")", u"Line (" + GetKindText(3) + u")"}));
    EXPECT_NE(page->FindFieldById(2550), nullptr) << "the page shows the declared control";
    // The controls' state is kept beside the document.
    EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(document->GetFileSpec().GetFolderPath().ToUtf8()) / "fit.pyrpt"))
        << document->GetFileSpec().GetFullPath().ToUtf8();
}

// The document the last File > New made, with its window.
std::pair<CContainer*, NMultiType::CUDRType*> FindDocumentWindow(const CMainFrameBase& frame) {
    for (IEditorContainer* c : frame.GetContainers())
        if (auto* container = dynamic_cast<CContainer*>(c))
            if (auto* document = dynamic_cast<NMultiType::CUDRType*>(container->GetDataObject())) return {container, document};
    return {nullptr, nullptr};
}

// The window of the document over the named script.
CContainer* FindDocumentWindowOf(const CMainFrameBase& frame, const CStr& scriptName) {
    for (IEditorContainer* c : frame.GetContainers())
        if (auto* container = dynamic_cast<CContainer*>(c))
            if (auto* document = dynamic_cast<NMultiType::CUDRType*>(container->GetDataObject());
                document && document->GetScriptName() == scriptName)
                return container;
    return nullptr;
}

// The page as the user sees it after a report: the declared control with its label, the
// template's other places hidden, the script's name as the page's title; and a second New over
// the same script says why it makes no second document.
TEST_F(UserReportDocumentTest, ThePageShowsTheDeclaredControlWithItsLabelAndASecondNewSaysWhy) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "slope.py";
    std::ofstream(chosen) << "import vht\n"
                             "vht.control('main').add_numeric(id='slope', label='Slope (g/min)', value=2.0)\n"
                             "vht.control.done()\n"
                             "vht.summary('Line').add('Fit', ['Slope'], [repr(vht.control.getvalue('slope'))])\n";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));
    ui::test::ProcessPending();
    auto [window, document] = FindDocumentWindow(*frame);
    ASSERT_NE(window, nullptr);
    auto* page = dynamic_cast<CMultiTypeUDREditor*>(window->GetEditors().at(0));
    ASSERT_NE(page, nullptr);
    window->OnReportCommand();
    ui::test::ProcessPending();
    CloseAllReportFrames();
    ui::test::ProcessPending();

    const ui::Window* label = page->GetDlgItem(2555);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetWindowText(), u"Slope (g/min)");
    EXPECT_TRUE(label->IsWindowVisible());
    EXPECT_TRUE(page->GetDlgItem(2550)->IsWindowVisible());
    for (const int unused : {2551, 2556, 2570, 2575, 2580, 2585, 2586, 2587})
        EXPECT_FALSE(page->GetDlgItem(unused)->IsWindowVisible()) << unused;
    EXPECT_EQ(page->GetTitle(), CStr(u"slope"));
    EXPECT_EQ(window->GetTitleText().Str().rfind(u"slope - ", 0), 0u) << window->GetTitleText().ToUtf8();
    EXPECT_FALSE(page->GetDlgItem(ui::IDOK)->IsWindowVisible());
    {
        const auto shots = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
        std::filesystem::create_directories(shots);
        EXPECT_TRUE(ui::test::GrabPng(window->GetHandle(), (shots / "MultiTypeReportPage.png").string()));
    }

    const std::size_t containers = frame->GetContainers().size();
    std::vector<std::u16string> shown;
    ASSERT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&shown)), 3);
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));
    ui::test::ProcessPending();
    CloseMessageLog();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find(u"is open already"), std::u16string::npos);
    EXPECT_NE(shown[0].find(u"slope.UDR"), std::u16string::npos);
    EXPECT_EQ(frame->GetContainers().size(), containers);
}

// A script that catches the interrupt, cancelled from the running dialog, ends by the repeated
// interrupt: the user is told it was cancelled, and the next report runs its script.
TEST_F(UserReportDocumentTest, ACancelledScriptThatCatchesTheInterruptEndsAndTheNextReportRuns) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "stubborn.py";
    std::ofstream(chosen) << "try:\n    while True:\n        pass\nexcept BaseException:\n    pass\nwhile True:\n    pass\n";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));
    ui::test::ProcessPending();
    auto [window, document] = FindDocumentWindow(*frame);
    ASSERT_NE(document, nullptr);
    std::vector<std::u16string> shown;
    ASSERT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&shown)), 3);
    {
        ui::test::ModalScript modal(ui::test::FailTest);
        modal.AnswerDialog([](ui::Dialog& dialog) { dialog.EndDialog(ui::IDCANCEL); });
        window->OnReportCommand();
        ui::test::ProcessPending();
        EXPECT_TRUE(modal.Done());
    }
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown[0].rfind(CStr(res::IDS_UDR_SCRIPT_CANCELLED).Str(), 0), 0u);
    ASSERT_FALSE(document->GetReport().GetErrorTexts().empty());
    EXPECT_NE(document->GetReport().GetErrorTexts()[0].Str().find(u"KeyboardInterrupt"), std::u16string::npos)
        << "the script ended within the seconds its caller waits";

    document->SetScript(u"stubborn", u"import vht\nvht.summary('After').add('s', ['a'], [1])\n");
    window->OnReportCommand();
    ui::test::ProcessPending();
    CloseMessageLog();
    CReportModelFrame* report = LastReportFrame();
    ASSERT_NE(report, nullptr);
    const CReportModel& model = *report->GetView()->GetModel();
    ASSERT_NE(model.PagesBegin(), model.PagesEnd());
    EXPECT_EQ((*model.PagesBegin())->GetTitle(), CStr(u"After"));
}

// The example scripts/run puts in the scripts folder runs as it ships.
TEST_F(UserReportDocumentTest, TheShippedExampleScriptMakesItsPages) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "StraightLine.py";
    std::filesystem::copy_file(std::filesystem::path(DRAVELIN_SOURCE_DIR) / "udr" / "examples" / "StraightLine.py", chosen);
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));  // File > New User-Defined Report
    ui::test::ProcessPending();
    CContainer* window = FindDocumentWindow(*frame).first;
    ASSERT_NE(window, nullptr);
    window->OnReportCommand();
    ui::test::ProcessPending();
    CReportModelFrame* shown = LastReportFrame();
    ASSERT_NE(shown, nullptr);
    const CReportModel& model = *shown->GetView()->GetModel();
    std::vector<CStr> titles;
    for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it) titles.push_back((*it)->GetTitle());
    // Distinct titles stand as they are (only repeated ones carry their kind).
    EXPECT_EQ(titles, (std::vector<CStr>{u"Straight line", u"Points", u"Fit"}));
}


// The texts of the report page with that title (its text items and table cells), "" when none.
std::string PageTexts(const CReportModel& model, const CStr& title) {
    std::string out;
    for (auto page = model.PagesBegin(); page != model.PagesEnd(); ++page) {
        if (!((*page)->GetTitle() == title)) continue;
        for (auto item = (*page)->ItemsBegin(); item != (*page)->ItemsEnd(); ++item) {
            if (const auto* text = dynamic_cast<const CReportTextData*>(item->get())) out += text->GetDisplayText().ToUtf8() + "\n";
            if (const auto* table = dynamic_cast<const CReportTableData*>(item->get()))
                for (const auto& column : table->GetColumns())
                    for (std::size_t r = 0; r < column->GetColumnDataSet()->GetRowCount(); ++r)
                        out += column->GetCellText(r).ToUtf8() + " | ";
        }
    }
    return out;
}

std::vector<CStr> PageTitles(const CReportModel& model) {
    std::vector<CStr> titles;
    for (auto it = model.PagesBegin(); it != model.PagesEnd(); ++it) titles.push_back((*it)->GetTitle());
    return titles;
}

// The visible window below `parent` whose text reads `text` (a button, a label; its mnemonic
// mark left out), 0 when none.
ui::HWND FindShownByText(const ui::Window& parent, std::u16string_view text) {
    for (ui::HWND child : parent.GetChildren()) {
        const ui::Window* window = ui::FromHandle(child);
        if (!window || !window->IsWindowVisible()) continue;
        std::u16string shown = window->GetWindowText();
        std::erase(shown, u'&');
        if (shown == text) return child;
        if (ui::HWND found = FindShownByText(*window, text)) return found;
    }
    return 0;
}

// What a user does to report: the window's "Report" button, visible and enabled, clicked.
void ClickReport(const CContainer& window) {
    const ui::HWND button = FindShownByText(window, u"Report");
    ASSERT_NE(button, 0u);
    ASSERT_TRUE(ui::FromHandle(button)->IsWindowEnabled());
    ui::test::Click(button);
    ui::test::ProcessPending();
}

// The document's Slope field as the user finds it: right of its visible label.
ui::HWND SlopeField(const CMultiTypeUDREditor& page) {
    const ui::HWND label = FindShownByText(page, u"Slope");
    if (!label) return 0;
    const ui::HWND field = ui::test::Control(page, 2550);
    return field && ui::FromHandle(field)->IsWindowVisible() && ui::FromHandle(field)->IsWindowEnabled() ? field : 0;
}

// Replaces the field's text by keys, as a user does.
void TypeOver(ui::HWND field, std::u16string_view text) {
    ui::test::Focus(field);
    ui::test::PressKey(ui::VK_HOME);
    ui::test::PressKey(ui::VK_END, true);  // the whole text selected, and typed over
    ui::test::Type(field, text);
}

// The example's Slope typed on the document's page is what the next report uses, whether the
// user leaves the field or presses Return (which saves nothing); the state file keeps it; the
// document saved as a ".UDR" under a name of the user's, closed and opened again through File >
// Open makes the same pages with the value.
TEST_F(UserReportDocumentTest, ATypedValueIsReportedKeptSavedAndOpenedAgain) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "StraightLine.py";
    std::filesystem::copy_file(std::filesystem::path(DRAVELIN_SOURCE_DIR) / "udr" / "examples" / "StraightLine.py", chosen);
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));  // File > New User-Defined Report
    ui::test::ProcessPending();
    auto [window, document] = FindDocumentWindow(*frame);
    ASSERT_NE(window, nullptr);
    auto* page = dynamic_cast<CMultiTypeUDREditor*>(window->GetEditors().at(0));
    ASSERT_NE(page, nullptr);
    ClickReport(*window);
    ASSERT_NE(LastReportFrame(), nullptr);
    EXPECT_NE(PageTexts(*LastReportFrame()->GetView()->GetModel(), u"Fit").find("2.0"), std::string::npos);
    CloseAllReportFrames();
    ui::test::ProcessPending();
    const std::filesystem::path state = std::filesystem::path(document->GetFileSpec().GetFolderPath().ToUtf8()) / "StraightLine.pyrpt";

    struct SStep {
        const char16_t* typed;
        unsigned leaveBy;  // the key that ends the typing
        const char* shown;
    } steps[] = {{u"3", ui::VK_TAB, "3.0"}, {u"4.5", ui::VK_RETURN, "4.5"}};
    for (const SStep& step : steps) {
        SCOPED_TRACE(step.shown);
        const ui::HWND field = SlopeField(*page);
        ASSERT_NE(field, 0u);
        {
            // Return starts no Save As: no dialog of any kind may come up.
            ui::test::ModalScript none(ui::test::FailTest);
            TypeOver(field, step.typed);
            ui::test::PressKey(step.leaveBy);
            ui::test::ProcessPending();
        }
        ClickReport(*window);
        CReportModelFrame* shown = LastReportFrame();
        ASSERT_NE(shown, nullptr);
        const std::string fit = PageTexts(*shown->GetView()->GetModel(), u"Fit");
        EXPECT_NE(fit.find(step.shown), std::string::npos) << fit;
        std::ifstream in(state);
        const std::string kept((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(kept.find(std::string("'value': ") + step.shown), std::string::npos) << kept;
        CloseAllReportFrames();
        ui::test::ProcessPending();
    }

    // Save As offers the document's own kind under its own title, and saves under the name typed.
    CFileSelector::ShellRunner() = savedRunner;
    std::filesystem::path saved;
    std::vector<std::u16string> saveMessages;
    ASSERT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&saveMessages)), 3);
    {
        ui::test::ModalScript saving(ui::test::FailTest);
        saving.AnswerProgramFileDialog([&](ui::ProgramFileDialog& dialog) {
            EXPECT_EQ(dialog.GetTitle(), u"Save User-Defined Report As");
            EXPECT_EQ(dialog.GetFileName(), u"StraightLine.UDR");
            std::vector<std::u16string> types;
            for (const auto& type : dialog.GetTypes()) types.push_back(type.name + u" " + type.patterns);
            EXPECT_EQ(types, std::vector<std::u16string>{u"User-defined reports (*.UDR) *.UDR"});
            saved = std::filesystem::path(dialog.GetFolder()) / "Line.UDR";
            dialog.SetFileName(u"Line.UDR");
            dialog.PressOk();
        });
        window->ActivateFrame();
        ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1000));  // File > Save As
        ui::test::ProcessPending();
        EXPECT_TRUE(saving.Done());
    }
    CloseMessageLog();
    ASSERT_TRUE(std::filesystem::exists(saved)) << (saveMessages.empty() ? std::string() : CStr(saveMessages.front()).ToUtf8());
    const std::vector<IEditorContainer*> open = frame->GetContainers();
    for (IEditorContainer* c : open)
        if (auto* container = dynamic_cast<CContainer*>(c)) container->SendMessage(ui::WM_CLOSE);
    ui::test::ProcessPending();
    ASSERT_EQ(FindDocumentWindow(*frame).first, nullptr);

    // File > Open lists the kind; the saved document opens with its script and the typed value.
    {
        ui::test::ModalScript opening(ui::test::FailTest);
        opening.AnswerProgramFileDialog([&](ui::ProgramFileDialog& dialog) {
            bool listed = false;
            std::string types;
            for (const auto& type : dialog.GetTypes()) {
                listed = listed || type.patterns == u"*.UDR";
                types += CStr(type.name + u" " + type.patterns + u"; ").ToUtf8();
            }
            EXPECT_TRUE(listed) << types;
            dialog.SetFolder(saved.parent_path().u16string());
            dialog.SetFileName(u"Line.UDR");
            dialog.PressOk();
        });
        ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1035));  // File > Open
        ui::test::ProcessPending();
        EXPECT_TRUE(opening.Done());
    }
    auto [reopened, again] = FindDocumentWindow(*frame);
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(again->GetScriptName(), CStr(u"StraightLine"));
    ClickReport(*reopened);
    CReportModelFrame* shown = LastReportFrame();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(PageTitles(*shown->GetView()->GetModel()), (std::vector<CStr>{u"Straight line", u"Points", u"Fit"}));
    const std::string fit = PageTexts(*shown->GetView()->GetModel(), u"Fit");
    EXPECT_NE(fit.find("4.5"), std::string::npos) << fit;
}

// The example as a user walks it: File > New over it, Report, the Slope typed, Save As under the
// name proposed, Close, File > Open. The report of the unsaved document names it as its window
// does, not by a file it does not have yet; the document opened again runs nothing: its page
// shows the value it kept and that Report runs the script, and Report shows the Slope with it.
TEST_F(UserReportDocumentTest, AnUnsavedOnesReportNamesItsWindowAndAReopenedOneShowsWhatItKept) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "StraightLine.py";
    std::filesystem::copy_file(std::filesystem::path(DRAVELIN_SOURCE_DIR) / "udr" / "examples" / "StraightLine.py", chosen);
    const auto top = [this] { return frame->MDIGetActive(); };
    ui::test::ModalScript script(ui::test::FailTest);
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New User-Defined Report..."}));
    // Every later file is chosen in the file dialog.
    CFileSelector::ShellRunner() = savedRunner;
    const ui::HWND document = top();
    ASSERT_NE(document, 0u);
    const std::u16string untitled = ui::FromHandle(document)->GetWindowText();
    EXPECT_EQ(untitled.rfind(u"StraightLine - Untitled ", 0), 0u) << road::Utf8(untitled);

    ASSERT_TRUE(road::Press(document, u"Report"));
    ASSERT_NE(top(), document);
    EXPECT_EQ(road::Utf8(ui::FromHandle(top())->GetWindowText()), road::Utf8(u"Report: " + untitled));
    CloseAllReportFrames();
    ui::test::ProcessPending();
    const ui::HWND slope = road::ControlBeside(document, u"Slope");
    ASSERT_NE(slope, 0u);
    ASSERT_TRUE(ui::FromHandle(slope)->IsWindowEnabled());
    TypeOver(slope, u"3");
    ui::test::PressKey(ui::VK_TAB);
    ui::test::ProcessPending();

    std::filesystem::path saved;
    script.AnswerProgramFileDialog([&saved](ui::ProgramFileDialog& dialog) {
        EXPECT_EQ(dialog.GetFileName(), u"StraightLine.UDR");
        saved = std::filesystem::path(dialog.GetFolder()) / "StraightLine.UDR";
        dialog.PressOk();
    });
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"Save As..."}));
    ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
    ASSERT_TRUE(road::Press(top(), u"Close"));
    ASSERT_EQ(FindDocumentWindow(*frame).first, nullptr);

    script.AnswerProgramFileDialog([&saved](ui::ProgramFileDialog& dialog) { dialog.Choose({saved.u16string()}); });
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"Open..."}));
    EXPECT_TRUE(script.Done());
    const ui::HWND reopened = top();
    ASSERT_NE(reopened, 0u);
    ui::test::ProcessPending();
    EXPECT_EQ(GetOpenReportFrameCount(), 0u) << "nothing was reported";
    const std::string shown = road::ShownTexts(reopened);
    EXPECT_NE(shown.find("Press Report to run the script \"StraightLine\""), std::string::npos) << shown;
    EXPECT_NE(shown.find("slope: 3.0"), std::string::npos) << shown;
    EXPECT_EQ(road::FindShown(reopened, u"Slope"), 0u) << "no control before the script has run";

    ASSERT_TRUE(road::Press(reopened, u"Report"));
    EXPECT_EQ(GetOpenReportFrameCount(), 1u);
    CloseAllReportFrames();
    ui::test::ProcessPending();
    EXPECT_EQ(road::Utf8(road::FieldBeside(reopened, u"Slope")), "3.000");
    EXPECT_EQ(road::ShownTexts(reopened).find("Press Report"), std::string::npos);
}

// A report received from someone else is data until the user presses Report: opening it runs
// nothing of its script (which writes a marker file), Report does.
TEST_F(UserReportDocumentTest, OpeningAReportRunsNoneOfItsScriptUntilReportIsPressed) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    const std::filesystem::path marker = root_ / "ran";
    const std::filesystem::path received = root_ / "ini" / "scripts" / "Received.UDR";
    {
        NMultiType::CUDRType document(CFileSpec(CStr::FromUtf8(received.string())), 3);
        document.SetScript(u"Received", CStr::FromUtf8("import vht\nopen(" + std::string("'") + marker.string() +
                                                        "', 'w').close()\nvht.summary('Ran').add('s', ['a'], ['b'])\n"));
        ASSERT_NE(document.SaveAs(CFileSpec()), 0);
    }
    CFileSelector::ShellRunner() = savedRunner;
    const auto top = [this] { return frame->MDIGetActive(); };
    ui::test::ModalScript script(ui::test::FailTest);
    script.AnswerProgramFileDialog([&received](ui::ProgramFileDialog& dialog) { dialog.Choose({received.u16string()}); });
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"Open..."}));
    EXPECT_TRUE(script.Done());
    const ui::HWND opened = top();
    ASSERT_NE(opened, 0u);
    for (int pass = 0; pass < 20; ++pass) {
        ui::test::ProcessPending();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_FALSE(std::filesystem::exists(marker)) << "opening ran the script";
    EXPECT_NE(road::ShownTexts(opened).find("Press Report to run the script \"Received\""), std::string::npos)
        << road::ShownTexts(opened);

    ASSERT_TRUE(road::Press(opened, u"Report"));
    EXPECT_TRUE(std::filesystem::exists(marker)) << "Report ran the script";
}

// The report of a document not saved yet that makes no page says so by the name its window
// shows, not by a file that does not exist.
TEST_F(UserReportDocumentTest, TheEmptyReportOfAnUnsavedDocumentNamesItsWindow) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "Quiet.py";
    std::ofstream(chosen) << "import vht\n";
    const auto top = [this] { return frame->MDIGetActive(); };
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New User-Defined Report..."}));
    const ui::HWND document = top();
    ASSERT_NE(document, 0u);
    const std::u16string untitled = ui::FromHandle(document)->GetWindowText();
    std::vector<std::u16string> shown;
    ASSERT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&shown)), 3);
    ASSERT_TRUE(road::Press(document, u"Report"));
    CloseMessageLog();
    EXPECT_EQ(shown, std::vector<std::u16string>{u"The report of \"" + untitled + u"\" is empty."});
    EXPECT_FALSE(std::filesystem::exists(root_ / "ini" / "scripts" / "Quiet.UDR"));
}

// A done() that fails while it makes the state's text leaves the state the run before kept.
TEST_F(UserReportDocumentTest, AFailingDoneLeavesTheEarlierStateAsItWas) {
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "kept.py";
    std::ofstream(chosen) << "import vht\n"
                             "vht.control('main').add_textedit(id='note', value='first')\n"
                             "vht.control.done()\n"
                             "vht.summary('Note').add('s', ['note'], [vht.control.getvalue('note')])\n";
    ASSERT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));
    ui::test::ProcessPending();
    auto [window, document] = FindDocumentWindow(*frame);
    ASSERT_NE(window, nullptr);
    ClickReport(*window);
    const std::filesystem::path state = std::filesystem::path(document->GetFileSpec().GetFolderPath().ToUtf8()) / "kept.pyrpt";
    std::ifstream first(state);
    const std::string before((std::istreambuf_iterator<char>(first)), std::istreambuf_iterator<char>());
    ASSERT_NE(before.find("'first'"), std::string::npos) << before;

    document->SetScript(u"kept", u"import vht\n"
                                 "class Unwritable:\n"
                                 "    def __repr__(self):\n"
                                 "        raise ValueError('no text for this value')\n"
                                 "vht.control('main').add_textedit(id='note', value='second')\n"
                                 "vht.control('main').add_textedit(id='odd', value=Unwritable())\n"
                                 "vht.control.done()\n");
    std::vector<std::u16string> shown;
    ASSERT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&shown)), 3);
    ClickReport(*window);
    CloseMessageLog();
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(shown[0].find(u"no text for this value"), std::u16string::npos);
    std::ifstream second(state);
    const std::string after((std::istreambuf_iterator<char>(second)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, before);
    EXPECT_FALSE(std::filesystem::exists(state.string() + ".new"));
}

// A script that could end, freeze or crash the whole program on its own, each in a process of
// its own as the program runs it: the child drives the document as a user does and says through
// its exit code and a file whether the program went on as it should.
class UserScriptChild : public UserReportDocumentTest {
protected:
    void SetUp() override {
        if (!std::getenv("DRAVELIN_UDR_CHILD")) GTEST_SKIP() << "only as the isolation test's child";
        UserReportDocumentTest::SetUp();
    }
    void TearDown() override {
        if (std::getenv("DRAVELIN_UDR_CHILD")) UserReportDocumentTest::TearDown();
    }
    // File > New over the script and the Report button; the texts shown meanwhile.
    std::vector<std::u16string> ReportScript(const std::string& name, const std::string& script,
                                             const std::function<void(ui::test::ModalScript&)>& answers = {}) {
        std::filesystem::create_directories(root_ / "ini" / "scripts");
        chosen = root_ / "ini" / "scripts" / name;
        std::ofstream(chosen) << script;
        std::vector<std::u16string> shown;
        EXPECT_TRUE(ui::test::ChooseMenuItem(*frame, 1296));
        ui::test::ProcessPending();
        CContainer* window = FindDocumentWindowOf(*frame, CStr::FromUtf8(std::filesystem::path(name).stem().string()));
        EXPECT_NE(window, nullptr);
        if (!window) return shown;
        EXPECT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&shown)), 3);
        if (answers) {
            ui::test::ModalScript modal(ui::test::FailTest);
            answers(modal);
            ClickReport(*window);
        } else {
            ReportPatiently(*window);
        }
        CloseMessageLog();
        // What the report's error table shows (a traceback a script's thread printed).
        if (auto* document = dynamic_cast<NMultiType::CUDRType*>(window->GetDataObject()))
            for (const CStr& text : document->GetReport().GetErrorTexts()) shown.push_back(text.Str());
        window->SendMessage(ui::WM_CLOSE);
        ui::test::ProcessPending();
        return shown;
    }
    // The Report button; a script that runs long shows the running dialog, which ends itself when
    // the script is through (one that runs briefly shows none).
    static void ReportPatiently(const CContainer& window) {
        ui::test::ModalScript modal([](const std::string&) {});
        modal.AnswerDialog([](ui::Dialog& dialog) {
            const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(120);
            while (!dialog.IsEnded() && std::chrono::steady_clock::now() < end) {
                ui::test::ProcessPending();
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
            if (!dialog.IsEnded()) dialog.EndDialog(ui::IDCANCEL);
        });
        ClickReport(window);
    }
    // The example's pages from a report after the case's script: the program runs on.
    bool ExampleRuns() {
        std::filesystem::create_directories(root_ / "ini" / "scripts");
        chosen = root_ / "ini" / "scripts" / "StraightLine.py";
        std::filesystem::copy_file(std::filesystem::path(DRAVELIN_SOURCE_DIR) / "udr" / "examples" / "StraightLine.py", chosen,
                                   std::filesystem::copy_options::overwrite_existing);
        if (!ui::test::ChooseMenuItem(*frame, 1296)) return false;
        ui::test::ProcessPending();
        CContainer* window = FindDocumentWindowOf(*frame, u"StraightLine");
        if (!window) return false;
        std::vector<std::u16string> said;
        EXPECT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&said)), 3);
        ReportPatiently(*window);
        CloseMessageLog();
        CReportModelFrame* shown = LastReportFrame();
        const bool made = shown && PageTitles(*shown->GetView()->GetModel()) == std::vector<CStr>{u"Straight line", u"Points", u"Fit"};
        if (!made)
            for (const auto& text : said) std::fprintf(stderr, "the example said: %s\n", CStr(text).ToUtf8().c_str());
        return made;
    }
};

bool AnyContains(const std::vector<std::u16string>& texts, std::u16string_view part) {
    for (const auto& text : texts)
        if (text.find(part) != std::u16string::npos) return true;
    return false;
}

std::int64_t MonotonicMs() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

TEST_F(UserScriptChild, Runs) {
    const std::string which = std::getenv("DRAVELIN_UDR_CHILD");
    const char* out = std::getenv("DRAVELIN_UDR_CHILD_OUT");
    ASSERT_NE(out, nullptr);
    bool ok = false;
    std::vector<std::u16string> shown;
    if (which == "blocking-str") {
        // A result whose text waits for ever: Cancel in the running dialog gets the program back.
        shown = ReportScript("blocking.py",
                                        "import threading, vht\n"
                                        "class Waits:\n"
                                        "    def __str__(self):\n"
                                        "        threading.Event().wait()\n"
                                        "        return 'never'\n"
                                        "vht.summary('S').add('s', ['a'], ['b'])\n"
                                        "vht._summary[-1]['title'] = Waits()\n",
                                        [](ui::test::ModalScript& modal) {
                                            modal.AnswerDialog([](ui::Dialog& dialog) { dialog.EndDialog(ui::IDCANCEL); });
                                        });
        ok = AnyContains(shown, CStr(res::IDS_UDR_SCRIPT_CANCELLED).Str()) && AnyContains(shown, CStr(res::IDS_UDR_SCRIPT_STUCK).Str());
    } else if (which == "exit" || which == "exit-thread") {
        const std::string script = which == "exit" ? "import os\nos._exit(3)\n"
                                                   : "import os, threading\n"
                                                     "worker = threading.Thread(target=os._exit, args=(3,), daemon=True)\n"
                                                     "worker.start()\n"
                                                     "worker.join()\n";
        shown = ReportScript("ends.py", script);
        bool traceback = false;
        for (const auto& text : shown) traceback = traceback || (text.find(u"Traceback") != std::u16string::npos && text.find(u"os._exit") != std::u16string::npos);
        ok = traceback && ExampleRuns();
    } else if (which == "recursion") {
        const auto nested = ReportScript("nested.py", "import sys\nsys.setrecursionlimit(10**7)\n"
                                                      "l = []\nfor i in range(10**6):\n    l = [l]\nrepr(l)\n");
        const auto through = ReportScript("through.py", "import sys\nsys.setrecursionlimit(10**7)\n"
                                                        "class Node:\n"
                                                        "    def __init__(self, inner):\n        self.inner = inner\n"
                                                        "    def __repr__(self):\n        return repr(self.inner)\n"
                                                        "n = None\nfor i in range(10**6):\n    n = Node(n)\nrepr(n)\n");
        shown = nested;
        shown.insert(shown.end(), through.begin(), through.end());
        ok = AnyContains(nested, u"RecursionError") && AnyContains(through, u"RecursionError") && ExampleRuns();
    } else if (which == "builtins") {
        shown = ReportScript("breaks.py", "import builtins, numpy\nnumpy.ravel = None\nbuiltins.__import__ = None\n");
        ok = ExampleRuns();
    }
    if (!ok)
        for (const auto& text : shown) std::fprintf(stderr, "shown: %s\n", CStr(text).ToUtf8().c_str());
    std::ofstream(out) << (ok ? "ok " : "failed ") << MonotonicMs() << "\n";
    // The program's way out: its windows closed, the worker stopped, then the process ends.
    UserReportDocumentTest::TearDown();
    CPyManager::Shutdown();
    std::exit(ok ? 0 : 1);
}

// A page of its own, so that the report of a script that breaks something after it is not empty.
constexpr char kOnePage[] = "import vht\nvht.summary('Page').add('s', ['a'], ['b'])\n";

// The cases of a script that forks, sets a timer, signals the program by another route or breaks
// what the next script needs. The child watches the end of the session as the program does, so
// a forked process that kept the program's handler would ask it to end.
TEST_F(UserScriptChild, ForksSignalsAndBreakages) {
    const std::string which = std::getenv("DRAVELIN_UDR_CHILD");
    const std::string out = std::getenv("DRAVELIN_UDR_CHILD_OUT");
    ui::WatchEndOfSession();
    std::vector<std::u16string> shown;
    auto said = [&shown](std::u16string_view part) { return AnyContains(shown, part); };
    // A failing script after the case's: its error reads as the script's own traceback.
    auto failureInWords = [this] {
        const auto failed = ReportScript("fails.py", "def check():\n    raise ValueError('said in words')\ncheck()\n");
        const bool inWords = AnyContains(failed, u"Traceback") && AnyContains(failed, u"in check") &&
                             AnyContains(failed, u"ValueError: said in words");
        if (!inWords)
            for (const auto& text : failed) std::fprintf(stderr, "the failing script said: %s\n", CStr(text).ToUtf8().c_str());
        return inWords;
    };
    auto lastPage = [this](const CStr& title) {
        CReportModelFrame* shownFrame = LastReportFrame();
        return shownFrame ? PageTexts(*shownFrame->GetView()->GetModel(), title) : std::string();
    };
    bool ok = false;
    if (which == "fork") {
        // Child processes end with os._exit, SystemExit, their thread's end or the script's end,
        // and the parent's wait returns; a child cannot signal the program either; one told to
        // terminate at once, before it has come to its feet, does (the program's own handler
        // would have kept it alive and asked the program to end); one that sleeps on is left to
        // the program's end (the test looks for it then).
        shown = ReportScript("forks.py", "import os, signal, sys, threading, time, vht\n"
                                         "statuses = []\n"
                                         "def wait(pid):\n"
                                         "    statuses.append(os.waitstatus_to_exitcode(os.waitpid(pid, 0)[1]))\n"
                                         "pid = os.fork()\n"
                                         "if pid == 0:\n"
                                         "    os._exit(7)\n"
                                         "wait(pid)\n"
                                         "pid = os.fork()\n"
                                         "if pid == 0:\n"
                                         "    sys.exit(5)\n"
                                         "wait(pid)\n"
                                         "pid = os.fork()\n"
                                         "if pid == 0:\n"
                                         "    try:\n"
                                         "        os.kill(os.getppid(), signal.SIGKILL)\n"
                                         "    except RuntimeError:\n"
                                         "        os._exit(3)\n"
                                         "    os._exit(4)\n"
                                         "wait(pid)\n"
                                         "pid = os.fork()\n"
                                         "if pid == 0:\n"
                                         "    time.sleep(5)\n"
                                         "    os._exit(0)\n"
                                         "os.kill(pid, signal.SIGTERM)\n"
                                         "wait(pid)\n"
                                         "def fork_and_return():\n"
                                         "    pid = os.fork()\n"
                                         "    if pid != 0:\n"
                                         "        wait(pid)\n"
                                         "thread = threading.Thread(target=fork_and_return)\n"
                                         "thread.start()\n"
                                         "thread.join()\n"
                                         "sleeper = os.fork()\n"
                                         "if sleeper == 0:\n"
                                         "    time.sleep(600)\n"
                                         "    os._exit(0)\n"
                                         "with open('" + out + ".sleeper', 'w') as f:\n"
                                         "    f.write(str(sleeper))\n"
                                         "pid = os.fork()\n"
                                         "if pid != 0:\n"
                                         "    wait(pid)\n"
                                         "    vht.summary('Forks').add('s', ['statuses'], [repr(statuses)])\n");
        const std::string forks = lastPage(u"Forks");
        ok = forks.find("[7, 5, 3, -15, 0, 0]") != std::string::npos && ExampleRuns();
        if (!ok) std::fprintf(stderr, "the forks page: %s\n", forks.c_str());
    } else if (which == "multiprocessing") {
        // The pool forks its workers and ends them with SIGTERM when it closes.
        shown = ReportScript("pool.py", "import math, multiprocessing, vht\n"
                                        "with multiprocessing.Pool(2) as pool:\n"
                                        "    roots = pool.map(math.sqrt, [1, 4, 9, 16])\n"
                                        "vht.summary('Roots').add('s', ['roots'], [repr(roots)])\n");
        const std::string roots = lastPage(u"Roots");
        // A function of the script's own cannot be sent to the workers: said, not hung.
        const auto unsent = ReportScript("pooled.py", "import multiprocessing\n"
                                                      "def square(x):\n    return x * x\n"
                                                      "with multiprocessing.Pool(2) as pool:\n"
                                                      "    pool.map(square, [1, 2])\n");
        shown.insert(shown.end(), unsent.begin(), unsent.end());
        ok = roots.find("[1.0, 2.0, 3.0, 4.0]") != std::string::npos && AnyContains(unsent, u"PicklingError: Can't pickle") &&
             ExampleRuns();
        if (!ok) std::fprintf(stderr, "the roots page: %s\n", roots.c_str());
    } else if (which == "timers") {
        // Timers left armed, one going off while its script runs with the default action asked
        // for, then the program idles past them all.
        for (const char* script : {"import signal\nsignal.alarm(1)\n",
                                   "import signal\nsignal.setitimer(signal.ITIMER_REAL, 0.3)\n"
                                   "signal.setitimer(signal.ITIMER_VIRTUAL, 0.3)\n"
                                   "signal.setitimer(signal.ITIMER_PROF, 0.3, 0.3)\n",
                                   "import signal, time\nsignal.signal(signal.SIGALRM, signal.SIG_DFL)\n"
                                   "signal.setitimer(signal.ITIMER_REAL, 0.05)\ntime.sleep(0.3)\n"}) {
            const auto texts = ReportScript("timer.py", std::string(kOnePage) + script);
            shown.insert(shown.end(), texts.begin(), texts.end());
        }
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3); std::chrono::steady_clock::now() < until;) {
            ui::test::ProcessPending();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ok = shown.empty() && ExampleRuns();
    } else if (which == "broken-pipe") {
        shown = ReportScript("pipe.py", "import os\nr, w = os.pipe()\nos.close(r)\nos.write(w, b'x')\n");
        ok = said(u"BrokenPipeError") && ExampleRuns();
    } else if (which == "pidfd") {
        // A process descriptor of the program's, or its /proc folder: asking is allowed (signal 0).
        for (const char* script : {"import os, signal\nfd = os.pidfd_open(os.getpid())\nsignal.pidfd_send_signal(fd, 0)\n"
                                   "signal.pidfd_send_signal(fd, signal.SIGKILL)\n",
                                   "import os, signal\nfd = os.open('/proc/self', os.O_RDONLY | os.O_DIRECTORY)\n"
                                   "signal.pidfd_send_signal(fd, signal.SIGKILL)\n"}) {
            const auto texts = ReportScript("pidfd.py", script);
            ok = AnyContains(texts, u"signal.pidfd_send_signal to the program's own process was refused");
            shown.insert(shown.end(), texts.begin(), texts.end());
            if (!ok) break;
        }
        ok = ok && ExampleRuns();
    } else if (which == "kill-thread") {
        // kill() of one of the program's threads ends the whole program.
        shown = ReportScript("thread.py", "import os, signal, threading\nos.kill(threading.get_native_id(), signal.SIGKILL)\n");
        ok = said(u"os.kill of the program's own process was refused") && ExampleRuns();
    } else if (which == "numpy-internals" || which == "error-reporting" || which == "breaking-thread") {
        const std::string script =
            which == "numpy-internals" ? "import numpy.core.fromnumeric as f, numpy.core.numeric as n\n"
                                         "f.asanyarray = None\nn.asarray = None\n"
            : which == "error-reporting"
                ? "import linecache, traceback\ntraceback.StackSummary.format = None\n"
                  "traceback.TracebackException.__iter__ = None\nlinecache.getlines = None\n"
                : "import linecache, threading, time, traceback, numpy.core.fromnumeric as f\n"
                  "def keep_breaking():\n"
                  "    while True:\n"
                  "        f.asanyarray = None\n"
                  "        traceback.StackSummary.format = None\n"
                  "        linecache.getlines = None\n"
                  "        time.sleep(0.01)\n"
                  "threading.Thread(target=keep_breaking, daemon=True).start()\n"
                  "time.sleep(0.05)\n";
        shown = ReportScript("breaks.py", kOnePage + script);
        ok = shown.empty() && failureInWords() && ExampleRuns();
    }
    if (!ok)
        for (const auto& text : shown) std::fprintf(stderr, "shown: %s\n", CStr(text).ToUtf8().c_str());
    std::ofstream(out) << (ok ? "ok " : "failed ") << MonotonicMs() << "\n";
    UserReportDocumentTest::TearDown();
    ui::StopWatchingEndOfSession();
    CPyManager::Shutdown();
    std::exit(ok ? 0 : 1);
}

struct SChildEnd {
    int code = -1;  // the exit code; -1000 - the signal when killed by one; -1 when it did not end in time
    bool said = false;
    std::int64_t exitMs = 0;  // from the child's last word to its end
};

SChildEnd RunChild(const std::string& which, const std::filesystem::path& out, std::chrono::seconds limit,
                   const std::string& childTest = "UserScriptChild.Runs") {
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e)
        if (std::string(*e).rfind("DRAVELIN_UDR_CHILD", 0) != 0) environment.emplace_back(*e);
    environment.push_back("DRAVELIN_UDR_CHILD=" + which);
    environment.push_back("DRAVELIN_UDR_CHILD_OUT=" + out.string());
    std::vector<char*> envp;
    for (auto& entry : environment) envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::string program = "/proc/self/exe", filter = "--gtest_filter=" + childTest;
    char* argv[] = {program.data(), filter.data(), nullptr};
    SChildEnd end;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, envp.data()) != 0) return end;
    const auto until = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > until) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return end;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    const std::int64_t endedMs = MonotonicMs();
    end.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1000 - (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    std::ifstream in(out);
    std::string word;
    std::int64_t saidMs = 0;
    if (in >> word >> saidMs) {
        end.said = word == "ok";
        end.exitMs = endedMs - saidMs;
    }
    return end;
}

TEST(UserScriptIsolation, AScriptCannotEndFreezeOrCrashTheProgramNorBreakTheNextOne) {
    const char* cases[] = {"blocking-str", "exit", "exit-thread", "recursion", "builtins"};
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("udr-child-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const char* which : cases) {
        SCOPED_TRACE(which);
        const SChildEnd end = RunChild(which, folder / (std::string(which) + ".txt"), std::chrono::seconds(240));
        EXPECT_EQ(end.code, 0) << "-1: still running after the limit; below -1000: ended by a signal";
        EXPECT_TRUE(end.said) << "the program went on as it should";
        // The worker left stuck in a script is no reason to hang at exit.
        EXPECT_LT(end.exitMs, 10000);
    }
    std::filesystem::remove_all(folder);
}

// Each case in a child of its own as above; `check` looks at what a case left when its child ended.
void ExpectTheProgramGoesOn(const std::vector<std::string>& cases,
                            const std::function<void(const std::string&, const std::filesystem::path&)>& check = {}) {
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("udr-child-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    for (const std::string& which : cases) {
        SCOPED_TRACE(which);
        const std::filesystem::path out = folder / (which + ".txt");
        const SChildEnd end = RunChild(which, out, std::chrono::seconds(120), "UserScriptChild.ForksSignalsAndBreakages");
        EXPECT_EQ(end.code, 0) << "-1: still running after the limit (hung); below -1000: ended by a signal";
        EXPECT_TRUE(end.said) << "the program went on as it should";
        EXPECT_LT(end.exitMs, 10000);
        if (check) check(which, out);
    }
    std::filesystem::remove_all(folder);
}

// Whether the process has ended (gone, or a zombie nobody reaped).
bool ProcessEnded(long pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    if (!std::getline(stat, line)) return true;
    const std::size_t close = line.rfind(')');
    return close != std::string::npos && close + 2 < line.size() && (line[close + 2] == 'Z' || line[close + 2] == 'X');
}

// A script that forks (by hand or through multiprocessing) neither hangs the program nor leaves
// a copy of it behind; a timer it leaves armed, a broken pipe, or a signal to the program through
// a process descriptor or one of its threads' ids cannot end the program.
TEST(UserScriptIsolation, AForkATimerOrASignalByAnotherRouteCannotHangEndOrOutliveTheProgram) {
    ExpectTheProgramGoesOn({"fork", "multiprocessing", "timers", "broken-pipe", "pidfd", "kill-thread"},
                           [](const std::string& which, const std::filesystem::path& out) {
                               if (which != "fork") return;
                               long sleeper = 0;
                               ASSERT_TRUE(std::ifstream(out.string() + ".sleeper") >> sleeper);
                               const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                               while (!ProcessEnded(sleeper) && std::chrono::steady_clock::now() < until)
                                   std::this_thread::sleep_for(std::chrono::milliseconds(20));
                               EXPECT_TRUE(ProcessEnded(sleeper)) << "the forked child outlived the program";
                               if (!ProcessEnded(sleeper)) kill(static_cast<pid_t>(sleeper), SIGKILL);
                           });
}

// What one script breaks in the interpreter the program keeps (numpy's internals, the modules
// that format a traceback, or a thread of its own that keeps breaking them) is mended for the
// next: a normal script runs, a failing one says why in words.
TEST(UserScriptIsolation, WhatAScriptBreaksInTheInterpreterIsMendedForTheNextScript) {
    ExpectTheProgramGoesOn({"numpy-internals", "error-reporting", "breaking-thread"});
}

} // namespace
