/*
 * Checks the list box field and the check list box field inside a real test dialog, both through
 * their own methods and through messages sent to the control. Items are mostly added while the
 * dialog is being built, wait as pending items and move into the control when the field attaches.
 * An Events object subscribes to the fields' event servers and records what they send, so the
 * tests can tell a user's change, which is reported, from loading and outside changes, which must
 * stay silent.
 */
#include "FieldTestSupport.h"

#include "editor/lists/CVHCheckListBoxField.h"
#include "editor/lists/CVHListBoxField.h"
#include "platform/ui/Font.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Keeps the events in the order they arrive, so a test can compare the whole sequence or look at
// the last one.
struct Events {
    std::vector<std::pair<int, std::uint32_t>> seen;  // code, value
    std::vector<CFileSpec> dropped;
    int OnEvent(zEvent* e) {
        seen.push_back({e->code, e->value});
        // The files are copied out during the call, so the event pointer is not needed afterwards.
        if (e->code == CVHListBoxBase::kFilesDropped) dropped = CVHListBoxField::GetDroppedFiles(e);
        return 0;
    }
    // One handler takes every subscribed kind, so an event a test did not expect also shows up in
    // the list and breaks an exact count. The servers get a pointer to this object; the tests
    // declare it before the dialog, so it is destroyed after the dialog.
    void Watch(CVHListBoxBase* f) {
        f->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &Events::OnEvent);
        f->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &Events::OnEvent);
        f->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &Events::OnEvent);
        f->GetDragAndDropServer().Subscribe(this, CVHListBoxBase::kFilesDropped, 0, 0, &Events::OnEvent);
        f->GetCheckedServer().Subscribe(this, CEventServer::EV_CHECK_CHANGE, 0, 0, &Events::OnEvent);
        f->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &Events::OnEvent);
    }
};

constexpr int kSorted = 1300, kCheckList = 1301, kTabbed = 1302;

} // namespace

TEST_F(FieldTest, PendingItemsMoveInWithTheirIntegersOnTheirOwnLines) {
    // Lists the items in the order they are added and the lines in the order expected afterwards,
    // to show that sorting moves each integer along with its text.
    struct Case {
        const char* name;
        std::vector<std::pair<const char16_t*, int>> added;
        bool withData;
        std::vector<std::pair<std::u16string, int>> lines;  // after attach, in the box's order
    };
    const Case cases[] = {
        {"sorted values", {{u"b", 1}, {u"a", 2}, {u"c", 3}}, false, {{u"a", 2}, {u"b", 1}, {u"c", 3}}},
        {"sorted data", {{u"b", 10}, {u"a", 20}}, true, {{u"a", 20}, {u"b", 10}}},
        // Duplicate texts: each line keeps its own integer.
        {"duplicates", {{u"x", 5}, {u"a", 1}, {u"x", 6}}, false, {{u"a", 1}, {u"x", 5}, {u"x", 6}}},
    };
    for (const Case& c : cases) {
        CVHListBoxField* list = nullptr;
        RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
            list = d.AddTypedField(new CVHListBoxField(kSorted));
            // The dialog is not open yet, so these items wait in the field until it attaches to
            // its control.
            for (auto& [text, n] : c.added) {
                if (c.withData) list->AddItemWithData(CStr(text), n, false);
                else list->AddItem(CStr(text), n, false);
            }
        });
        ASSERT_TRUE(dialog.Open()) << c.name;
        // The control itself is asked, which proves that the items really arrived and are not just
        // remembered by the field.
        ASSERT_EQ(ui::SendMessage(dialog.Item(kSorted), ui::LB_GETCOUNT), static_cast<ui::LResult>(c.lines.size())) << c.name;
        std::vector<std::pair<std::u16string, int>> lines;
        for (int i = 0; i < static_cast<int>(c.lines.size()); ++i)
            lines.push_back({list->GetItemText(i).Str(), list->GetItemValue(i)});
        // Equal texts may come in either order; their integers must both be there.
        std::sort(lines.begin(), lines.end());
        EXPECT_EQ(lines, c.lines) << c.name;
        // The mode follows from the method used to add the items, with data or without.
        EXPECT_EQ(list->GetAddMode(), c.withData ? CVHListBoxBase::kModeData : CVHListBoxBase::kModeValue);
        // A leftover pending item could be added a second time at a later attach.
        EXPECT_TRUE(list->GetPendingItems().empty());
    }
}

TEST_F(FieldTest, MarkedPendingItemsAreSelectedOrCheckedAndTheCheckListStartsOnItemZeroSilently) {
    CVHListBoxField* list = nullptr;
    CVHCheckListBoxField* checks = nullptr;
    Events events;
    // Starts with an entry that is not expected as an event. If the init callback never ran, the
    // entry would remain and the check for an empty list would fail, so silence cannot be mistaken
    // for a missing call.
    std::vector<std::pair<int, std::uint32_t>> firedOnAttach{{-1, 0}};
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        list = d.AddTypedField(new CVHListBoxField(kSorted));
        checks = d.AddTypedField(new CVHCheckListBoxField(kCheckList));
        list->AddItem(u"N2", 1, false);
        // The same mark means selected in a plain list box and checked in a check list box.
        list->AddItem(u"Ar", 2, true);
        checks->AddItem(u"Heat", 1, false);
        checks->AddItem(u"Vent", 2, true);
        checks->AddItem(u"Purge", 3, false);
        // Subscribing before the dialog opens is what makes events sent during attaching visible.
        events.Watch(checks);
        events.Watch(list);
        // What attaching fired, before the dialog reloads its fields.
        d.SetOnInit([&] { firedOnAttach = events.seen; });
    });
    ASSERT_TRUE(dialog.Open());
    // The list box takes its enabled state from the control before marks apply.
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_TRUE(list->IsSelected(0));
    EXPECT_EQ(list->GetItemText(0), CStr(u"Ar"));
    EXPECT_TRUE(checks->IsCheckListItemChecked(1));
    EXPECT_FALSE(checks->IsCheckListItemChecked(0));
    // Item 0 is selected although only item 1 was marked: a check and the selection are separate
    // states.
    EXPECT_TRUE(checks->IsSelected(0));
    EXPECT_EQ(checks->GetCurSel(), 0);
    EXPECT_TRUE(firedOnAttach.empty());
    // An indeterminate state does not count as checked.
    ui::SendMessage(dialog.Item(kCheckList), ui::LBX_SETCHECK, 2, 2);
    EXPECT_FALSE(checks->IsCheckListItemChecked(2));

    // Starts from the indeterminate state set above, and one toggle leads to checked.
    ui::test::ToggleCheck(dialog.Item(kCheckList), 2);
    EXPECT_TRUE(checks->IsCheckListItemChecked(2));
    ASSERT_FALSE(events.seen.empty());
    // The event's value is the index of the toggled item, which also becomes the selection.
    EXPECT_EQ(events.seen.back(), (std::pair<int, std::uint32_t>{CEventServer::EV_CHECK_CHANGE, 2}));
    EXPECT_EQ(checks->GetCurSel(), 2);
}

TEST_F(FieldTest, AListBoxSelectionComesFromItsOwnOperationsAndTheUser) {
    CVHListBoxField* list = nullptr;
    Events events;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        list = d.AddTypedField(new CVHListBoxField(kSorted));
        for (auto* t : {u"COM1", u"COM2", u"COM3"}) list->AddString(t);
    });
    ASSERT_TRUE(dialog.Open());
    events.Watch(list);
    EXPECT_EQ(list->GetCurSel(), -1);
    // Another party selecting in the control is not the field's selection.
    ui::SendMessage(dialog.Item(kSorted), ui::LB_SETCURSEL, 2);
    // The field reports its own record of the selection and does not ask the control, where item 2
    // is now selected.
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_TRUE(events.seen.empty());

    ui::test::SelectItem(dialog.Item(kSorted), 1);
    EXPECT_EQ(list->GetCurSel(), 1);
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0], (std::pair<int, std::uint32_t>{CEventServer::EV_SELCHANGE, 1}));

    // Returns the index of the selected text, or -1 when no item matches, as with "none" below.
    EXPECT_EQ(list->SelectString(u"COM3", true), 2);
    EXPECT_EQ(list->GetCurSel(), 2);
    EXPECT_EQ(list->SelectString(u"none", true), -1);
    EXPECT_EQ(list->SelectString(u"COM2", true), 1);

    // Disabled: the window stays enabled, the user's selection is ignored, marks are refused.
    list->Disable();
    EXPECT_TRUE(ui::FromHandle(dialog.Item(kSorted))->IsWindowEnabled());
    EXPECT_FALSE(list->IsEnabled());
    events.seen.clear();
    // The list box window still takes the click, so it is the field that has to ignore it. Its
    // selection stays at 1, left there by the SelectString call for "COM2".
    ui::test::SelectItem(dialog.Item(kSorted), 0);
    EXPECT_TRUE(events.seen.empty());
    EXPECT_EQ(list->GetCurSel(), 1);
    EXPECT_EQ(list->SetItemState(0, true), -1);
    list->Enable(true);
    list->ResetContent();
    // The old index must go with the items, or it would point into an empty list.
    EXPECT_EQ(list->GetCurSel(), -1);
    EXPECT_EQ(ui::SendMessage(dialog.Item(kSorted), ui::LB_GETCOUNT), 0);
}

TEST_F(FieldTest, ReloadingPutsTheSelectionBackSilentlyWhileTheUserStillCommitsOnce) {
    CVHListBoxField* list = nullptr;
    CVHCheckListBoxField* checks = nullptr;
    Events events;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        list = d.AddTypedField(new CVHListBoxField(kSorted));
        checks = d.AddTypedField(new CVHCheckListBoxField(kCheckList));
        list->AddItem(u"N2", 1, false);
        list->AddItem(u"Ar", 2, true);
        checks->AddItem(u"Heat", 1, true);
    });
    ASSERT_TRUE(dialog.Open());
    events.Watch(list);
    events.Watch(checks);
    // Clears the flag after opening, so the check below sees only what reloading does.
    dialog.SetModified(false);
    // The page loads and refreshes its fields: the selection comes back, nothing is committed or told.
    list->LoadControl();
    checks->LoadControl();
    dialog.RefreshFields();
    EXPECT_TRUE(events.seen.empty());
    EXPECT_FALSE(dialog.IsModified());
    EXPECT_EQ(list->GetCurSel(), 0);
    EXPECT_TRUE(list->IsSelected(0));
    // The user's own change commits and tells once.
    ui::test::SelectItem(dialog.Item(kSorted), 1);
    EXPECT_TRUE(dialog.IsModified());
    // Compares the whole list, so a second report of the same change would fail as well.
    EXPECT_EQ(events.seen, (std::vector<std::pair<int, std::uint32_t>>{{CEventServer::EV_SELCHANGE, 1}}));
}

TEST_F(FieldTest, FilesDroppedOnAListBoxArriveAsOneEvent) {
    CVHListBoxField* list = nullptr;
    Events events;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        list = d.AddTypedField(new CVHListBoxField(kSorted));
    });
    ASSERT_TRUE(dialog.Open());
    events.Watch(list);
    // A window gets dropped files only after it has been registered for them.
    ui::DragAcceptFiles(dialog.Item(kSorted), true);
    // The names are deliberately not in alphabetical order: the checks below expect them in the
    // order of the drop.
    ui::test::DropFiles(dialog.Item(kSorted), {u"/data/b.smp", u"/data/a.smp"});
    ASSERT_EQ(events.seen.size(), 1u);
    EXPECT_EQ(events.seen[0].first, CVHListBoxBase::kFilesDropped);
    ASSERT_EQ(events.dropped.size(), 2u);
    EXPECT_EQ(events.dropped[0].GetFullPath(), CStr(u"/data/b.smp"));
    EXPECT_EQ(events.dropped[1].GetFullPath(), CStr(u"/data/a.smp"));

    // An event of another kind gives an empty list, and so does the drop code without any files
    // attached, as tested with the second event.
    zEvent other;
    other.code = CEventServer::EV_SELCHANGE;
    EXPECT_TRUE(CVHListBoxField::GetDroppedFiles(&other).empty());
    zEvent bare;
    bare.code = CVHListBoxBase::kFilesDropped;
    EXPECT_TRUE(CVHListBoxField::GetDroppedFiles(&bare).empty());
}

TEST_F(FieldTest, AListBoxWidensItsExtentForLongTextsOnly) {
    CVHListBoxField* plain = nullptr;
    CVHListBoxField* tabbed = nullptr;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        plain = d.AddTypedField(new CVHListBoxField(kSorted));
        tabbed = d.AddTypedField(new CVHListBoxField(kTabbed));
    });
    ASSERT_TRUE(dialog.Open());
    const CStr longText(u"A very long port description that does not fit the box at all");
    plain->AddString(longText);
    // The width is measured with the control itself, so the expected value follows the font in use
    // rather than a fixed number.
    const int wide = ui::GetControlTextExtent(*plain, longText.Str()).cx;
    EXPECT_EQ(ui::SendMessage(dialog.Item(kSorted), ui::LB_GETHORIZONTALEXTENT), wide + 6);
    plain->AddString(u"short");
    // The shorter text must not shrink the extent, or the end of the long one could no longer be
    // scrolled into view.
    EXPECT_EQ(ui::SendMessage(dialog.Item(kSorted), ui::LB_GETHORIZONTALEXTENT), wide + 6);

    const CStr columns(u"COM1\t9600\tn,7,2");
    tabbed->AddString(columns);
    // Tabs widen the text, so this box is measured with them expanded, and the margin is 5 instead
    // of 6.
    EXPECT_EQ(ui::SendMessage(dialog.Item(kTabbed), ui::LB_GETHORIZONTALEXTENT),
              ui::GetControlTabbedTextExtent(*tabbed, columns.Str()).cx + 5);
}

TEST(ListMessages, TheMoveEntryMessageIsOneRegisteredNumber) {
    // Registered window messages have numbers from 0xC000 up, and registering the same name again
    // returns the same number.
    EXPECT_GE(WM_MOVELISTBOXENTRY, 0xC000u);
    EXPECT_EQ(WM_MOVELISTBOXENTRY, MoveListBoxEntryMessage());
    EXPECT_EQ(WM_MOVELISTBOXENTRY, ui::RegisterWindowMessage(u"WM_MOVELISTBOXENTRY"));
}
