/*
 * Checks that the prompt set by InstallSampleLogNotePrompt turns a typed note into an entry of the
 * sample log. The fixture installs the prompt before a test and takes it out afterwards, while a
 * modal script answers the dialogs that AddUserEntry opens, in the order the answers were queued.
 */
#include "dataeditors/SampleLogNoteDlg.h"
#include "datafiles/CSampleLog.h"
#include "datafiles/tests/DataObjectFixture.h"

#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/TestKit.h"
#include "platform/ui/TestKitGTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class SampleLogNoteTest : public DataObjectTest {
protected:
    void SetUp() override {
        DataObjectTest::SetUp();
        ui::Application::Instance();
        InstallSampleLogNotePrompt();
    }
    void TearDown() override {
        // The prompt is set on the class, not on one log, so it would stay for later tests.
        CSampleLog::SetNotePrompt({});
        ui::test::ProcessPending();
        DataObjectTest::TearDown();
    }
    ui::test::ModalScript script_{ui::test::FailTest};
};

// The installed prompt is the note dialog: what is typed there becomes the entry; Cancel and
// an empty note add nothing.
TEST_F(SampleLogNoteTest, TheNoteDialogFeedsTheLog) {
    auto type = [](std::u16string note, int button) {
        // The note is captured by value because the answer runs later, when the dialog opens.
        return [note, button](ui::Dialog& d) {
            const ui::HWND edit = d.GetDlgItemHandle(1017);
            ASSERT_NE(edit, ui::HWND{});
            ui::test::Focus(edit);
            ui::SendMessage(edit, ui::WM_SETTEXT, 0, reinterpret_cast<ui::LParam>(note.c_str()));
            ui::test::Click(d.GetDlgItemHandle(button));
            // If the button left the dialog open, it is cancelled here so that the modal call
            // returns.
            if (!d.IsEnded()) d.EndDialog(ui::IDCANCEL);
        };
    };
    TestObject root(300, CFileSpec(), 0);
    CSampleLog log(&root);
    script_.AnswerDialog(type(u"weighed again", ui::IDOK))
        .AnswerDialog(type(u"not this", ui::IDCANCEL))
        .AnswerDialog(type(u"", ui::IDOK));
    EXPECT_TRUE(log.AddUserEntry(nullptr));
    EXPECT_FALSE(log.AddUserEntry(nullptr));
    EXPECT_FALSE(log.AddUserEntry(nullptr));
    EXPECT_TRUE(script_.Done());
    ASSERT_EQ(log.GetEntryCount(), 1u);
    EXPECT_EQ(log.GetEntry(0).text, u"Note: weighed again");
}

} // namespace
