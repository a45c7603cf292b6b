// The program's file choice for the degas wizard: the file selector under a scripted file dialog.

#include "app/tests/ShellTestSupport.h"
#include "degas/runs/CWizTypeDegas.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/TestKitGTest.h"
#include "program/InstallSubsystems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// Installs the degas hooks and calls the file chooser twice, once with two files picked and once
// cancelled, checking the return value and the list it fills.
TEST(DegasRunHooks, TheDegasWizardChoosesItsFilesInTheFileSelector) {
    ui::Application::Instance();
    CTempFolder folder;  // this run's own: parallel runs must not share one
    ASSERT_FALSE(folder.Path().empty());
    const std::filesystem::path dir = folder.Path();
    for (const char* name : {"a.SMP", "b.SMP"}) std::ofstream(dir / name) << "x";
    InstallDegasRunHooks();
    ui::test::ModalScript script(ui::test::FailTest);
    const std::u16string a = CStr::FromUtf8((dir / "a.SMP").string()).Str(), b = CStr::FromUtf8((dir / "b.SMP").string()).Str();
    // Queued before the chooser runs, because the dialog is answered from inside that call.
    script.AnswerFileDialog({a, b});
    std::vector<CFileSpec> chosen;
    ASSERT_TRUE(DegasRunFileChooserHook()(SDegasFileRequest{false, true}, chosen));
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0].GetFullPath().Str(), a);
    EXPECT_EQ(chosen[1].GetFullPath().Str(), b);
    ASSERT_FALSE(script.Seen().empty());
    EXPECT_EQ(script.Seen().back().text, u"Select Files");
    // Cancelled: nothing chosen.
    script.AnswerFileDialog({});
    // Emptied first, so that the check below shows the cancelled call added nothing.
    chosen.clear();
    EXPECT_FALSE(DegasRunFileChooserHook()(SDegasFileRequest{true, false}, chosen));
    EXPECT_TRUE(chosen.empty());
    EXPECT_TRUE(script.Done());
    // The hook is shared by the process and would otherwise stay installed for tests that run
    // later.
    DegasRunFileChooserHook() = nullptr;
}
