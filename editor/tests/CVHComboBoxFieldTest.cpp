/*
 * Checks how combo and list box fields turn a selection into a stored value and back. In a typed
 * combo, items added with a value store that value, items added with data store their index, and
 * values are cut to the width of the bound type. A choice by the user commits to the member and
 * then reports the selection, while a selection made by the program moves the control and commits
 * nothing. Items can be added before the window exists, to appear once the field attaches, or
 * straight into an existing window.
 */
#include "FieldTestSupport.h"

#include "editor/lists/CVHComboBoxTypedField.h"
#include "editor/lists/CVHListBoxField.h"

#include <utility>
#include <vector>

namespace {

struct Events {
    std::vector<std::pair<int, std::uint32_t>> seen;  // code, value
    int OnEvent(zEvent* e) {
        seen.push_back({e->code, e->value});
        return 0;
    }
    // Subscribes one object to three servers, so seen holds their events in a single sequence. The
    // tests call it after Open, so whatever attaching raises is not recorded.
    void Watch(CVHListBoxBase* f) {
        f->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &Events::OnEvent);
        f->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &Events::OnEvent);
        f->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &Events::OnEvent);
    }
};

constexpr int kCombo = 1303, kOther = 1304;
using Seen = std::vector<std::pair<int, std::uint32_t>>;

} // namespace

TEST_F(FieldTest, ATypedComboSelectsTheMembersItemAndWritesTheChoiceBack) {
    struct Case {
        const char* name;
        bool withData;
        bool markC;
        int before;
        int selectedAfterAttach;
        int boundAfterChoosingC;
    };
    // The member starts at 5. With the values 3, 5, 7 that is index 1, and choosing c stores 7.
    // With data it selects nothing, although b carries 5 as its data, and choosing c stores the
    // index 2. The mark on c wins over the member: index 2 is selected and 7 is already written
    // when Open returns.
    const Case cases[] = {
        {"values", false, false, 5, 1, 7},
        {"data: the index", true, false, 5, -1, 2},
        {"a marked item overrides the member", false, true, 5, 2, 7},
    };
    for (const Case& c : cases) {
        int port = c.before;
        CVHComboBoxTypedField<int>* combo = nullptr;
        RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
            // The factory's result gives up ownership through release, and the dialog takes the
            // field over.
            combo = d.AddTypedField(MakeComboBoxTypedFieldInt(kCombo, &port).release());
            const std::pair<const char16_t*, int> items[] = {{u"a", 3}, {u"b", 5}, {u"c", 7}};
            for (auto& [text, n] : items) {
                const bool marked = c.markC && n == 7;
                if (c.withData) combo->AddItemWithData(text, n, marked);
                else combo->AddItem(text, n, marked);
            }
        });
        ASSERT_TRUE(dialog.Open()) << c.name;
        EXPECT_EQ(combo->GetCurSel(), c.selectedAfterAttach) << c.name;
        if (c.markC) {
            EXPECT_EQ(port, 7) << c.name;
        }
        Events events;
        events.Watch(combo);
        ui::test::SelectItem(dialog.Item(kCombo), 2);
        EXPECT_EQ(port, c.boundAfterChoosingC) << c.name;
        // The event value is the selected index, not the 7 stored for it. The member is accepted
        // before the selection event, so a handler of that event can read the new value. In the
        // marked case c is already selected, and choosing it again still reports both.
        EXPECT_EQ(events.seen, (Seen{{CEventServer::EV_VALUE_ACCEPTED, 2}, {CEventServer::EV_SELCHANGE, 2}})) << c.name;
        EXPECT_EQ(combo->GetBoundData(), &port);
    }
}

TEST_F(FieldTest, ASixteenBitComboComparesAndStoresSixteenBits) {
    enum class EFileType : std::uint16_t { Text = 1, Binary = 0xFFFF };
    short pressure = -1;
    EFileType type = EFileType::Text;
    CVHComboBoxTypedField<short>* shorts = nullptr;
    CVHComboBoxTypedField<EFileType>* types = nullptr;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        shorts = d.AddTypedField(new CVHComboBoxTypedField<short>(kCombo, &pressure));
        shorts->AddItem(u"mmHg", 1, false);
        // As a short, 0xFFFF is -1, so this item matches the member and is selected on opening.
        shorts->AddItem(u"none", 0xFFFF, false);
        types = d.AddTypedField(new CVHComboBoxTypedField<EFileType>(kOther, &type));
        types->AddItem(u"Text", 1, false);
        types->AddItem(u"Binary", 0x1FFFF, false);  // the high bits are not stored
    });
    ASSERT_TRUE(dialog.Open());
    EXPECT_EQ(shorts->GetCurSel(), 1);
    EXPECT_EQ(types->GetCurSel(), 0);
    ui::test::SelectItem(dialog.Item(kOther), 1);
    // 0x1FFFF cut to 16 bits is 0xFFFF, the value of Binary.
    EXPECT_EQ(type, EFileType::Binary);
    ui::test::SelectItem(dialog.Item(kCombo), 0);
    EXPECT_EQ(pressure, 1);
}

TEST_F(FieldTest, ASixteenBitComboOfDataItemsShowsNothingWhenNoItemMatches) {
    short chosen = 0;
    CVHComboBoxTypedField<short>* combo = nullptr;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        combo = d.AddTypedField(new CVHComboBoxTypedField<short>(kCombo, &chosen));
        combo->AddItemWithData(u"first", 10, false);
        combo->AddItemWithData(u"second", 20, false);
    });
    ASSERT_TRUE(dialog.Open());
    // The member's 0 is neither 10 nor 20. It is the index of the first item, but that does not
    // select it on opening, and the member is left as it was.
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(chosen, 0);
    ui::test::SelectItem(dialog.Item(kCombo), 1);
    EXPECT_EQ(chosen, 1);  // items with data store the index
}

TEST_F(FieldTest, ComboOperationsFindSelectAndStaySilent) {
    int bound = 0;
    CVHComboBoxTypedField<int>* combo = nullptr;
    RecordingDialog dialog(res::IDD_TEST_LISTS, [&](RecordingDialog& d) {
        combo = d.AddTypedField(new CVHComboBoxTypedField<int>(kCombo, &bound));
        // Before attach there is no control to search.
        EXPECT_EQ(combo->SelectString(u"N2", true), -1);
        combo->AddItem(u"N2", 10, false);
        combo->AddItem(u"Ar", 20, false);
    });
    ASSERT_TRUE(dialog.Open());
    Events events;
    events.Watch(combo);
    // Found, but with the flag clear nothing changes.
    EXPECT_EQ(combo->SelectString(u"Ar", false), 1);
    EXPECT_EQ(combo->GetCurSel(), -1);
    EXPECT_EQ(combo->SelectString(u"Ar", true), 1);
    EXPECT_EQ(combo->GetCurSel(), 1);
    EXPECT_EQ(combo->SelectString(u"Kr", true), -1);
    EXPECT_EQ(combo->SetCurSel(0, true), 0);
    EXPECT_EQ(combo->GetSelectedIndices(), (std::vector<int>{0}));
    EXPECT_EQ(combo->GetItemText(1), CStr(u"Ar"));
    // The items selected above carry 10 and 20, so a commit by one of those calls would show up
    // here.
    EXPECT_EQ(bound, 0);  // program selections do not commit
    // Opening the list of a plain combo fires nothing.
    ui::test::OpenDropDown(dialog.Item(kCombo));
    EXPECT_TRUE(events.seen.empty());
    // A commit with no selection leaves the member alone.
    ui::SendMessage(dialog.Item(kCombo), ui::CB_SETCURSEL, static_cast<ui::WParam>(-1));
    // The index -1 has cleared the selection. No item has the value 42, so a write by the commit
    // would be noticed.
    bound = 42;
    EXPECT_FALSE(combo->CommitChange());
    EXPECT_EQ(bound, 42);
    combo->ResetContent();
    EXPECT_EQ(ui::SendMessage(dialog.Item(kCombo), ui::CB_GETCOUNT), 0);
}

TEST_F(FieldTest, ListFieldsMakeTheirOwnWindowsWithTheDefaultStyles) {
    RecordingDialog dialog(res::IDD_TEST_EMPTY);
    ASSERT_TRUE(dialog.Open());
    // Given a parent and a rectangle, these fields create their windows in the constructor and
    // need no attaching. Declared after the dialog, they are destroyed before their parent.
    CVHListBoxField list(&dialog, {5, 5, 100, 60}, 0, 1400);
    CVHComboBoxField combo(&dialog, {5, 70, 100, 160}, 0, 1401);
    ASSERT_TRUE(list.Exists());
    ASSERT_TRUE(combo.Exists());
    EXPECT_EQ(dialog.Item(1400), list.GetHandle());
    const unsigned listStyle = ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER | ui::WS_VSCROLL | ui::WS_TABSTOP |
                               ui::LBS_SORT | ui::LBS_NOTIFY;
    EXPECT_EQ(list.GetStyle() & listStyle, listStyle);
    // The low two bits hold the combo kind as a number, so they are compared as a whole; testing
    // one bit would also accept another kind.
    EXPECT_EQ(combo.GetStyle() & 3u, ui::CBS_DROPDOWNLIST);
    // Zero would mean that the control still uses the system font.
    EXPECT_NE(list.SendMessage(ui::WM_GETFONT), 0);
    // Items go straight into an existing window.
    EXPECT_EQ(list.AddItem(u"b", 2, false), 0);
    // The list sorts, so a goes in front of b and also gets index 0. b moves to index 1 and takes
    // its value 2 along, so an index returned by AddItem can be outdated by the next insertion.
    EXPECT_EQ(list.AddItem(u"a", 1, false), 0);
    EXPECT_EQ(list.GetItemValue(1), 2);
    // The mark selects the item at once, since the window already exists.
    EXPECT_EQ(combo.AddItemWithData(u"x", 9, true), 0);
    EXPECT_EQ(combo.GetCurSel(), 0);
    EXPECT_EQ(combo.GetItemData(0), 9);
}
