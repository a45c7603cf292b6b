// A sample-tube file opened through the main frame's document commands, as File > Open and a
// dropped file open it, shows the tube editor: the program registers "*.STB" as a kind of the
// sample's family and the sample file's factories make its page.

#include "app/mainframe/CMainFrameBase.h"
#include "app/shell/ShellHooks.h"
#include "app/tests/ShellTestSupport.h"
#include "datafiles/tests/DataObjectFixture.h"
#include "editor/CVHMenu.h"
#include "editor/containers/CContainer.h"
#include "platform/ui/Application.h"
#include "platform/ui/TestKitGTest.h"
#include "program/InstallSubsystems.h"
#include "sample/CSampleTube.h"
#include "sampledocument/editors/CSampleTubeEditor.h"

#include <gtest/gtest.h>

namespace {

// The fixture builds a working main frame around temporary settings, and the test saves a tube
// file, opens it through that frame and inspects the editor found in its window. Messages for the
// user land in shown_ through the installed log sink, so an unexpected one can fail the test.
// TearDown closes the frame first, while the settings and the log it was set up with are still
// installed.
class SampleTubeDocumentTest : public DataObjectTest {
protected:
    static void SetUpTestSuite() { InstallSubsystems(); }
    void SetUp() override {
        DataObjectTest::SetUp();
        ui::Application::Instance();
        // The closing state belongs to the class, not to one frame, so it is reset here and again
        // in TearDown to keep tests independent.
        CMainFrameBase::ResetClosing();
        ASSERT_EQ(InstallMessageLog(std::make_unique<CKeepingLogSink>(&shown_)), 3);
        SetAppDefaults(&defaults_);
        ShellHooks().registerDocumentTypes();
        frame_ = std::make_unique<CMainFrameBase>(201, nullptr);
        ASSERT_TRUE(frame_->LoadFrame(128, 0x00CF8000));
        menu_.LoadMenu(128);
        frame_->ReplaceMenu(&menu_);
        previousMain_ = ui::Application::Instance().GetMainWindow();
        ui::Application::Instance().SetMainWindow(frame_->GetHandle());
        ASSERT_EQ(frame_->OnPostCreate(), 1);
        ShellHooks().configureMainFrame(*frame_);
        frame_->ShowWindow(ui::SW_SHOW);
    }
    void TearDown() override {
        CloseProgramMainFrame(frame_, previousMain_);
        SetAppDefaults(nullptr);
        CMainFrameBase::ResetClosing();
        CloseMessageLog();
        DataObjectTest::TearDown();
    }

    CTempFolder folder_;
    // Must stay declared after folder_, whose path its initializer uses.
    CTestDefaults defaults_{folder_.File("Dravelin.INI"), true};
    ui::test::ModalScript script_{ui::test::FailTest};
    CVHMenu menu_;
    std::unique_ptr<CMainFrameBase> frame_;
    ui::HWND previousMain_ = 0;
    // The log sink holds a pointer to this vector, so TearDown closes the log before the members
    // are destroyed.
    std::vector<std::u16string> shown_;
};

TEST_F(SampleTubeDocumentTest, OpeningATubeFileShowsTheTubeEditor) {
    const CFileSpec file(CStr::FromUtf8((dir / "quartz.STB").string()));
    {
        // The inner scope ends this exclusive opening before the frame opens the same file.
        CSampleTube tube(file, VHI_EXCLUSIVE);
        ASSERT_TRUE(tube.IsOpen());
        tube.SetComment(u"Quartz 12 mm");
        ASSERT_NE(tube.SaveAs(CFileSpec()), 0);
    }
    frame_->OpenFiles({file});
    ui::test::ProcessPending();
    EXPECT_TRUE(shown_.empty());
    auto* container = dynamic_cast<CContainer*>(frame_->FindEditorByFile(file));
    ASSERT_NE(container, nullptr);
    ASSERT_FALSE(container->GetEditors().empty());
    auto* editor = dynamic_cast<CSampleTubeEditor*>(container->GetEditors().at(0));
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetTube()->GetComment(), u"Quartz 12 mm");
    // The expected template comes from the opened tube itself, not from a fixed number.
    EXPECT_EQ(editor->GetTemplateId(), static_cast<int>(editor->GetTube()->GetEditorTemplate()));
}

} // namespace
