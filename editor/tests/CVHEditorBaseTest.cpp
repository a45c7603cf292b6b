/*
 * Tests what an editor does with its fields as a set: registering them by id, attaching them to
 * controls, collecting their errors and finding one for a mnemonic or the focus. Fields and
 * sub-editors are created with new and handed to the editor, which deletes them, a duplicate field
 * included; a sub-editor deleted earlier leaves the editor's list. The field list is ordered, with
 * the last tab button kept at its end whatever is added later. Two helpers are tested alongside:
 * the log of controls too small for their captions and the guard that suspends drawing.
 */
#include "FieldTestSupport.h"

#include "datafiles/tests/DefaultsFixture.h"
#include "editor/fields/CRedrawGuard.h"
#include "editor/fields/CSubEditor.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/fields/FieldSizeLog.h"
#include "platform/ui/Font.h"

#include <fstream>
#include <sstream>

namespace {

// Knows whether it still lives, and counts its loads.
class TracedStatic : public CVHStaticField {
public:
    // The flag is set here and cleared by the destructor, so a test can see that the editor
    // deleted a field without touching the dead object. Both pointers are borrowed and must
    // outlive the field.
    TracedStatic(int id, bool* alive, int* loads = nullptr) : CVHStaticField(id), alive_(alive), loads_(loads) { *alive_ = true; }
    ~TracedStatic() override { *alive_ = false; }
    // Does not pass the call on to the base class: the tests need the number of loads and not
    // their effect.
    void LoadControl() override {
        if (loads_) ++*loads_;
    }

private:
    bool* alive_;
    int* loads_;
};

// Returns the ids in list order, so a comparison checks the positions as well as the members.
std::vector<int> Ids(const CVHEditorBase& editor) {
    std::vector<int> ids;
    for (auto& f : editor.GetFields()) ids.push_back(f->GetControlId());
    return ids;
}

struct Clicks {
    int count = 0;
    int OnEvent(zEvent*) {
        ++count;
        return 0;
    }
};

} // namespace

TEST_F(FieldTest, RegistrationKeepsTheFirstOfAnIdAndTheLastTabButtonLast) {
    bool firstAlive = false, secondAlive = false, thirdAlive = false;
    CStr text;
    RecordingDialog dialog(res::IDD_TEST_FIELDS);
    // Added first and still expected at the end: later fields go in before it.
    auto* last = dialog.AddButtonField(CVHEditorBase::kLastTabButton);
    auto* first = dialog.AddTypedField(new TracedStatic(1131, &firstAlive));
    // The same id again: the new field is gone, the registered one answered when of its kind.
    EXPECT_EQ(dialog.AddTypedField(new TracedStatic(1131, &secondAlive)), first);
    // The editor deletes the duplicate at once, so a caller must go on with the returned pointer
    // and not with the one it created.
    EXPECT_FALSE(secondAlive);
    // 1131 is taken by a static field. That is no text edit, so the typed call has nothing fitting
    // to return and answers null.
    EXPECT_EQ(dialog.AddTextEditField(&text, 0, 0, 1131), nullptr);
    auto* third = dialog.AddTypedField(new TracedStatic(1102, &thirdAlive));
    EXPECT_EQ(third, dialog.FindFieldById(1102));
    dialog.InsertFieldAt(new CVHStaticField(1100), 0);
    // A position past the end is cut back, and the field still lands before the last tab button.
    dialog.InsertFieldAt(new CVHStaticField(1105), 99);
    EXPECT_TRUE(firstAlive);
    EXPECT_EQ(Ids(dialog), (std::vector<int>{1100, 1131, 1102, 1105, CVHEditorBase::kLastTabButton}));
    EXPECT_EQ(dialog.GetFields().back().get(), last);
    // The refused edit was bound to text, so a search by that address must find nothing.
    EXPECT_EQ(dialog.FindField(false, reinterpret_cast<std::uintptr_t>(&text)), nullptr);
}

TEST_F(FieldTest, AttachingWithoutControlsMarksEveryFieldLoadedOnce) {
    bool alive = false;
    int loads = 0;
    RecordingDialog dialog(res::IDD_TEST_EMPTY, [&](RecordingDialog& d) {
        // Neither id has a control in the empty template. Both fields share one counter, so two
        // loads mean one for each.
        d.AddTypedField(new TracedStatic(1500, &alive, &loads));
        d.AddTypedField(new TracedStatic(1501, &alive, &loads));
    });
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(loads, 2);
    // A second pass succeeds but loads nothing again, which the unchanged count shows.
    EXPECT_TRUE(dialog.AttachFields());
    EXPECT_EQ(loads, 2);
    for (auto& f : dialog.GetFields()) {
        // A field without a window still counts as loaded; otherwise the second pass would load it
        // again.
        EXPECT_TRUE(f->IsLoaded());
        EXPECT_EQ(f->GetWnd(), nullptr);
    }
}

TEST_F(FieldTest, ErrorsOfDisabledFieldsCountOnlyForTheSubEditor) {
    CStr a, b;
    CSubEditor* sub = nullptr;
    CVHTextEditField* inSub = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        sub = new CSubEditor(&d);
        // AddField returns the base type. The cast gives null if the field was refused or is of
        // another kind, which is checked after Open.
        inSub = dynamic_cast<CVHTextEditField*>(sub->AddField(new CVHTextEditField(1104, &a, 0)));
        d.AddTextEditField(&b, 0, CVHEditField::kDefaultTextStyle, 1105);
        d.AddSubEditor(sub);
    });
    ASSERT_TRUE(dialog.Open());
    ASSERT_NE(inSub, nullptr);
    // A field added through a sub-editor is found through the dialog as well.
    EXPECT_EQ(dialog.FindFieldById(1104), inSub);
    inSub->SetError(false, 2, false);
    EXPECT_TRUE(dialog.HasErrors());
    EXPECT_TRUE(sub->HasErrors());
    inSub->Disable();
    EXPECT_FALSE(dialog.HasErrors());
    // The same error counts differently: the dialog ignores it while its field is disabled, the
    // sub-editor goes on reporting it.
    EXPECT_TRUE(sub->HasErrors());
}

TEST_F(FieldTest, ASubEditorHasOneOwner) {
    CStr a, b;
    CSubEditor* outer = nullptr;
    CSubEditor* inner = nullptr;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        outer = new CSubEditor(&d);
        inner = new CSubEditor(&d);
        outer->AddField(new CVHTextEditField(1104, &a, 0));
        inner->AddField(new CVHTextEditField(1105, &b, 0));
        outer->AddSubEditor(inner);  // passed on to the editor
        d.AddSubEditor(outer);
        d.AddSubEditor(inner);       // a second hand-over is refused
        d.AddSubEditor(outer);
    });
    // Checked before Open, since ownership starts with the hand-over and not with attaching. inner
    // belongs to the editor although it was given to outer.
    EXPECT_TRUE(dialog.OwnsSubEditor(outer));
    EXPECT_TRUE(dialog.OwnsSubEditor(inner));
    ASSERT_TRUE(dialog.Open());
    // Reaches 1104, the field outer took itself. inner is not nested in outer but stands beside it
    // in the editor, so 1105 stays enabled.
    outer->DisableAllFields();
    EXPECT_FALSE(dialog.FindFieldById(1104)->IsEnabled());
    EXPECT_TRUE(dialog.FindFieldById(1105)->IsEnabled());
    // Deleting one takes it off the editor's list; the editor deletes the rest.
    delete inner;
    EXPECT_FALSE(dialog.OwnsSubEditor(inner));
    EXPECT_TRUE(dialog.OwnsSubEditor(outer));
    // Without a parent a sub-editor takes no fields.
    CSubEditor orphan(nullptr);
    EXPECT_EQ(orphan.AddField(new CVHStaticField(1)), nullptr);
}

TEST_F(FieldTest, MnemonicsSkipDisabledControlsAndLiteralAmpersands) {
    Clicks zero, zap, apply;
    RecordingDialog dialog(res::IDD_TEST_FIELDS, [&](RecordingDialog& d) {
        d.AddButtonField(1133)->GetClickedServer().Subscribe(&zero, 1, 0, 0, &Clicks::OnEvent);
        d.AddButtonField(1134)->GetClickedServer().Subscribe(&zap, 1, 0, 0, &Clicks::OnEvent);
        d.AddButtonField(1130)->GetClickedServer().Subscribe(&apply, 1, 0, 0, &Clicks::OnEvent);
        // Disabled, this button must not take the letter z, which then has to reach 1134.
        d.FindFieldById(1133)->Disable();
    });
    ASSERT_TRUE(dialog.Open());
    struct Case {
        char16_t letter;
        bool found;
        int zero, zap, apply;
    };
    // One dialog serves all four letters, so the counts add up: z clicks zap once, P adds one for
    // apply, and the two letters that find nothing leave the counts as they were.
    const Case cases[] = {{u'z', true, 0, 1, 0}, {u'P', true, 0, 1, 1}, {u'b', false, 0, 1, 1}, {u'#', false, 0, 1, 1}};
    for (const Case& c : cases) {
        EXPECT_EQ(dialog.HandleMnemonic(c.letter), c.found) << char(c.letter);
        // The click may still wait in the message queue, so it is processed before the counts are
        // read.
        ui::test::ProcessPending();
        EXPECT_EQ(zero.count, c.zero) << char(c.letter);
        EXPECT_EQ(zap.count, c.zap) << char(c.letter);
        EXPECT_EQ(apply.count, c.apply) << char(c.letter);
    }
}

TEST_F(FieldTest, FocusSearchesSkipTheTabButtonsAndTheFirstTextEdit) {
    CStr a, b;
    short first = 0;
    RecordingDialog dialog(res::IDD_TEST_EDITOR_VIEW, [&](RecordingDialog& d) {
        d.AddButtonField(CVHEditorBase::kFirstTabButton);
        d.AddTextEditField(&a, 0, 0, 1301);
        d.AddTextEditField(&b, 0, 0, 1302);
        d.AddCheckField(&first, 1303);
        d.AddButtonField(CVHEditorBase::kLastTabButton);
    });
    ASSERT_TRUE(dialog.Open());
    // The first tab button and 1301, the first text edit, are passed over; 1302 is the tab stop
    // after them.
    EXPECT_EQ(dialog.FindFirstFocusField(), dialog.FindFieldById(1302));
    ASSERT_NE(dialog.FindLastFocusField(), nullptr);
    // The last tab button stands behind 1303 and is passed over too.
    EXPECT_EQ(dialog.FindLastFocusField()->GetControlId(), 1303);
    // The tab stop after the first text edit is taken even when that skips the edit itself.
    dialog.FindFieldById(1302)->Disable();
    EXPECT_EQ(dialog.FindFirstFocusField(), dialog.FindFieldById(1303));
    dialog.SetFirstFocusField(dialog.FindFieldById(1303));
    EXPECT_EQ(dialog.GetFirstFocusField(), dialog.FindFieldById(1303));
    // Clears the record of the focused field, so the call below starts without one and has to move
    // the focus to the field set above.
    dialog.SetFocusedField(nullptr);
    dialog.FocusFirstField();
    EXPECT_EQ(ui::GetFocus(), dialog.Item(1303));
}

class SizeLogTest : public DefaultsFixture {
protected:
    void SetUp() override {
        DefaultsFixture::SetUp();
        // The log keeps state outside the test object, so it is reset before and after each test;
        // otherwise an earlier test could influence what is written.
        ResetFieldSizeLog();
    }
    void TearDown() override {
        ResetFieldSizeLog();
        DefaultsFixture::TearDown();
    }
};

TEST_F(SizeLogTest, ACaptionTooWideForItsCheckBoxIsLogged) {
    ValidDefaults("[private]\nLogDlgSizeError=1\n");
    RecordingDialog dialog(res::IDD_TEST_FIELDS);
    ASSERT_TRUE(dialog.Open());
    ui::Window box;
    ASSERT_TRUE(box.Create(ui::WindowKind::CheckBox, u"", ui::WS_CHILD | ui::WS_VISIBLE | ui::BS_AUTOCHECKBOX,
                           {7, 7, 107, 27}, &dialog, 1150));
    // A caption exactly 90 pixels wide in the box's own font.
    std::u16string caption;
    // Text widths depend on the font, so a fitting caption is searched for: up to 19 W followed by
    // up to 39 i, until one measures 90 pixels. The break leaves the inner loop, and the filled
    // caption ends the outer one.
    for (int wide = 0; wide < 20 && caption.empty(); ++wide)
        for (int narrow = 0; narrow < 40; ++narrow) {
            std::u16string t = std::u16string(static_cast<size_t>(wide), u'W') + std::u16string(static_cast<size_t>(narrow), u'i');
            if (ui::GetControlTextExtent(box, t).cx == 90) {
                // The ampersand marks the mnemonic and is not drawn itself, so the visible width
                // stays 90.
                caption = u"&" + t;
                break;
            }
        }
    // Stops the test here when the font offers no such combination, because the numbers expected
    // below rest on the 90 pixels.
    ASSERT_FALSE(caption.empty());
    box.SetWindowText(caption);
    ASSERT_EQ(box.GetClientRect().Width(), 100);
    dialog.CheckControlSize(&box);
    std::ifstream in(Path("ini/FieldSizes.txt"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], std::string(69, '-'));
    // Searching backwards from position 0 tests for a prefix; the rest of the line is left open.
    EXPECT_EQ(lines[1].rfind("Start:", 0), 0u);
    // The need of 108 is the 90 of the caption plus 18 for the check box. The box has 100, so the
    // caption alone would fit but the whole does not, and the control is logged.
    EXPECT_EQ(lines.back(), "Dialog 31100: Control 1150: need 108  avail 100 ");
}

TEST_F(FieldTest, TheRedrawGuardSwitchesDrawingOffForItsScope) {
    // Counts what the guard tells the window.
    struct Counting : ui::Window {
        std::vector<ui::WParam> redraws;
        // Notes the message and passes it on, so the control still reacts as usual.
        ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override {
            if (msg == ui::WM_SETREDRAW) redraws.push_back(wParam);
            return ui::Window::WindowProc(msg, wParam, lParam);
        }
    };
    RecordingDialog dialog(res::IDD_TEST_FIELDS);
    ASSERT_TRUE(dialog.Open());
    Counting list;
    // Takes over the messages of a control that already exists, so what the guard sends to its
    // handle arrives in WindowProc above.
    ASSERT_TRUE(list.SubclassDlgItem(1105, &dialog));
    {
        // The constructor sends 0 to switch drawing off. The closing brace runs the destructor,
        // which sends 1, so the scope decides how long drawing stays off.
        CRedrawGuard guard(list.GetHandle(), true);
        EXPECT_EQ(list.redraws, std::vector<ui::WParam>{0});
    }
    EXPECT_EQ(list.redraws, (std::vector<ui::WParam>{0, 1}));
    { CRedrawGuard dead(0, true); }  // not a window: nothing happens
    // Gives the control its former procedure back while both still exist: list is declared after
    // the dialog and is destroyed before it.
    list.UnsubclassWindow();
}
