/*
 * Runs dialogs without a user: a test queues its answers in the fixture's script_, then opens a
 * modal dialog or message box, and the script acts from within the modal call. The tests cover end
 * codes, refusal to end, child and modeless dialogs, conversion of dialog units, placement over
 * the owner and return of the focus. They share the control gallery template, whose controls are
 * reached by number. Answers have to be queued before the call that needs them, since that call
 * does not return until it is answered.
 */
#include "UiFixture.h"

#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Messages.h"
#include "platform/ui/ModalService.h"
#include "platform/ui/TestKit.h"

#include <filesystem>
#include <fstream>
#include <regex>

using namespace ui;

namespace {

// An attached edit that refuses to let the dialog end while it holds no number.
class NumberEdit : public Window {
public:
    bool CanEnd() const {
        // The empty text needs its own test, because find_first_not_of gives npos for it as well.
        // "12a" gives 2 and is refused, "120" gives npos and passes.
        auto t = GetWindowText();
        return !t.empty() && t.find_first_not_of(u"0123456789") == std::u16string::npos;
    }
};

// Joins the attached edit to the OK path: OnInitDialog binds it to control 1001, and OnOK asks it
// before the dialog may end.
class NumberDialog : public Dialog {
public:
    NumberDialog() : Dialog(res::IDD_UI_CONTROL_GALLERY) {}
    NumberEdit number;
    // Counts the refused attempts, so that the test can tell a refusal from a click that never
    // arrived.
    int refused = 0;

protected:
    bool OnInitDialog() override {
        // The control must exist before an object can be attached to it, which is why this waits
        // for initialisation instead of being done in the constructor.
        number.SubclassDlgItem(1001, this);
        return true;
    }
    void OnOK() override {
        if (!number.CanEnd()) {
            ++refused;
            // Returning without the base OnOK is what keeps the dialog open.
            return;
        }
        Dialog::OnOK();
    }
};

} // namespace

TEST_F(UiTest, ModalDialogReturnsItsEndCodeAndRefusesToEndWhileAttachedObjectSaysNo) {
    NumberDialog dialog;
    // This work runs inside DoModal below, while the dialog is on the screen. The captured dialog
    // and the argument d are the same object.
    script_.AnswerDialog([&](Dialog& d) {
        EXPECT_EQ(&d, &dialog);
        HWND edit = test::Control(d, 1001);
        test::Type(edit, u"12a");
        test::Click(test::Control(d, IDOK));
        EXPECT_FALSE(d.IsEnded());
        EXPECT_EQ(dialog.refused, 1);
        // Takes away "12a" first, so that the field holds nothing but the digits typed next.
        FromHandle(edit)->SetWindowText(u"");
        test::Type(edit, u"120");
        test::PressKey(VK_RETURN);  // the default button
    });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Still 1: the second attempt, made with Return, went through OnOK without a refusal.
    EXPECT_EQ(dialog.refused, 1);
    EXPECT_FALSE(dialog.Exists());
    EXPECT_FALSE(dialog.number.Exists());
}

TEST_F(UiTest, ModalDialogEndCodes) {
    struct Case {
        const char* name;
        // Runs inside the modal loop and has to end the dialog, or DoModal would not return.
        std::function<void(Dialog&)> work;
        int expected;
    };
    const Case cases[] = {
        {"Escape cancels", [](Dialog&) { test::PressKey(VK_ESCAPE); }, IDCANCEL},
        {"Cancel button", [](Dialog& d) { test::Click(test::Control(d, IDCANCEL)); }, IDCANCEL},
        {"closing the window cancels", [](Dialog& d) { d.SendMessage(WM_CLOSE); }, IDCANCEL},
        {"any code", [](Dialog& d) { d.EndDialog(1234); }, 1234},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog(res::IDD_UI_CONTROL_GALLERY);
        script_.AnswerDialog(c.work);
        EXPECT_EQ(dialog.DoModal(), c.expected);
    }
}

TEST_F(UiTest, DialogWithoutTemplateFailsWithMinusOneAndAsksNobody) {
    // A number for which no template is found. DoModal then reports -1, which differs from the
    // button codes, and the script sees no dialog at all.
    Dialog dialog(4000000000u);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_TRUE(script_.Seen().empty());
    EXPECT_FALSE(Dialog(4000000000u).Create());
}

TEST_F(UiTest, ChildDialogLivesInsideItsParentAtItsTemplatePlaceAndDiesWithIt) {
    Window host;
    // The host lies away from the screen's origin, so a mix-up of screen and parent coordinates
    // would show in the place check below.
    ASSERT_TRUE(host.Create(WindowKind::Generic, u"", WS_VISIBLE, {50, 60, 950, 760}, nullptr, 0));
    auto page = std::make_unique<Dialog>(res::IDD_UI_CONTROL_GALLERY);
    // A child dialog cannot be made without a parent; the failed attempt leaves the object usable
    // for the next one.
    EXPECT_FALSE(page->CreateChild(nullptr));
    ASSERT_TRUE(page->CreateChild(&host));
    EXPECT_FALSE(page->IsWindowVisible());  // the template is not visible
    page->ShowWindow(SW_SHOW);
    test::ProcessPending();
    EXPECT_TRUE(page->IsWindowVisible());
    EXPECT_EQ(page->GetParent(), &host);
    EXPECT_TRUE(IsChild(host.GetHandle(), page->GetHandle()));
    const Rect size = MapDialogRect({0, 0, 244, 196});
    // Window 0 stands for the screen: the page's screen rectangle is turned into host coordinates
    // before it is compared with the template's rectangle in pixels.
    EXPECT_EQ(MapWindowPoints(0, host.GetHandle(), page->GetWindowRect()), size);
    ASSERT_NE(page->GetDlgItemHandle(1001), 0u);
    EXPECT_EQ(FromHandle(page->GetDlgItemHandle(1001))->GetParent(), page.get());
    // The same template made modeless is a window of its own.
    Dialog own(res::IDD_UI_CONTROL_GALLERY);
    ASSERT_TRUE(own.Create(&host));
    EXPECT_FALSE(IsChild(host.GetHandle(), own.GetHandle()));
    host.DestroyWindow();
    // Destroying the host takes the page's window with it, but the C++ object still belongs to the
    // unique_ptr and can be asked.
    EXPECT_FALSE(page->Exists());
}

TEST_F(UiTest, MessageBoxesGoThroughTheScript) {
    // Two answers are queued in the order in which they are used; the text given with the first
    // occurs in the question asked below.
    script_.AnswerMessageBox(IDNO, u"Delete").AnswerFileDialog({u"/tmp/a.SMP"});
    EXPECT_EQ(MessageBox(0, u"Delete the file?", u"Dravelin", MB_YESNO), IDNO);
    FileDialogRequest request;
    request.title = u"Open";
    EXPECT_TRUE(ModalService::Current().FileDialog(0, request));
    EXPECT_EQ(request.paths, (std::vector<std::u16string>{u"/tmp/a.SMP"}));
    EXPECT_TRUE(script_.Done());
}

TEST_F(UiTest, UnexpectedInteractionFailsTheScriptInsteadOfWaiting) {
    // Declared outside the block because the inner script may still report a failure when it is
    // destroyed at the closing brace.
    std::vector<std::string> failures;
    {
        test::ModalScript inner([&](const std::string& m) { failures.push_back(m); });
        // No answer is queued yet, so the box is recorded as a failure and comes back at once as
        // cancelled.
        EXPECT_EQ(MessageBox(0, u"Surprise", u"", MB_OKCANCEL), IDCANCEL);
        // Queued after the box and never used: this leftover is the second failure.
        inner.AnswerMessageBox(IDOK);
    }
    ASSERT_EQ(failures.size(), 2u);
    EXPECT_NE(failures[0].find("Surprise"), std::string::npos);
    EXPECT_NE(failures[1].find("never asked"), std::string::npos);
}

TEST_F(UiTest, TemplateControlsArePlacedInDialogUnitsOfTheDialogFont) {
    Size base = DialogBaseUnits();
    // DejaVu Sans 8 pt at 96 dpi.
    EXPECT_GE(base.cx, 5);
    EXPECT_LE(base.cx, 8);
    EXPECT_GE(base.cy, 11);
    EXPECT_LE(base.cy, 15);
    Dialog& dialog = OpenGallery();
    Window* ok = dialog.GetDlgItem(IDOK);
    ASSERT_NE(ok, nullptr);
    // OK: 50 x 14 dialog units.
    Rect r = ok->GetWindowRect();
    // Horizontal units are quarters of the base width and vertical ones eighths of the base
    // height; adding half the divisor rounds to nearest. With a base of 6 x 13 the button is 302 /
    // 4 = 75 by 186 / 8 = 23 pixels.
    EXPECT_EQ(r.Width(), (50 * base.cx + 2) / 4);
    EXPECT_EQ(r.Height(), (14 * base.cy + 4) / 8);
    Rect client = dialog.GetClientRect();
    // The template's size is that of the client area; caption and frame come on top of it.
    EXPECT_EQ(client.Width(), (244 * base.cx + 2) / 4);
    EXPECT_EQ(dialog.GetWindowText(), u"Control gallery");
    EXPECT_EQ(dialog.GetDefaultId(), IDOK);
}

TEST_F(UiTest, ScreenshotOfTheControlGallery) {
    Dialog& dialog = OpenGallery();
    // The text travels as a pointer in lParam, so it must stay alive during the call; the literals
    // used here do.
    auto add = [](HWND h, Msg m, const char16_t* t) { SendMessage(h, m, 0, reinterpret_cast<LParam>(t)); };
    for (auto* port : {u"COM1", u"COM2", u"Ethernet 127.0.0.1", u"USB"}) add(test::Control(dialog, 1009), LB_ADDSTRING, port);
    // Selections count from 0, so 1 is "COM2" here and "kPa" further down.
    SendMessage(test::Control(dialog, 1009), LB_SETCURSEL, 1);
    for (auto* gas : {u"Nitrogen", u"Argon", u"Krypton"}) add(test::Control(dialog, 1010), CB_ADDSTRING, gas);
    SendMessage(test::Control(dialog, 1010), CB_SETCURSEL, 0);
    for (auto* unit : {u"mmHg", u"kPa", u"bar"}) add(test::Control(dialog, 1011), CB_ADDSTRING, unit);
    SendMessage(test::Control(dialog, 1011), CB_SETCURSEL, 1);
    dialog.GetDlgItem(1001)->SetWindowText(u"Sample 42");
    SendMessage(test::Control(dialog, 1003), BM_SETCHECK, BST_CHECKED);
    SendMessage(test::Control(dialog, 1006), BM_SETCHECK, BST_CHECKED);
    SendMessage(test::Control(dialog, 1007), BM_SETCHECK, BST_INDETERMINATE);

    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "ControlGallery.png";
    // Removes the picture of an earlier run, so that the check for the file proves this run wrote
    // it.
    std::filesystem::remove(path);
    ASSERT_TRUE(test::GrabPng(dialog.GetHandle(), path.string()));
    ASSERT_TRUE(std::filesystem::exists(path));
    // A real picture, not an empty one.
    EXPECT_GT(std::filesystem::file_size(path), 3000u);
}

namespace {

// Moves itself while it initialises, as a dialog opened at the pointer does.
class PlacedDialog : public Dialog {
public:
    PlacedDialog(Window* parent) : Dialog(res::IDD_UI_CONTROL_GALLERY, parent) {}

protected:
    bool OnInitDialog() override {
        const Rect r = GetWindowRect();
        // Keeps the size and moves only the corner, so the test can recognise the place by 70 and
        // 80 alone.
        MoveWindow({70, 80, 70 + r.Width(), 80 + r.Height()});
        return true;
    }
};

Point Centre(const Rect& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

} // namespace

TEST_F(UiTest, ADialogOpensInTheMiddleOfItsOwnerAndGivesTheFocusBackWhenItEnds) {
    Dialog owner(res::IDD_UI_CONTROL_GALLERY);
    ASSERT_TRUE(owner.Create());
    // A fixed place with its centre at (800, 550), against which the opened dialogs are measured.
    owner.MoveWindow({300, 200, 1300, 900});
    owner.ShowWindow(SW_SHOW);
    HWND edit = test::Control(owner, 1001);
    FromHandle(edit)->SetFocus();
    test::ProcessPending();
    ASSERT_EQ(GetFocus(), edit);

    struct Case {
        const char* name;
        Window* parent;
    };
    // With a control as the parent, the dialog is still expected over the middle of the whole
    // owner, not over the control.
    const Case cases[] = {{"an owner", &owner}, {"a control of the owner", owner.GetDlgItem(1001)}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Dialog dialog(res::IDD_UI_CONTROL_GALLERY, c.parent);
        // Filled in while the dialog is open, because its window is gone once DoModal returns.
        Rect seen, client;
        script_.AnswerDialog([&](Dialog& d) {
            seen = d.GetWindowRect();
            client = d.GetClientRect();
            d.EndDialog(IDOK);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(client.Width(), MapDialogRect({0, 0, 244, 196}).Width());
        // One pixel of tolerance, since halving an odd width or height drops the half.
        EXPECT_NEAR(Centre(seen).x, Centre(owner.GetWindowRect()).x, 1);
        EXPECT_NEAR(Centre(seen).y, Centre(owner.GetWindowRect()).y, 1);
        test::ProcessPending();
        EXPECT_EQ(GetFocus(), edit);
    }
    // The same size at every opening; one that placed itself stays where it went.
    PlacedDialog placed(&owner);
    script_.AnswerDialog([&](Dialog& d) {
        EXPECT_EQ(d.GetWindowRect().left, 70);
        EXPECT_EQ(d.GetWindowRect().top, 80);
        d.EndDialog(IDCANCEL);
    });
    EXPECT_EQ(placed.DoModal(), IDCANCEL);
}

TEST_F(UiTest, ControlsCutNamesTheControlsThatDoNotShowWhole) {
    Dialog& dialog = OpenGallery();
    // Nothing is cut at first, so the one entry found later is due to the move alone.
    EXPECT_EQ(test::ControlsCut(dialog.GetHandle()), std::vector<std::string>{});
    Window* ok = dialog.GetDlgItem(IDOK);
    const Rect client = dialog.GetClientRect();
    const Rect r = MapWindowPoints(0, dialog.GetHandle(), ok->GetWindowRect());
    // Pushes the button half over the right edge at its old size: a width of 75 puts its left side
    // 37 pixels inside the client area and its right side 38 outside.
    ok->MoveWindow({client.right - r.Width() / 2, r.top, client.right - r.Width() / 2 + r.Width(), r.bottom});
    const auto cut = test::ControlsCut(dialog.GetHandle());
    ASSERT_EQ(cut.size(), 1u);
    // rfind with start 0 matches only at the beginning, so this is a test for a prefix.
    EXPECT_EQ(cut[0].rfind(std::to_string(IDOK) + " \"OK\"", 0), 0u) << cut[0];
}
