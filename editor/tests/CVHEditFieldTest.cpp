/*
 * Follows text through an edit field: typed and pasted characters are filtered, the result is
 * validated, and the error code decides the background colour, the message and whether the OK
 * button is enabled. The bound string is written later, when the focus leaves the edit or a menu
 * opens, and keeps its old value when a required text is missing. Text set by the program counts
 * as no user change and leaves nothing pending. Further tests cover the label and unit windows
 * that follow the edit, and a unit text that follows a unit selection.
 */
#include "FieldTestSupport.h"

#include "editor/fields/CUnitText.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/FrameWindow.h"
#include "platform/ui/Menu.h"
#include "resources/ids/PlatformUi.h"

#include <string>

namespace {

constexpr unsigned long kRed = CVHEditField::kErrorColor;
constexpr unsigned long kYellow = CVHEditField::kWarningColor;
constexpr unsigned long kWhite = CVHEditField::kNormalColor;

// An edit whose validation answers what the test says (a numeric field's range check, say).
class AnsweringEdit : public CVHTextEditField {
public:
    AnsweringEdit(int id, CStr* text) : CVHTextEditField(id, text, 0) {}
    // Asked anew on each validation, so a test sets answer first and then types.
    int Validate() override { return answer; }
    int answer = 0;
};

// The colour inside the edit, away from its frame and text.
unsigned long Inside(ui::HWND edit) {
    // Short texts sit at the left, so a point 4 pixels from the right edge at half height shows
    // plain background. A text that fills the edit would spoil the measurement.
    const ui::Rect r = ui::FromHandle(edit)->GetClientRect();
    return ui::test::GrabPixel(edit, r.right - 4, r.bottom / 2);
}

void Paste(ui::HWND edit, std::u16string_view text) {
    // Goes through the clipboard and Ctrl+V, so the text arrives in one piece on the edit's own
    // paste path. The focus must be set before the key, which goes to the focused window.
    ui::SetClipboardText(text);
    ui::test::Focus(edit);
    ui::test::PressKey('V', ui::test::kCtrl);
}

// Keeps the codes in order of arrival, so a test can tell a change while typing from the commit
// after it.
struct EditRecorder {
    std::vector<int> codes;
    int OnEvent(zEvent* e) {
        codes.push_back(e->code);
        return 0;
    }
};

} // namespace

TEST_F(FieldTest, TypedAndPastedTextIsCheckedCharacterByCharacter) {
    struct Case {
        const char* title;
        std::uint32_t style;
        bool paste;
        std::u16string input;
        std::u16string shown;  // the control's text afterwards
        int code;
        unsigned long colour;
    };
    // A refused typed character leaves code 0, because it never gets into the text. A paste lets
    // the quote in and reports it as code 4. The case styles convert letters instead of refusing
    // them: degas becomes DEGAS.
    const Case cases[] = {
        {"a typed quote is dropped", CVHEditField::kDefaultTextStyle, false, u"ab\"c", u"abc", 0, kWhite},
        {"a pasted quote goes in, red", CVHEditField::kDefaultTextStyle, true, u"ab\"c", u"ab\"c", 4, kRed},
        {"digits only refuse a letter", 0x4, false, u"12x3", u"123", 0, kWhite},
        {"a pasted line keeps its first line", CVHEditField::kDefaultTextStyle, true, u"one\r\ntwo", u"one", 0, kWhite},
        {"upper case", CVHEditField::kDefaultTextStyle | CVHEditField::kUpperCase, false, u"degas", u"DEGAS", 0, kWhite},
        {"lower case pasted", CVHEditField::kDefaultTextStyle | CVHEditField::kLowerCase, true, u"N2 Gas", u"n2 gas", 0, kWhite},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        CStr text;
        CVHTextEditField* edit = nullptr;
        RecordingDialog dialog(res::IDD_TEST_FIELDS,
                               [&](RecordingDialog& d) { edit = d.AddTextEditField(&text, 0, c.style, 1101); });
        ASSERT_TRUE(dialog.Open());
        ASSERT_NE(edit->GetWnd(), nullptr);
        if (c.paste) Paste(dialog.Item(1101), c.input);
        else ui::test::Type(dialog.Item(1101), c.input);
        EXPECT_EQ(edit->GetWnd()->GetWindowText(), c.shown);
        EXPECT_EQ(edit->GetErrorCode(), c.code);
        EXPECT_EQ(Inside(dialog.Item(1101)), c.colour) << std::hex << Inside(dialog.Item(1101));
        // The OK button follows the error code right after the input, while the focus is still in
        // the edit.
        EXPECT_EQ(dialog.GetOkField()->IsEnabled(), c.code == 0);
        if (c.code) {
            // The field keeps the message and also passes it to the dialog, where it must be the
            // latest one.
            EXPECT_EQ(edit->GetMessageText(), CStr(1705u));
            ASSERT_FALSE(dialog.messages.empty());
            EXPECT_EQ(dialog.messages.back(), CStr(1705u));
        }
    }
}

TEST_F(FieldTest, AnEmptyRequiredTextStaysInErrorWhileEmpty) {
    CStr text(u"N2");
    CVHTextEditField* edit = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) { edit = d.AddTextEditField(&text, 0, 0x20, 1103); });
    ASSERT_TRUE(dialog.Open());
    const ui::HWND h = dialog.Item(1103);
    ui::test::Focus(h);
    ui::SendMessage(h, ui::EM_SETSEL, 0, -1);
    // Replacing the whole selection with nothing empties the edit as a user's deletion would.
    // SetText would not do here, since it counts as a change by the program.
    ui::SendMessage(h, ui::EM_REPLACESEL, 1, reinterpret_cast<ui::LParam>(u""));
    EXPECT_EQ(edit->GetErrorCode(), 1);
    EXPECT_EQ(Inside(h), kRed);
    // Validated again while still empty: still missing.
    EXPECT_EQ(edit->Validate(), 1);
    FocusAway(dialog, 1105);
    EXPECT_EQ(edit->GetErrorCode(), 1);
    // Leaving the edit does not commit the empty text: the member keeps its last good value.
    EXPECT_EQ(text, CStr(u"N2"));
    EXPECT_FALSE(dialog.GetOkField()->IsEnabled());
    ui::test::Type(h, u"Ar");
    EXPECT_EQ(edit->GetErrorCode(), 0);
    EXPECT_EQ(Inside(h), kWhite);
    EXPECT_TRUE(dialog.GetOkField()->IsEnabled());
    // Blanks alone are no text either.
    ui::SendMessage(h, ui::EM_SETSEL, 0, -1);
    // Everything is selected, so the blanks replace Ar instead of following it.
    ui::test::Type(h, u"  ");
    EXPECT_EQ(edit->GetErrorCode(), 1);
    EXPECT_FALSE(dialog.GetOkField()->IsEnabled());
    FocusAway(dialog, 1105);
    // Ar was valid, but the focus did not leave the edit while it stood there, so it was not
    // committed and N2 is still the stored value.
    EXPECT_EQ(text, CStr(u"N2"));
}

TEST_F(FieldTest, TheBackgroundFollowsTheState) {
    // Answer 5 paints yellow, 2 and 9 paint red. The colour of a disabled edit appears with answer
    // 0 alone: with answer 2 a disabled edit stays red.
    struct Case {
        int answer;
        bool disabled;
        unsigned long colour;
    };
    // An error outranks the disabled state.
    const Case cases[] = {{5, false, kYellow}, {2, false, kRed}, {9, false, kRed}, {0, false, kWhite},
                          {0, true, ui::GetSysColor(ui::COLOR_BTNFACE)}, {2, true, kRed}, {5, true, kYellow}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        CStr text;
        AnsweringEdit* edit = nullptr;
        RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) { edit = d.AddTypedField(new AnsweringEdit(1104, &text)); });
        ASSERT_TRUE(dialog.Open());
        edit->answer = c.answer;
        // Typing makes the field validate and pick up the answer. It has to come before Disable,
        // while the edit still takes input.
        ui::test::Type(dialog.Item(1104), u"7");
        if (c.disabled) edit->Disable();
        // Repainting waits in the message queue; without this step the pixel could still show the
        // old colour.
        ui::test::ProcessPending();
        EXPECT_EQ(Inside(dialog.Item(1104)), c.colour) << std::hex << Inside(dialog.Item(1104));
    }
}

TEST_F(FieldTest, TextSetByTheProgramIsNoUserChange) {
    CStr text;
    CVHTextEditField* edit = nullptr;
    EditRecorder events;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        edit = d.AddTextEditField(&text, 0, CVHEditField::kDefaultTextStyle, 1101);
        // Both codes come from the same server: 10 reports typed text right away, 3 the commit
        // when the focus leaves.
        edit->GetChangedServer().Subscribe(&events, 10, 0, 0, &EditRecorder::OnEvent);
        edit->GetChangedServer().Subscribe(&events, 3, 0, 0, &EditRecorder::OnEvent);
    });
    ASSERT_TRUE(dialog.Open());
    edit->SetText(u"from the program");
    EXPECT_TRUE(events.codes.empty());
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_FALSE(edit->IsChangePending());
    ui::test::Type(dialog.Item(1101), u"!");
    EXPECT_EQ(events.codes, std::vector<int>{10});
    EXPECT_TRUE(dialog.IsModified());
    FocusAway(dialog, 1105);
    EXPECT_EQ(events.codes, (std::vector<int>{10, 3}));
    // The commit takes the whole text of the edit, the program's part included, and not just the
    // typed character.
    EXPECT_EQ(text, CStr(u"from the program!"));
}

TEST_F(FieldTest, LabelAndUnitFollowTheEdit) {
    CStr text;
    CVHTextEditField* edit = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        edit = d.AddTextEditField(&text, 0, CVHEditField::kDefaultTextStyle, 1101, 1100, 1102);
        // Called before the windows are attached: the field keeps the disabled state and the unit
        // text and applies them on opening, to the edit 1101 and its companions 1100 and 1102
        // alike.
        edit->Disable();
        edit->SetUnitText(u"cm³");
    });
    ASSERT_TRUE(dialog.Open());
    const int ids[] = {1101, 1100, 1102};
    ASSERT_EQ(edit->GetWindows().size(), 3u);
    for (int id : ids) EXPECT_FALSE(ui::FromHandle(dialog.Item(id))->IsWindowEnabled()) << id;
    EXPECT_EQ(ui::FromHandle(dialog.Item(1102))->GetWindowText(), u"cm³");
    edit->Enable(true);
    // Hidden and disabled are separate states: hiding leaves the three windows enabled.
    edit->Hide();
    for (int id : ids) {
        EXPECT_TRUE(ui::FromHandle(dialog.Item(id))->IsWindowEnabled()) << id;
        EXPECT_FALSE(ui::FromHandle(dialog.Item(id))->IsWindowVisible()) << id;
    }
    edit->Show(true);
    for (int id : ids) EXPECT_TRUE(ui::FromHandle(dialog.Item(id))->IsWindowVisible()) << id;
}

TEST_F(FieldTest, AUnitTextFollowsTheUnitChoice) {
    // Declared first, so it is destroyed last, after the dialog and the selection.
    ScopedUnitChoices keep;
    auto pressure = CUnitSelection::Create(u"TestPressure", {{1, 0}, {2, 0}, {3, 0}});
    pressure->SetCurrent(1);
    CUnitText* unit = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        // The pairs map a choice to the number of its text: 1 to 1701, 3 to 1704. The last two
        // arguments are put around whatever text is found.
        unit = d.AddTypedField(new CUnitText(1102, pressure, {{{1, 1701}, {2, 1702}, {3, 1704}}}, u"[", u"]"));
    });
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(CStr(ui::FromHandle(dialog.Item(1102))->GetWindowText()), CStr(u"[") + CStr(1701u) + CStr(u"]"));
    pressure->SetCurrent(3);
    // Called after the choice is set, so that the unit field reads the new one when it is told to
    // refresh.
    NotifyUnitSelectionChanged();
    EXPECT_EQ(CStr(ui::FromHandle(dialog.Item(1102))->GetWindowText()), CStr(u"[") + CStr(1704u) + CStr(u"]"));
    pressure->SetCurrent(7);  // no pair has it
    NotifyUnitSelectionChanged();
    // A choice without a pair gives an empty text, so just the prefix and suffix remain.
    EXPECT_EQ(CStr(ui::FromHandle(dialog.Item(1102))->GetWindowText()), CStr(u"[]"));
}

TEST_F(FieldTest, APendingEditCommitsWhenAMenuOpens) {
    ui::FrameWindow frame;
    ui::Menu menu;
    ASSERT_TRUE(frame.Create(ui::WindowKind::Frame, u"Frame", ui::WS_OVERLAPPEDWINDOW, {0, 0, 400, 300}, nullptr, 0));
    ASSERT_TRUE(menu.LoadMenu(res::IDR_UI_TEST_MENU));
    frame.SetMenu(&menu);
    CStr text;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) { d.AddTextEditField(&text, 0, CVHEditField::kDefaultTextStyle, 1101); });
    ASSERT_TRUE(dialog.Open());
    ui::test::Type(dialog.Item(1101), u"He");
    // Typing alone does not touch the member, so the text found below must have been committed by
    // the menu.
    EXPECT_TRUE(text.IsEmpty());
    // The menu belongs to a frame of its own and not to the dialog, and opening it still commits
    // the edit.
    EXPECT_TRUE(ui::test::OpenMenu(frame, 0));
    EXPECT_EQ(text, CStr(u"He"));
    // The menu is declared after the frame and so is destroyed before it; the frame must let go of
    // it first.
    frame.SetMenu(nullptr);
}

TEST_F(FieldTest, HugeAndOddPastesDoNoHarmAndTheLimitHolds) {
    const std::u16string huge(1 << 20, u'x');
    // Joined from pieces because a zero inside one literal would end the string there. The six
    // characters hold that zero and two surrogates without partners, which are not valid UTF-16.
    const std::u16string odd = std::u16string(u"a") + char16_t{0} + u"b" + char16_t{0xD800} + u"c" + char16_t{0xDC00};
    struct Case {
        std::u16string paste;
        int limit;
        size_t shownAtMost;
    };
    // These are upper bounds, not exact lengths. The huge text has 1048576 characters: a limit of
    // 40 leaves at most 40, and a limit of 0 still leaves a ceiling of 32767. How much of the odd
    // text survives is left open.
    const Case cases[] = {{huge, 40, 40}, {huge, 0, 32767}, {odd, 0, odd.size()}};
    for (const Case& c : cases) {
        CStr text;
        CVHTextEditField* edit = nullptr;
        RecordingDialog dialog(res::IDD_TEST_FIELDS,
                               [&](RecordingDialog& d) { edit = d.AddTextEditField(&text, c.limit, CVHEditField::kDefaultTextStyle, 1101); });
        ASSERT_TRUE(dialog.Open());
        Paste(dialog.Item(1101), c.paste);
        EXPECT_LE(edit->GetWnd()->GetWindowText().size(), c.shownAtMost);
        FocusAway(dialog, 1105);
        // The committed member must keep to the same bound as the control.
        EXPECT_LE(static_cast<size_t>(text.GetLength()), c.shownAtMost);
    }
}
