/*
 * Sends message-box questions through the installed presenter while a modal script presses the
 * buttons. Each case pairs a log kind and a pressed button with the expected answer and button
 * set. The earlier presenter is put back at the end, since it is shared by the whole process.
 */
#include "app/shell/ModalMessagePresenter.h"

#include "platform/ui/Application.h"
#include "platform/ui/Messages.h"
#include "platform/ui/TestKitGTest.h"

#include <gtest/gtest.h>

// The message functions' questions reach the modal service, and its answers come back in the
// message functions' terms.
TEST(ModalMessagePresenter, QuestionsGoThroughTheModalServiceAndAnswersMapBack) {
    ui::Application::Instance();
    ScopedMessageLog freshLog;
    ui::test::ModalScript script(ui::test::FailTest);
    MessageBoxPresenter previous = SetMessageBoxPresenter(MakeModalMessagePresenter());
    struct Case {
        ELogKind kind;
        int button;
        SLogAnswer answer;
        unsigned type;
    };
    const Case cases[] = {
        {ELogKind::YesNo, ui::IDYES, kAnswerFirst, ui::MB_YESNO},
        {ELogKind::YesNo, ui::IDNO, kAnswerSecond, ui::MB_YESNO},
        {ELogKind::YesNoCancel, ui::IDCANCEL, kAnswerCancel, ui::MB_YESNOCANCEL},
        {ELogKind::OkCancel, ui::IDOK, kAnswerFirst, ui::MB_OKCANCEL},
        {ELogKind::Message, ui::IDOK, kAnswerFirst, ui::MB_OK},
    };
    for (const auto& c : cases) {
        // The reply must be queued before the question is put, as PresentMessageBox returns only
        // once it is answered.
        script.AnswerMessageBox(c.button, u"Continue");
        EXPECT_EQ(PresentMessageBox(SLogEntry(CStr(u"Continue the run?"), c.kind, 2), nullptr), c.answer);
        ASSERT_FALSE(script.Seen().empty());
        // The mask drops icon and other flags, leaving the button set to compare.
        EXPECT_EQ(script.Seen().back().type & ui::MB_TYPEMASK, c.type);
    }
    SetMessageBoxPresenter(previous);
}
