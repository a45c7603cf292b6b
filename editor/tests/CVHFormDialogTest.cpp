/*
 * Tests how form dialogs close, restore their data, show messages and own their windows. Fields
 * write valid edits into bound variables while the dialog is open; OK first validates the focused
 * field, and Cancel brings tracked data containers back to their earlier bytes. Modal dialogs
 * block in RunModal, so those tests queue a script beforehand that works the dialog from inside.
 * Modeless ones are created, driven directly and followed by ProcessPending where messages must
 * settle. The last tests cover a form in its many states, saved as a picture, and controls created
 * in code.
 */
#include "FieldTestSupport.h"

#include "editor/containers/CEditorPageDialog.h"
#include "editor/containers/CVHEditor.h"
#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CModelessOwner.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHPostErrorDlg.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/views/DialogFont.h"
#include "editor/views/StatusBarSize.h"
#include "foundation/BinaryStream.h"
#include "foundation/CDataContainer.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/Icon.h"
#include "platform/ui/TestKitGTest.h"

#include <filesystem>
#include <sstream>

namespace {

// A data object the dialog edits: a name and a mode.
class DegasSettings : public CDataContainer {
public:
    // The starting values all differ from what Reset leaves, so a Cancel that merely reset the
    // object would show up in the bytes.
    CStr name{u"Sample 7"};
    short mode = 1;
    short heat = 1;
    void Reset() override {
        name.Empty();
        mode = 0;
        heat = 0;
    }
    // Reads in the order WriteBody writes: name, mode, heat. The two must change together, or
    // restored data would land in the wrong members. A failed read of mode leaves heat unread and
    // returns false.
    bool ReadBody(std::istream& in) override {
        name.Read(in);
        return ReadLE(in, mode) && ReadLE(in, heat);
    }
    bool WriteBody(std::ostream& out) const override {
        name.Write(out);
        WriteLE(out, mode);
        WriteLE(out, heat);
        return true;
    }
    // The written form serves as the comparison, so a member added later is covered once WriteBody
    // writes it.
    std::string Bytes() const {
        std::ostringstream out;
        WriteBody(out);
        return out.str();
    }
};

// Returns whatever the test puts in answer: 0 for valid, otherwise the error code. A test can thus
// turn a field invalid without touching its text.
class AnsweringEdit : public CVHTextEditField {
public:
    AnsweringEdit(int id, CStr* text) : CVHTextEditField(id, text, 0) {}
    int Validate() override { return answer; }
    int answer = 0;
};

// Tells the test when it is gone.
class WatchedDialog : public CVHFormDialog {
public:
    // The flag is written again by the destructor, so it must outlive the dialog.
    WatchedDialog(int templateId, bool* alive) : CVHFormDialog(nullptr, templateId), alive_(alive) { *alive_ = true; }
    ~WatchedDialog() override { *alive_ = false; }

private:
    bool* alive_;
};

// Sends the button's click notification straight to the dialog. No mouse click takes part, so the
// focus stays in the edit, and SendMessage returns once the command has been handled.
void Command(ui::Window& dialog, int id) {
    dialog.SendMessage(ui::WM_COMMAND, ui::MakeWParam(static_cast<unsigned>(id), ui::BN_CLICKED),
                       static_cast<ui::LParam>(dialog.GetDlgItemHandle(id)));
}

} // namespace

TEST_F(FieldTest, TheFormOkControlIsUsedBeforeTheStandardOne) {
    RecordingDialog dialog(res::IDD_TEST_FIELDS);
    ASSERT_TRUE(dialog.Open());
    ASSERT_NE(dialog.GetOkField(), nullptr);
    // The template has both kinds of OK control, and the form's own one must win.
    EXPECT_EQ(dialog.GetOkField()->GetControlId(), CVHFormDialog::kOkCommand);
    EXPECT_EQ(dialog.GetCancelField()->GetControlId(), ui::IDCANCEL);
    // A dialog counts as cancelled until OK succeeds, so closing it in another way reads as
    // Cancel.
    EXPECT_TRUE(dialog.IsCancelled());
    ui::test::Click(dialog.Item(CVHFormDialog::kOkCommand));
    EXPECT_FALSE(dialog.Exists());
    EXPECT_FALSE(dialog.IsCancelled());
}

TEST_F(FieldTest, OkIsRefusedWhileTheFocusedEditIsInvalid) {
    CStr text;
    AnsweringEdit* edit = nullptr;
    int oks = 0;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        edit = d.AddTypedField(new AnsweringEdit(1101, &text));
        d.SetOnOk([&] { ++oks; });
    });
    ASSERT_TRUE(dialog.Open());
    ui::test::Type(dialog.Item(1101), u"12");
    // The typed text is still pending here, so OK itself has to validate it; waiting for the focus
    // loss would let the dialog close with a bad value.
    edit->answer = 2;  // invalid, and the field has not lost the focus yet
    // Each command is paired with whether the dialog must still exist afterwards. Both OK commands
    // have to be refused.
    const std::pair<int, bool> commands[] = {{CVHFormDialog::kOkCommand, true}, {ui::IDOK, true}};
    for (auto [id, open] : commands) {
        Command(dialog, id);
        EXPECT_EQ(dialog.Exists(), open) << id;
    }
    EXPECT_EQ(oks, 0);
    EXPECT_TRUE(text.IsEmpty());
    edit->answer = 0;
    Command(dialog, ui::IDOK);
    EXPECT_FALSE(dialog.Exists());
    // The handler ran once, for the accepted command; the two refused ones did not reach it.
    EXPECT_EQ(oks, 1);
    EXPECT_EQ(text, CStr(u"12"));
}

TEST_F(FieldTest, CancelRestoresTheTrackedDataByteForByte) {
    DegasSettings settings;
    const std::string before = settings.Bytes();
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        // Tracked before any field can write to settings, so the state to return to is the
        // untouched one.
        d.TrackDataContainer(settings);
        d.AddTextEditField(&settings.name, 0, CVHEditField::kDefaultTextStyle, 1101);
        d.AddRadioField(&settings.mode, 1120, 1123);
        d.AddCheckField(&settings.heat, 1110);
    });
    ASSERT_TRUE(dialog.Open());
    ui::test::Type(dialog.Item(1101), u" changed");
    ui::test::Click(dialog.Item(1123));
    ui::test::Click(dialog.Item(1110));
    // Shows that the edits did reach the object; without this, the comparison after Cancel would
    // prove nothing.
    EXPECT_NE(settings.Bytes(), before);
    ui::test::Click(dialog.Item(ui::IDCANCEL));
    EXPECT_FALSE(dialog.Exists());
    EXPECT_TRUE(dialog.IsCancelled());
    EXPECT_EQ(settings.Bytes(), before);
}

// An editor page in a modal dialog: OK waits until the page's focused field is valid and keeps
// its pending edit; Cancel puts the tracked data back byte for byte.
TEST_F(FieldTest, APageDialogConfirmsValidEditsAndCancelRestores) {
    DegasSettings settings;
    // Set anew by the page callback in each run and valid for that run's page only.
    AnsweringEdit* edit = nullptr;
    // Runs the page dialog once and returns whether it was confirmed. RunModal does not return
    // before the dialog ends, so work is queued in the script first and called from inside the
    // modal loop.
    const auto run = [&](std::function<void(ui::Dialog&, CVHEditor&)> work) {
        ui::test::ModalScript script{ui::test::FailTest};
        script.AnswerDialog([&](ui::Dialog& d) {
            // The cast to a reference throws if a different kind of dialog turns up.
            CVHEditor* page = dynamic_cast<CEditorPageDialog&>(d).GetPage();
            if (page) work(d, *page);
            else ADD_FAILURE() << "no page";
            // Ends the dialog if work left it open, as RunModal would otherwise never return.
            if (!d.IsEnded()) ui::test::Click(d.GetDlgItemHandle(ui::IDCANCEL));
        });
        CEditorPageDialog dialog(nullptr, static_cast<int>(res::IDD_TEST_VIEW_FORM), [&](ui::Window& host) {
            // The page is created as a child of the dialog's host window. Its field is added
            // before AttachFields, which connects the fields to the controls.
            auto* page = new CVHEditor(static_cast<int>(res::IDD_TEST_VIEW_FORM), nullptr, nullptr, CFileSpec(), {}, &host);
            edit = page->AddTypedField(new AnsweringEdit(1311, &settings.name));
            page->AttachFields();
            return page;
        });
        // Both runs track the same settings. The first run restores them, so the second starts
        // from the same bytes.
        dialog.TrackDataContainer(settings);
        const bool ok = dialog.RunModal();
        EXPECT_TRUE(script.Done());
        return ok;
    };
    const std::string before = settings.Bytes();
    EXPECT_FALSE(run([&](ui::Dialog& d, CVHEditor& page) {
        EXPECT_EQ(d.GetWindowText(), u"View form");
        ui::test::Type(page.GetDlgItemHandle(1311), u" changed");
        // Moving the focus to another control commits the typed text, so Cancel has something to
        // undo.
        ui::test::Focus(page.GetDlgItemHandle(1312));
        EXPECT_NE(settings.Bytes(), before);
        ui::test::Click(d.GetDlgItemHandle(ui::IDCANCEL));
    }));
    EXPECT_EQ(settings.Bytes(), before);

    EXPECT_TRUE(run([&](ui::Dialog& d, CVHEditor& page) {
        ui::test::Type(page.GetDlgItemHandle(1311), u" 12");
        edit->answer = 2;  // invalid while it still has the focus
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
        EXPECT_FALSE(d.IsEnded());
        // The refused OK must leave the data as it was and the text pending in the edit, since the
        // next OK has to deliver it.
        EXPECT_EQ(settings.Bytes(), before);
        edit->answer = 0;
        ui::test::Click(d.GetDlgItemHandle(ui::IDOK));
        EXPECT_TRUE(d.IsEnded());
    }));
    EXPECT_TRUE(settings.name.Str().ends_with(u" 12")) << settings.name.ToUtf8();
}

TEST_F(FieldTest, AMessageFormShowsTheFocusedFieldsMessageAndCanKeepOkDisabled) {
    // Both passes do the same steps and differ in the outcome: OK comes back with valid text, or
    // stays disabled because it was so from the start.
    for (bool disableOkOnStart : {false, true}) {
        SCOPED_TRACE(disableOkOnStart);
        CStr text(u"x");
        CVHTextEditField* edit = nullptr;
        CMessageFormDlg dialog(nullptr, static_cast<int>(res::IDD_TEST_FIELDS), disableOkOnStart);
        edit = dialog.AddTextEditField(&text, 0, 0x20, 1103);
        ASSERT_TRUE(dialog.Create(nullptr));
        dialog.ShowWindow(ui::SW_SHOW);
        ui::test::ProcessPending();
        ui::Window* bar = dialog.GetStatusBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(bar->GetClientRect().Height(), kStatusBarHeight);
        // GetWindowRect gives screen coordinates, so the bar is mapped into the dialog before its
        // bottom edge is compared with the client area.
        EXPECT_EQ(dialog.GetClientRect().bottom, ui::MapWindowPoints(0, dialog.GetHandle(), bar->GetWindowRect()).bottom);
        ui::test::Focus(dialog.GetDlgItemHandle(1103));
        // Selects the whole text, which the next message replaces with nothing. The edit sees this
        // as a change by the user and validates.
        ui::SendMessage(dialog.GetDlgItemHandle(1103), ui::EM_SETSEL, 0, -1);
        ui::SendMessage(dialog.GetDlgItemHandle(1103), ui::EM_REPLACESEL, 1, reinterpret_cast<ui::LParam>(u""));
        // An empty text is error 1 for this field, whose message is 1701.
        EXPECT_EQ(CStr(bar->GetWindowText()), CStr(1701u));
        EXPECT_FALSE(dialog.GetOkField()->IsEnabled());
        EXPECT_FALSE(dialog.CanOk());
        ui::test::Type(dialog.GetDlgItemHandle(1103), u"N2");
        EXPECT_EQ(edit->GetErrorCode(), 0);
        // The text is valid again, so the flag alone decides: enabled in the first pass, still
        // disabled in the second.
        EXPECT_EQ(dialog.GetOkField()->IsEnabled(), !disableOkOnStart);
        if (!disableOkOnStart) {
            EXPECT_TRUE(bar->GetWindowText().empty());
        }
    }
}

TEST_F(FieldTest, TheOneButtonErrorDialogCentresItsButton) {
    struct Case {
        bool firstTemplate;
        int twoButtons;
        const char16_t* okCaption;
        bool cancelShown;
        const char16_t* shownOk;
    };
    // With 0 for twoButtons the Cancel button is hidden and OK must sit in the middle; with 1 both
    // buttons stay and the position is not checked.
    const Case cases[] = {{true, 0, u"Close", false, u"Close"}, {false, 0, u"", false, u"OK"}, {true, 1, u"Retry", true, u"Retry"}};
    for (const Case& c : cases) {
        CVHPostErrorDlg dialog(nullptr, u"The degas unit did not answer.\r\nCheck the cable.", c.firstTemplate, c.twoButtons,
                               c.okCaption, u"");
        script_.AnswerDialog([&](ui::Dialog& d) {
            // The script answers the one dialog opened below, so its type is known.
            auto& shown = static_cast<CVHPostErrorDlg&>(d);
            ui::Window* ok = shown.GetDlgItem(ui::IDOK);
            ui::Window* cancel = shown.GetDlgItem(ui::IDCANCEL);
            EXPECT_EQ(ok->GetWindowText(), c.shownOk);
            EXPECT_EQ(cancel->IsWindowVisible(), c.cancelShown);
            if (!c.cancelShown) {
                const ui::Rect r = ui::MapWindowPoints(0, shown.GetHandle(), ok->GetWindowRect());
                // Compares the centres in client coordinates. One pixel of play is allowed because
                // a button cannot be centred exactly when the widths differ by an odd number.
                EXPECT_NEAR((r.left + r.right) / 2.0, shown.GetClientRect().Width() / 2.0, 1.0);
            }
            EXPECT_EQ(shown.GetDlgItem(CVHPostErrorDlg::kMessageControl)->GetWindowText(),
                      u"The degas unit did not answer.\r\nCheck the cable.");
            ui::test::Click(ok->GetHandle());
        });
        EXPECT_TRUE(dialog.RunModal());
        EXPECT_FALSE(dialog.IsCancelled());
    }
}

TEST_F(FieldTest, ADestroyedModelessOwnerClosesItsDialog) {
    bool alive = false;
    {
        // The owner takes over the new dialog; leaving the block destroys the owner, which must
        // close and delete it.
        CModelessOwner owner(new WatchedDialog(static_cast<int>(res::IDD_TEST_FIELDS), &alive));
        ASSERT_TRUE(owner.Create(nullptr));
        ASSERT_NE(owner.GetDialog(), nullptr);
        EXPECT_TRUE(owner.GetDialog()->IsModeless());
        EXPECT_TRUE(owner.GetDialog()->Exists());
    }
    EXPECT_FALSE(alive);
    // Closed by the user first: the owner forgets it.
    CModelessOwner owner(new WatchedDialog(static_cast<int>(res::IDD_TEST_FIELDS), &alive));
    // The constructor of the second dialog has set alive to true again, so the checks below cannot
    // pass on the first one's result.
    ASSERT_TRUE(owner.Create(nullptr));
    owner.GetDialog()->ShowWindow(ui::SW_SHOW);
    ui::test::Click(owner.GetDialog()->GetDlgItemHandle(ui::IDCANCEL));
    EXPECT_FALSE(alive);
    // The dialog deleted itself when it closed, so the owner has to drop its pointer; otherwise
    // its destructor would delete the dialog a second time.
    EXPECT_EQ(owner.GetDialog(), nullptr);
    // Never opened: the owner still deletes it.
    { CModelessOwner unopened(new WatchedDialog(static_cast<int>(res::IDD_TEST_FIELDS), &alive)); }
    // Creating the dialog set the flag to true, so false means that the owner deleted it although
    // Create was never called.
    EXPECT_FALSE(alive);
}

TEST_F(FieldTest, TheRecordedInitialSizeIsTheSmallestTrackingSize) {
    RecordingDialog dialog(res::IDD_TEST_FIELDS);
    ASSERT_TRUE(dialog.Open());
    dialog.SetInitialRect({0, 0, 320, 240});
    // Asks for 100 by 100, below the recorded 320 by 240. The window must stop at the recorded
    // size in both directions.
    ui::SetWindowPos(dialog.GetHandle(), ui::HWND_TOP, 0, 0, 100, 100, ui::SWP_NOMOVE | ui::SWP_NOZORDER);
    EXPECT_EQ(dialog.GetWindowRect().Width(), 320);
    EXPECT_EQ(dialog.GetWindowRect().Height(), 240);
}

TEST_F(FieldTest, AFailedRunIsReportedWithTheTemplateId) {
    ScopedMessageLog log;
    CVHFormDialog dialog(nullptr, 4242);
    // The template cannot be loaded, so the run fails at once and no script is needed.
    EXPECT_FALSE(dialog.RunModal());
    EXPECT_TRUE(dialog.IsCancelled());
    // Has to stop the test on an empty log, as back() below needs at least one entry.
    ASSERT_FALSE(PendingLogEntries().empty());
    const CStr& text = PendingLogEntries().back().text;
    EXPECT_NE(text.Str().find(u"4242"), std::u16string::npos) << text.ToUtf8();
    EXPECT_EQ(PendingLogEntries().back().kind, ELogKind::Message);
}

// The screenshot of a message form: normal, red (its message in the status bar), yellow and
// disabled edits, a check box with its dependent, a radio group, an icon button, OK disabled.
TEST_F(FieldTest, AMessageFormInEveryStateIsPhotographed) {
    // The fields are bound to these by address, so they stand before the dialog and outlive it.
    // They also supply the text and button states the form opens with.
    CStr name(u"BET 12-A"), operatorName(u"x"), mass, comment(u"Degassed overnight"), temperature(u"350");
    short heat = 1, mode = 1;
    AnsweringEdit* massEdit = nullptr;
    CVHButtonField* browse = nullptr;
    // True keeps OK disabled from the start, one of the states the picture should show.
    CMessageFormDlg dialog(nullptr, static_cast<int>(res::IDD_TEST_FORM), true);
    dialog.AddTextEditField(&name, 0, CVHEditField::kDefaultTextStyle, 1201);
    dialog.AddTextEditField(&operatorName, 0, 0x20, 1202);
    massEdit = dialog.AddTypedField(new AnsweringEdit(1203, &mass));
    massEdit->SetUnitText(u"g");
    dialog.AddTextEditField(&comment, 0, CVHEditField::kDefaultTextStyle, 1204)->Disable();
    auto* check = dialog.AddCheckField(&heat, 1210);
    // The temperature edit follows the check box. As heat starts at 1, it opens enabled.
    check->EnableWhenChecked(dialog.AddTextEditField(&temperature, 0, CVHEditField::kDefaultTextStyle, 1211), true);
    dialog.AddRadioField(&mode, 1220, 1222);
    // Runs during Create, when the template's controls exist; before that, GetDlgItem would have
    // no controls to find.
    dialog.SetOnInit([&] {
        // Both dialog fonts: the default one and the per-resolution one of the drawn views.
        SetDialogFont(*dialog.GetDlgItem(1200));
        dialog.GetDlgItem(1210)->SendMessage(ui::WM_SETFONT, GetCurrentDialogFont(), 1);
        browse = dialog.AddTypedField(new CVHButtonField(&dialog, 1230, res::IDI_TEST_BROWSE,
                                                         ui::WS_VISIBLE | ui::WS_TABSTOP | ui::BS_ICON));
    });
    ASSERT_TRUE(dialog.Create(nullptr));
    ui::test::ProcessPending();
    // The radio group is found by the id of its first button, 1220.
    for (int id : {1201, 1202, 1203, 1204, 1210, 1211, 1220}) EXPECT_NE(dialog.FindFieldById(id)->GetWnd(), nullptr) << id;
    ASSERT_NE(browse, nullptr);
    // The button keeps its caption, ampersand included, although it shows an icon; the tooltip
    // drops the ampersand.
    EXPECT_EQ(browse->GetWindowText(), u"&Browse");
    EXPECT_EQ(ui::GetToolTip(browse->GetHandle()), u"Browse");
    EXPECT_NE(ui::LoadIcon(res::IDI_TEST_BROWSE), 0u);
    EXPECT_NE(browse->SendMessage(ui::BM_GETIMAGE, ui::IMAGE_ICON), 0);

    // Typed first, while the form still goes on to another field: this edit keeps its error 5
    // without the focus.
    massEdit->answer = 5;
    ui::test::Type(dialog.GetDlgItemHandle(1203), u"0.0412");
    const ui::HWND red = dialog.GetDlgItemHandle(1202);
    // The status bar shows the message of the focused field, so the edit whose message belongs in
    // the picture gets the focus last.
    ui::test::Focus(red);
    ui::SendMessage(red, ui::EM_SETSEL, 0, -1);
    ui::SendMessage(red, ui::EM_REPLACESEL, 1, reinterpret_cast<ui::LParam>(u""));
    ui::test::ProcessPending();
    EXPECT_EQ(CStr(dialog.GetStatusBar()->GetWindowText()), CStr(1701u));
    EXPECT_FALSE(dialog.GetOkField()->IsEnabled());

    // Goes two levels up from the program folder: /w/build/bin leads to /w/screenshots.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "FormDialog.png";
    // Removes an earlier picture, so that a failed grab cannot pass on an old file.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabFramedPng(dialog.GetHandle(), path.string()));
    // A rough lower bound that catches a picture with next to nothing in it.
    EXPECT_GT(std::filesystem::file_size(path), 3000u);
}

TEST_F(FieldTest, FieldsMadeInCodeTakeTheDialogFont) {
    CStr text(u"made here");
    RecordingDialog dialog(res::IDD_TEST_EMPTY);
    ASSERT_TRUE(dialog.Open());
    // The test holds this button itself, while the two fields below are handed to the dialog.
    // Declared after the dialog, it is destroyed before it.
    auto button = CVHButtonField::CreateWithIcon(&dialog, {10, 10, 40, 34}, 0, u"&Open file", 1600, res::IDI_TEST_BROWSE);
    CVHTextEditField* edit = dialog.AddTypedField(new CVHTextEditField(&dialog, {50, 10, 150, 30}, 0, 1601, &text, 20));
    CVHStaticField* label = dialog.AddTypedField(new CVHStaticField(&dialog, {50, 40, 150, 56}, 0, 1602));
    for (ui::Window* w : {static_cast<ui::Window*>(button.get()), static_cast<ui::Window*>(edit), static_cast<ui::Window*>(label)}) {
        ASSERT_TRUE(w->Exists());
        // Compares handles, so CreateDialogFont must hand out one shared font and not a new one
        // for each call.
        EXPECT_EQ(static_cast<ui::HFONT>(w->SendMessage(ui::WM_GETFONT)), CreateDialogFont());
        // None of the calls above names WS_TABSTOP, so the classes have to add it themselves.
        EXPECT_TRUE(w->GetStyle() & ui::WS_TABSTOP);
    }
    EXPECT_TRUE(button->GetStyle() & ui::BS_ICON);
    EXPECT_EQ(ui::GetToolTip(button->GetHandle()), u"Open file");
    EXPECT_EQ(button->GetWindowText(), u"&Open file");
    EXPECT_EQ(edit->GetWnd()->GetWindowText(), u"made here");
    // The 20 given to the constructor must arrive in the control as its text limit.
    EXPECT_EQ(edit->SendMessage(ui::EM_GETLIMITTEXT), 20);
    // The edit already has its window, and attaching it to the dialog must still succeed.
    EXPECT_TRUE(edit->AttachEditor(&dialog));
}
