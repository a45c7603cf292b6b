// A multi-type user-defined report through what the program installs: File > New User-Defined
// Report over a script file, the document window's Report button, the report frame with one page
// per result, and the page showing the controls the script declared.
#include "program/InstallSubsystems.h"
#include "program/tests/ProgramFrameFixture.h"
#include "program/tests/UserReportDocumentFixture.h"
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
#include "foundation/SNumericFormat.h"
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
#include <locale>
#include <memory>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <vector>

extern char** environ;

namespace {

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

// A document received from elsewhere holds a script of its own, whatever the user's script of
// that name in the scripts folder says: its page says that the code it runs comes from the
// document's file. Saving it in another folder leaves New User-Defined Report... in the scripts
// folder.
TEST_F(UserReportDocumentTest, AReceivedDocumentsPageSaysItsCodeComesFromItsFileAndNewStaysInTheScriptsFolder) {
    const std::filesystem::path scripts = root_ / "ini" / "scripts";
    std::filesystem::create_directories(scripts);
    std::ofstream(scripts / "Marker.py") << "import vht\nvht.summary('Mine').add('s', ['a'], ['b'])\n";
    const std::filesystem::path received = root_ / "received" / "Marker.UDR";
    std::filesystem::create_directories(received.parent_path());
    {
        NMultiType::CUDRType document(CFileSpec(CStr::FromUtf8(received.string())), 3);
        document.SetScript(u"Marker", u"import vht\nvht.summary('Theirs').add('s', ['a'], ['b'])\n");
        ASSERT_NE(document.SaveAs(CFileSpec()), 0);
    }
    CFileSelector::ShellRunner() = savedRunner;
    const auto top = [this] { return frame->MDIGetActive(); };
    ui::test::ModalScript script(ui::test::FailTest);
    script.AnswerProgramFileDialog([&received](ui::ProgramFileDialog& dialog) { dialog.Choose({received.u16string()}); });
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"Open..."}));
    const ui::HWND opened = top();
    ASSERT_NE(opened, 0u);
    ui::test::ProcessPending();
    const std::string shown = road::ShownTexts(opened);
    EXPECT_NE(shown.find("Press Report to run the script \"Marker\" that this document holds: its code comes from the "
                         "document's file \"" + received.string() + "\", not from the scripts folder."),
              std::string::npos)
        << shown;

    const std::filesystem::path elsewhere = root_ / "elsewhere";
    std::filesystem::create_directories(elsewhere);
    script.AnswerProgramFileDialog([&elsewhere](ui::ProgramFileDialog& dialog) {
        dialog.SetFolder(elsewhere.u16string());
        dialog.SetFileName(u"Copy.UDR");
        dialog.PressOk();
    });
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"Save As..."}));
    ASSERT_TRUE(std::filesystem::exists(elsewhere / "Copy.UDR"));
    std::filesystem::path offered;
    script.AnswerProgramFileDialog([&offered](ui::ProgramFileDialog& dialog) {
        offered = dialog.GetFolder();
        dialog.Cancel();
    });
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New User-Defined Report..."}));
    EXPECT_TRUE(script.Done());
    EXPECT_TRUE(std::filesystem::exists(offered) && std::filesystem::equivalent(offered, scripts)) << offered;
}

// A document already saved in the scripts folder, made again over its script by New: the page
// says that Report runs the script file chosen, not that its code comes from the document's file.
TEST_F(UserReportDocumentTest, ADocumentGivenANewScriptNoLongerSaysItsCodeComesFromItsFile) {
    const std::filesystem::path scripts = root_ / "ini" / "scripts";
    std::filesystem::create_directories(scripts);
    {
        NMultiType::CUDRType saved(CFileSpec(CStr::FromUtf8((scripts / "Fit.UDR").string())), 3);
        saved.SetScript(u"Fit", u"import vht\nvht.summary('Old').add('s', ['a'], ['b'])\n");
        ASSERT_NE(saved.SaveAs(CFileSpec()), 0);
    }
    chosen = scripts / "Fit.py";
    std::ofstream(chosen) << "import vht\nvht.summary('New').add('s', ['a'], ['b'])\n";
    const auto top = [this] { return frame->MDIGetActive(); };
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New User-Defined Report..."}));
    const ui::HWND document = top();
    ASSERT_NE(document, 0u);
    const std::string shown = road::ShownTexts(document);
    EXPECT_NE(shown.find("Press Report to run the script \"Fit\": its controls show here once it has run."), std::string::npos)
        << shown;
    EXPECT_EQ(shown.find("its code comes from the document's file"), std::string::npos) << shown;
    ASSERT_TRUE(road::Press(document, u"Report"));
    ASSERT_NE(LastReportFrame(), nullptr);
    EXPECT_EQ(PageTitles(*LastReportFrame()->GetView()->GetModel()), std::vector<CStr>{u"New"});
}

// A script that sets the C locale to one with a decimal comma, in a program that shows numbers
// with a point: afterwards the page's number field takes the value it shows and what is typed in
// it, the next report has the value typed, and the document saves through Save As and closes.
TEST_F(UserReportDocumentTest, AScriptSettingADecimalCommaLocaleLeavesNumberEntrySaveAsAndCloseWorking) {
    try {
        (void)std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
        FAIL() << "de_DE.UTF-8 is missing: scripts/setup generates it";
    }
    ASSERT_EQ(std::use_facet<std::numpunct<wchar_t>>(GetNumberLocale()).decimal_point(), L'.')
        << "the program here shows numbers with a decimal point";
    std::filesystem::create_directories(root_ / "ini" / "scripts");
    chosen = root_ / "ini" / "scripts" / "Comma.py";
    std::ofstream(chosen) << "import locale, vht\n"
                             "locale.setlocale(locale.LC_ALL, 'de_DE.UTF-8')\n"
                             "vht.control('main').add_numeric(id='amount', label='Amount', value=2.5, minval=-1000, maxval=1000)\n"
                             "vht.control.done()\n"
                             "vht.summary('Amount').add('s', ['amount'], [repr(vht.control.getvalue('amount'))])\n";
    const auto top = [this] { return frame->MDIGetActive(); };
    ui::test::ModalScript script(ui::test::FailTest);
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"New User-Defined Report..."}));
    CFileSelector::ShellRunner() = savedRunner;
    const ui::HWND document = top();
    ASSERT_NE(document, 0u);
    ASSERT_TRUE(road::Press(document, u"Report"));
    CloseAllReportFrames();
    ui::test::ProcessPending();

    EXPECT_EQ(road::Utf8(road::FieldBeside(document, u"Amount")), "2.500");
    const ui::HWND amount = road::ControlBeside(document, u"Amount");
    ASSERT_NE(amount, 0u);
    ASSERT_TRUE(ui::FromHandle(amount)->IsWindowEnabled());
    TypeOver(amount, u"1.5");
    ui::test::PressKey(ui::VK_TAB);
    ui::test::ProcessPending();
    ASSERT_TRUE(road::Press(document, u"Report"));
    ASSERT_NE(LastReportFrame(), nullptr);
    const std::string page = PageTexts(*LastReportFrame()->GetView()->GetModel(), u"Amount");
    EXPECT_NE(page.find("1.5 |"), std::string::npos) << page;
    CloseAllReportFrames();
    ui::test::ProcessPending();
    EXPECT_EQ(road::Utf8(road::FieldBeside(document, u"Amount")), "1.500");

    std::filesystem::path saved;
    script.AnswerProgramFileDialog([&saved](ui::ProgramFileDialog& dialog) {
        saved = std::filesystem::path(dialog.GetFolder()) / "Comma.UDR";
        dialog.PressOk();
    });
    ASSERT_TRUE(road::ChooseMenu(*frame, {u"File", u"Save As..."}));
    EXPECT_TRUE(script.Done());
    ASSERT_TRUE(std::filesystem::exists(saved)) << saved;
    ASSERT_TRUE(road::Press(top(), u"Close"));
    EXPECT_EQ(FindDocumentWindow(*frame).first, nullptr) << "the document did not close";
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

} // namespace
