#pragma once
// The program's main frame over a sandboxed settings folder, with the document kinds the product
// registers, the Python worker started, and every file dialog answered with `chosen`.

#include "program/InstallSubsystems.h"

#include "adsorptive/tests/AdsorptiveFixture.h"
#include "app/fileselector/CFileSelector.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "editor/CVHMenu.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKit.h"
#include "reportwindows/CReportModelFrame.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/CPyManager.h"
#include "udr/CUDRScriptBase.h"
#include "udr/CUDRSubReport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

// Starts the interpreter and numpy, so that a test's first script run stays below the delay
// after which the script-running dialog shows.
class CPythonWarmUpJob : public CUDRScriptBase {
public:
    CPythonWarmUpJob() : CUDRScriptBase(std::make_shared<CUDRSubReport>(), CStr(), u"import numpy\n") {}
    CStr GetDataType() const override { return u"MultiType"; }
    bool FillInputData(boost::python::dict&) override { return true; }
};

class ProgramFrameFixture : public AdsorptiveFixture {
protected:
    static void SetUpTestSuite() { InstallSubsystems(); }
    void SetUp() override {
        AdsorptiveFixture::SetUp();
        CMainFrameBase::ResetClosing();
        ShellHooks().registerDocumentTypes();
        ASSERT_TRUE(ShellHooks().registerApplicationTypes());
        ui::Application::Instance();
        OpenProgramMainFrame(frame, menu, previousMain);
        if (HasFatalFailure()) return;
        ShellHooks().configureMainFrame(*frame);
        // A script slowed by a loaded machine shows the running dialog, which a user waits out.
        ui::test::DialogsWaitedOut() = {res::IDD_UDR_SCRIPT_RUNNING};
        if (warmUpPython) {
            auto warmUp = std::make_shared<CPythonWarmUpJob>();
            ASSERT_TRUE(CPyManager::GetInstance().Submit(warmUp));
            warmUp->WaitForCompletion();
        }
        savedRunner = CFileSelector::ShellRunner();
        CFileSelector::ShellRunner() = [this](CFileSelector& selector, CFileSpec&, CStr& result) {
            selector.SelectedFiles() = {CStr::FromUtf8(chosen.string())};
            result = selector.SelectedFiles().front();
            return 1;
        };
    }
    void TearDown() override {
        CloseAllReportFrames();
        ui::test::ProcessPending();
        CFileSelector::ShellRunner() = savedRunner;
        ui::test::DialogsWaitedOut().clear();
        CloseProgramMainFrame(frame, previousMain);
        CMainFrameBase::ResetClosing();
        AdsorptiveFixture::TearDown();
    }

    // False for a test whose program must not have started Python (the interpreter changes
    // how the process takes some signals).
    bool warmUpPython = true;
    ScopedMessageLog log;
    CVHMenu menu;
    std::unique_ptr<CMainFrameBase> frame;
    ui::HWND previousMain = 0;
    CFileSelector::Runner savedRunner;
    std::filesystem::path chosen;
};
