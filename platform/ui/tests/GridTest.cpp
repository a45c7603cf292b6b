/*
 * Exercises the grid control from its cells up to its use inside a dialog: structure, formats,
 * focus, scrolling, editing, validation and painting. The fixture's Open builds a dialog from a
 * template, attaches a recording grid to the control in it and fills in headings and rows, so a
 * test calls it before touching the grid. Simulated clicks and keys then travel through the real
 * message path. The grid and the dialog log the hooks and notifications that reach them, and the
 * tests compare these logs with the cell contents and the focus.
 */
#include "UiFixture.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/ui/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Font.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TestKit.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace ui;

namespace {

// The edit is there as a second place for the focus to go, by Tab or directly.
constexpr int kGridId = 100, kEditId = 101;

// Digits only, as a numeric cell filters what is typed.
class DigitCell : public GridCell {
public:
    // Asked for typed characters. Text set by SetItemText is not typed, so a test should not
    // expect it to be filtered here.
    bool IsCharAllowed(char16_t c) const override { return c >= u'0' && c <= u'9'; }
};

// A grid of the program's kind: its validation refuses "99", it records the hooks and may take
// its own selection notifications.
class TestGrid : public Grid {
public:
    static const MessageMap* Map() {
        // The notification comes back to the grid under the reflected message number before its
        // owner sees it. OnMessageIf lets the handler decline, which an ordinary OnMessage handler
        // cannot do. The map is static because its address is handed out.
        static const MessageMap map(Window::Map(), {OnMessageIf(WM_REFLECT_BASE + WM_NOTIFY, &TestGrid::OnNotify)});
        return &map;
    }
    bool ValidateEdit(int row, int column, std::u16string_view text) override {
        // Stores the text offered and also the text in the cell at this moment, so a test can tell
        // whether the cell was already filled when validation ran.
        validated.push_back({row, column, std::u16string(text), GetItemText(row, column)});
        return text != u"99";
    }
    void OnEndEdit(int row, int column) override { ended.push_back({row, column}); }
    void OnEditorTextChanged(int row, int column) override { changed.push_back({row, column}); }

    struct Validated {
        int row, column;
        std::u16string text, inCell;
    };
    std::vector<Validated> validated;
    std::vector<CellId> ended, changed;
    bool takeNotify = false;
    std::vector<GridNotify> notified;

protected:
    // Without this override the map above would not be consulted for messages to this class.
    const MessageMap* GetMessageMap() const override { return Map(); }

private:
    std::optional<LResult> OnNotify(WParam, LParam lParam) {
        // Copies the structure, because lParam points to data of the sender that need not outlive
        // the message.
        notified.push_back(*reinterpret_cast<const GridNotify*>(lParam));
        // A value means handled and stops the notification here; nullopt lets it go on to the
        // owner.
        return takeNotify ? std::optional<LResult>(0) : std::nullopt;
    }
};

// Stands for the owner of the grid. Its log holds the notifications that the grid did not take, so
// an unchanged count proves that one was held back.
class OwnerDialog : public Dialog {
public:
    static const MessageMap* Map() {
        static const MessageMap map(Dialog::Map(), {OnMessage(WM_NOTIFY, &OwnerDialog::OnNotify)});
        return &map;
    }
    std::vector<GridNotify> notified;

protected:
    const MessageMap* GetMessageMap() const override { return Map(); }

private:
    LResult OnNotify(WParam, LParam lParam) {
        notified.push_back(*reinterpret_cast<const GridNotify*>(lParam));
        return 0;
    }
};

class GridTest : public UiTest {
protected:
    // A dialog whose template holds a grid (made by our control class) and an edit after it;
    // the grid is subclassed by a TestGrid with a heading row, a row-number column, 3 columns
    // and `rows` data rows.
    void Open(int rows = 5) {
        DialogTemplate t;
        t.caption = u"Table";
        t.rect = {0, 0, 260, 160};
        t.style = WS_VISIBLE;
        t.items = {
            {kClassGrid, kGridId, {5, 5, 200, 120}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, u""},
            {kClassEdit, kEditId, {5, 130, 100, 142}, WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER, u""},
        };
        dialog.SetTemplate(t);
        ASSERT_TRUE(dialog.Create());
        dialog.ShowWindow(SW_SHOW);
        // Subclassing needs the control to exist already, so it follows Create. From then on
        // messages to the control run through the TestGrid.
        ASSERT_TRUE(grid.SubclassDlgItem(kGridId, &dialog));
        // One row-number column and three data columns.
        grid.SetColumnCount(4);
        for (int c = 1; c < 4; ++c) {
            grid.SetItemText(0, c, std::u16string(u"Col ") + char16_t(u'0' + c));
            grid.SetColumnWidth(c, 60);
        }
        grid.SetColumnWidth(0, 30);
        // Without a position the row is appended below the ones already there.
        for (int r = 0; r < rows; ++r) grid.InsertRow(u"");
        test::ProcessPending();
    }
    HWND Handle() const { return grid.GetHandle(); }

    // Declared before grid, so it is destroyed after it.
    OwnerDialog dialog;
    TestGrid grid;
};

TEST_F(GridTest, TemplatesMakeTheGridAndRowsAndColumnsChangeAroundTheFixedOnes) {
    Open(3);
    EXPECT_EQ(grid.GetFixedRowCount(), 1);
    EXPECT_EQ(grid.GetFixedColumnCount(), 1);
    EXPECT_EQ(grid.GetRowCount(), 4);
    EXPECT_EQ(grid.GetColumnCount(), 4);
    // Marks the data rows a, b and c, so that the later shifts can be followed by content.
    for (int r = 1; r < 4; ++r) grid.SetItemText(r, 1, std::u16string(1, char16_t(u'a' + r - 1)));

    // Positions count the heading row. After this the rows are heading, a, x, b, c, so the append
    // below returns 5, and 9 lies past the end.
    EXPECT_EQ(grid.InsertRow(u"x", 2), 2);   // before the second data row
    EXPECT_EQ(grid.GetItemText(2, 0), u"x");  // the heading goes into the row-number column
    EXPECT_EQ(grid.GetItemText(3, 1), u"b");
    EXPECT_EQ(grid.InsertRow(u"", -1), 5);    // appended
    EXPECT_EQ(grid.InsertRow(u"", 9), -1);    // beyond the end
    EXPECT_EQ(grid.InsertRow(u"", 0), -1);    // above the heading row
    EXPECT_TRUE(grid.DeleteRow(2));
    EXPECT_FALSE(grid.DeleteRow(9));
    EXPECT_EQ(grid.GetItemText(2, 1), u"b");

    EXPECT_EQ(grid.InsertColumn(u"New", DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL, 1), 1);
    EXPECT_EQ(grid.GetItemText(0, 1), u"New");
    // DT_CENTER 0x1, DT_WORDBREAK 0x10 and DT_EDITCONTROL 0x2000 add up to 0x2011. The format goes
    // to the heading cell of the new column.
    EXPECT_EQ(grid.GetItemFormat(0, 1), 0x2011u);
    // The data moves along with its column: a was in column 1 and is now in 2, until the new
    // column is deleted.
    EXPECT_EQ(grid.GetItemText(1, 2), u"a");
    EXPECT_TRUE(grid.DeleteColumn(1));
    EXPECT_EQ(grid.GetItemText(1, 1), u"a");

    grid.DeleteNonFixedRows();
    EXPECT_EQ(grid.GetRowCount(), 1);
    EXPECT_EQ(grid.GetItemText(0, 1), u"Col 1");  // the heading row stays
}

TEST_F(GridTest, CellsKeepTextFormatStateColoursErrorAndSettingAndChangeKind) {
    Open();
    EXPECT_TRUE(grid.SetItemFormat(0, 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE));
    // DT_CENTER 0x1, DT_VCENTER 0x4 and DT_SINGLELINE 0x20 make 0x25.
    EXPECT_EQ(grid.GetItemFormat(0, 0), 0x25u);
    EXPECT_TRUE(grid.SetItemState(1, 1, kCellReadOnly | kCellMarked));
    GridCell* cell = grid.GetCell(1, 1);
    ASSERT_NE(cell, nullptr);
    // These two fields are written directly on the cell, and the change of kind further down has
    // to carry them over as well.
    cell->error = 1;
    cell->setting = 0xDEADBEEF;
    grid.SetItemText(1, 1, u"7");
    EXPECT_TRUE(grid.SetItemBkColour(1, 1, static_cast<long>(Rgb(255, 0, 0))));
    EXPECT_TRUE(grid.SetItemFgColour(1, 1, static_cast<long>(Rgb(0, 0, 255))));
    auto shown = test::ReadCell(Handle(), 1, 1);
    EXPECT_EQ(shown.text, u"7");
    EXPECT_EQ(shown.state, kCellReadOnly | kCellMarked);
    EXPECT_EQ(shown.background, Rgb(255, 0, 0));
    EXPECT_EQ(shown.foreground, Rgb(0, 0, 255));
    // The default colours: white data cells.
    EXPECT_EQ(test::ReadCell(Handle(), 2, 2).background, grid.GetDefaultBkColour());

    // Outside the grid nothing is kept.
    EXPECT_FALSE(grid.SetItemText(9, 1, u"x"));
    EXPECT_FALSE(grid.SetItemState(1, 9, 1));
    EXPECT_EQ(grid.GetCell(-1, 0), nullptr);

    // A new kind carries the old cell's properties.
    ASSERT_TRUE(grid.SetCellKind(1, 1, GridCellKind::Check));
    // Fetched again, because the change of kind puts another object in the cell and the earlier
    // pointer must no longer be used.
    cell = grid.GetCell(1, 1);
    EXPECT_EQ(cell->Kind(), GridCellKind::Check);
    EXPECT_EQ(cell->text, u"7");
    EXPECT_EQ(cell->error, 1);
    EXPECT_EQ(cell->setting, 0xDEADBEEFu);
    EXPECT_EQ(cell->state, kCellReadOnly | kCellMarked);

    // A refused replacement leaves the cell with the caller.
    std::unique_ptr<GridCell> digits = std::make_unique<DigitCell>();
    // The pointer is passed by reference: column 9 does not exist, so ownership stays here. The
    // accepted call below takes the cell and leaves the pointer null.
    EXPECT_FALSE(grid.ReplaceCell(0, 9, digits));
    EXPECT_NE(digits, nullptr);
    EXPECT_TRUE(grid.ReplaceCell(2, 2, digits));
    EXPECT_EQ(digits, nullptr);
}

TEST_F(GridTest, WidthsAndTextExtentFollowTheFont) {
    Open();
    EXPECT_EQ(grid.GetColumnWidth(1), 60);
    EXPECT_FALSE(grid.SetColumnWidth(9, 10));
    // A width for a missing column and a negative width are both refused.
    EXPECT_FALSE(grid.SetColumnWidth(1, -1));
    const Size x = grid.GetTextExtent(0, 0, u"X");
    const Size xx = grid.GetTextExtent(0, 0, u"XXXX");
    EXPECT_GT(x.cx, 0);
    EXPECT_NEAR(xx.cx, 4 * x.cx, 2);  // kerning may take a pixel or two
    EXPECT_GT(grid.GetRowHeight(), x.cy);
    EXPECT_GT(GetSystemMetrics(SM_CYICON), 0);

    // WM_SETFONT: rows and extents follow the new font, measured as the layer measures it.
    const HFONT big = CreatePointFont(u"DejaVu Sans", 200, FW_NORMAL, 96);
    const int rowHeight = grid.GetRowHeight();
    grid.SendMessage(WM_SETFONT, big, 1);
    EXPECT_GT(grid.GetRowHeight(), rowHeight);
    EXPECT_EQ(grid.GetTextExtent(0, 0, u"X").cx, GetTextExtent(big, u"X").cx);
    // The grid goes back to its default font before the handle is deleted, so it does not keep a
    // handle to a font that is gone.
    grid.SendMessage(WM_SETFONT, 0, 0);
    DeleteFont(big);
}

TEST_F(GridTest, TheHeadingRowHoldsEveryLineOfItsHeadings) {
    Open();
    const int one = grid.GetHeadingHeight();
    // With one line in every heading, the heading row is no taller than a data row.
    EXPECT_EQ(one, grid.GetRowHeight());
    // Broken by a line feed, or wrapped at words in a column too narrow for it on one line.
    grid.SetItemText(0, 1, u"Target\n(P/Po)");
    EXPECT_GT(grid.GetHeadingHeight(), one);
    // The height is worked out from the current texts and shrinks again; it does not stay at the
    // tallest heading so far.
    grid.SetItemText(0, 1, u"Col 1");
    EXPECT_EQ(grid.GetHeadingHeight(), one);
    constexpr unsigned kWrappedHeading = DT_CENTER | DT_WORDBREAK | DT_EDITCONTROL;
    grid.SetItemFormat(0, 2, kWrappedHeading);
    grid.SetItemText(0, 2, u"Increment (P/Po)");
    EXPECT_GT(grid.GetHeadingHeight(), one);
    // Measured text plus 10 pixels gives the heading enough room on a single line, so the same
    // wrapping format now needs one line. This shows that a width change alone updates the height.
    grid.SetColumnWidth(2, grid.GetTextExtent(0, 2, u"Increment (P/Po)").cx + 10);
    EXPECT_EQ(grid.GetHeadingHeight(), one);
}

TEST_F(GridTest, TheFocusCellIsCorrectedAndTheTopLeftCellFollowsTheStartColumn) {
    Open();
    // A place that cannot hold the focus ends in {-1, -1}, no cell, and not in the nearest valid
    // one. Row 9 is past the end, since Open made five data rows below the heading.
    struct Case {
        CellId asked, expected;
    } cases[] = {
        {{2, 2}, {2, 2}},
        {{0, 2}, {-1, -1}},  // heading row
        {{2, 0}, {-1, -1}},  // row-number column
        {{9, 1}, {-1, -1}},
        {{-1, -1}, {-1, -1}},
    };
    for (const auto& c : cases) {
        grid.SetFocusCell(c.asked.row, c.asked.column);
        EXPECT_EQ(grid.GetFocusCell(), c.expected) << c.asked.row << "," << c.asked.column;
    }
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), (CellId{1, 1}));
    // The start column moves the first cell offered for the focus from column 1 to column 2, in
    // the same row.
    grid.SetFocusStartColumn(2);
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), (CellId{1, 2}));
    grid.DeleteNonFixedRows();
    // With just the heading row left there is no cell to offer, and an empty CellId says so.
    EXPECT_EQ(grid.GetTopLeftNonFixedCell(), (CellId{}));
    // Programmatic changes tell nobody.
    EXPECT_TRUE(dialog.notified.empty());
    EXPECT_TRUE(grid.notified.empty());
}

TEST_F(GridTest, ScrollingToTheBottomAndMakingACellVisibleShowIt) {
    // Sixty data rows are more than the control can show at once. The last has index 60 because
    // the heading is row 0.
    Open(60);
    grid.SetItemText(60, 1, u"last");
    test::ClickCell(Handle(), 60, 1);
    EXPECT_EQ(grid.GetFocusCell(), (CellId{}));  // not shown: not clickable
    grid.SendMessage(WM_VSCROLL, SB_BOTTOM);
    test::ClickCell(Handle(), 60, 1);
    EXPECT_EQ(grid.GetFocusCell(), (CellId{60, 1}));
    // After scrolling to the bottom the first data row is out of view, so this click changes
    // nothing until EnsureVisible brings it back.
    test::ClickCell(Handle(), 1, 1);
    EXPECT_EQ(grid.GetFocusCell(), (CellId{60, 1}));
    grid.EnsureVisible(1, 1);
    test::ClickCell(Handle(), 1, 1);
    EXPECT_EQ(grid.GetFocusCell(), (CellId{1, 1}));
}

TEST_F(GridTest, SelectionChangesReachTheGridFirstThenItsOwner) {
    Open();
    test::ClickCell(Handle(), 2, 3);
    ASSERT_EQ(grid.notified.size(), 1u);
    EXPECT_EQ(grid.notified[0].code, -101);
    EXPECT_EQ(grid.notified[0].id, kGridId);
    EXPECT_EQ(grid.notified[0].from, Handle());
    EXPECT_EQ(grid.notified[0].row, 2);
    EXPECT_EQ(grid.notified[0].column, 3);
    ASSERT_EQ(dialog.notified.size(), 1u);  // not taken by the grid: the owner gets it
    // From now on the grid answers the notification itself: its own count rises to 2 and the
    // dialog's stays at 1.
    grid.takeNotify = true;
    test::ClickCell(Handle(), 3, 3);
    EXPECT_EQ(grid.notified.size(), 2u);
    EXPECT_EQ(dialog.notified.size(), 1u);
    // Clicking a fixed cell or the focused one again changes nothing.
    test::ClickCell(Handle(), 0, 2);
    test::ClickCell(Handle(), 3, 0);
    test::ClickCell(Handle(), 3, 3);
    EXPECT_EQ(grid.notified.size(), 2u);
    EXPECT_EQ(grid.GetFocusCell(), (CellId{3, 3}));
}

TEST_F(GridTest, TypingF2AndDoubleClickOpenTheEditorAndKeysEndIt) {
    Open();
    // Every case starts with "old" in cell (2, 2). Typing on the focused cell replaces that text,
    // while F2 and a double click open the editor on it and append. Enter and Escape keep the
    // focus in place, Tab moves it right, and the up and down arrows move it one row.
    struct Case {
        const char* name;
        std::function<void()> open;
        std::u16string typed;
        unsigned endKey;
        std::u16string expected;
        CellId focusAfter;
    } cases[] = {
        {"typing replaces", [&] { test::ClickCell(Handle(), 2, 2); }, u"12", VK_RETURN, u"12", {2, 2}},
        {"F2 appends", [&] { test::ClickCell(Handle(), 2, 2); test::PressKey(VK_F1 + 1); }, u"3", VK_TAB, u"old3", {2, 3}},
        {"double click", [&] { test::ClickCell(Handle(), 2, 2, true); }, u"4", VK_DOWN, u"old4", {3, 2}},
        {"escape cancels", [&] { test::ClickCell(Handle(), 2, 2); }, u"55", VK_ESCAPE, u"old", {2, 2}},
        {"up ends", [&] { test::ClickCell(Handle(), 2, 2); }, u"6", VK_UP, u"6", {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the text and the logs that the previous case changed.
        grid.SetItemText(2, 2, u"old");
        grid.validated.clear();
        grid.ended.clear();
        c.open();
        test::TypeInGrid(Handle(), c.typed);
        EXPECT_EQ(grid.GetEditCell(), (CellId{2, 2}));
        EXPECT_FALSE(grid.changed.empty());
        test::PressKey(c.endKey);
        EXPECT_EQ(grid.GetEditCell(), (CellId{}));
        EXPECT_EQ(test::ReadCell(Handle(), 2, 2).text, c.expected);
        EXPECT_EQ(grid.GetFocusCell(), c.focusAfter);
        // The editor had the keyboard focus while open; closing it has to hand the focus back to
        // the grid.
        EXPECT_EQ(GetFocus(), Handle());
        if (c.endKey == VK_ESCAPE) {
            // Escape discards the text, so there is nothing to validate and the cell still reads
            // "old".
            EXPECT_TRUE(grid.validated.empty());
        } else {
            ASSERT_EQ(grid.validated.size(), 1u);
            EXPECT_EQ(grid.validated[0].text, c.expected);
            EXPECT_EQ(grid.validated[0].inCell, c.expected);  // the cell holds the text while validated
            EXPECT_EQ(grid.ended, (std::vector<CellId>{{2, 2}}));
        }
    }
}

TEST_F(GridTest, ARefusedTextStaysInItsCellAndTheFocusStays) {
    Open();
    test::ClickCell(Handle(), 2, 2);
    // The text 99 is the one that TestGrid::ValidateEdit refuses.
    test::TypeInGrid(Handle(), u"99");
    test::PressKey(VK_TAB);
    EXPECT_EQ(test::ReadCell(Handle(), 2, 2).text, u"99");
    // An accepted Tab would have gone on to (2, 3). The refusal holds the focus, though the editor
    // has closed and the text is left in the cell.
    EXPECT_EQ(grid.GetFocusCell(), (CellId{2, 2}));
    EXPECT_EQ(grid.EndEditing(), true);  // nothing open any more
}

TEST_F(GridTest, FocusLossAndCancelModeEndTheEditingThroughTheValidation) {
    Open();
    test::ClickCell(Handle(), 1, 1);
    test::TypeInGrid(Handle(), u"8");
    // Moving the focus away commits like Enter does. The focus must stay on the edit and not be
    // pulled back to the grid.
    test::Focus(test::Control(dialog, kEditId));
    EXPECT_EQ(grid.GetEditCell(), (CellId{}));
    EXPECT_EQ(grid.GetItemText(1, 1), u"8");
    EXPECT_EQ(grid.validated.size(), 1u);
    EXPECT_EQ(GetFocus(), test::Control(dialog, kEditId));

    test::ClickCell(Handle(), 1, 1);
    test::TypeInGrid(Handle(), u"9");
    // WM_CANCELMODE also commits, unlike Escape: the 9 typed over the 8 is kept and validated.
    grid.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(grid.GetEditCell(), (CellId{}));
    EXPECT_EQ(grid.GetItemText(1, 1), u"9");
    EXPECT_EQ(grid.validated.size(), 2u);
}

TEST_F(GridTest, TheCellFiltersTypedCharacters) {
    Open();
    std::unique_ptr<GridCell> digits = std::make_unique<DigitCell>();
    ASSERT_TRUE(grid.ReplaceCell(1, 1, digits));
    test::ClickCell(Handle(), 1, 1);
    test::TypeInGrid(Handle(), u"x");  // a refused first key opens nothing
    EXPECT_EQ(grid.GetEditCell(), (CellId{}));
    // The first key, 1, passes and opens the editor. Of the rest, a, the point and b are dropped,
    // which leaves 123.
    test::TypeInGrid(Handle(), u"1a2.b3");
    test::PressKey(VK_RETURN);
    EXPECT_EQ(grid.GetItemText(1, 1), u"123");
}

TEST_F(GridTest, NoEditorOnReadOnlyFixedOrCheckCellsOrAGridThatIsNotEditable) {
    Open();
    grid.SetItemState(1, 1, kCellReadOnly);
    ASSERT_TRUE(grid.SetCellKind(1, 2, GridCellKind::Check));
    struct Case {
        int row, column;
        bool editable;
    } cases[] = {{1, 1, true}, {0, 1, true}, {1, 0, true}, {1, 2, true}, {2, 2, false}};
    for (const auto& c : cases) {
        grid.SetEditable(c.editable);
        EXPECT_FALSE(grid.EditCell(c.row, c.column)) << c.row << "," << c.column;
        EXPECT_EQ(grid.GetEditCell(), (CellId{}));
    }
    grid.SetEditable(false);
    // The same refusal must hold when the user types, and the typed character must not end up in
    // the cell.
    test::ClickCell(Handle(), 2, 2);
    test::TypeInGrid(Handle(), u"5");
    EXPECT_EQ(grid.GetEditCell(), (CellId{}));
    EXPECT_EQ(grid.GetItemText(2, 2), u"");
}

TEST_F(GridTest, ComboCellsEditByTheirList) {
    Open();
    // Held as a GridCell because ReplaceCell takes a reference to a pointer of that type; hence
    // the cast to reach the options.
    std::unique_ptr<GridCell> cell = std::make_unique<GridComboCell>();
    static_cast<GridComboCell*>(cell.get())->options = {u"Nitrogen", u"Argon", u"Krypton"};
    cell->text = u"Argon";
    ASSERT_TRUE(grid.ReplaceCell(1, 1, cell));
    test::ClickCell(Handle(), 1, 1, true);
    ASSERT_EQ(grid.GetEditCell(), (CellId{1, 1}));
    // In a text cell this key would end the editing. Here it moves the choice from Argon to
    // Krypton and the editor stays open.
    test::PressKey(VK_DOWN);  // the arrows choose in the list
    EXPECT_EQ(grid.GetEditCell(), (CellId{1, 1}));
    // Tab commits the choice through the same validation as typed text, then moves on to the next
    // column.
    test::PressKey(VK_TAB);
    EXPECT_EQ(grid.GetItemText(1, 1), u"Krypton");
    EXPECT_EQ(grid.GetFocusCell(), (CellId{1, 2}));
    ASSERT_EQ(grid.validated.size(), 1u);
    EXPECT_EQ(grid.validated[0].text, u"Krypton");
    // Escape leaves the choice as it was.
    test::ClickCell(Handle(), 1, 1, true);
    // The list now stands on Argon, but Escape drops that choice.
    test::PressKey(VK_UP);
    test::PressKey(VK_ESCAPE);
    EXPECT_EQ(grid.GetItemText(1, 1), u"Krypton");
}

TEST_F(GridTest, CheckCellsToggleByClickAndSpaceUnlessReadOnly) {
    Open();
    ASSERT_TRUE(grid.SetCellKind(1, 2, GridCellKind::Check));
    test::ClickCell(Handle(), 1, 2);
    EXPECT_TRUE(test::ReadCell(Handle(), 1, 2).checked);
    // Space acts on the focused cell, which the click before it selected as well as toggled.
    test::PressKey(VK_SPACE);
    EXPECT_FALSE(test::ReadCell(Handle(), 1, 2).checked);
    grid.SetItemState(1, 2, kCellReadOnly);
    // The state is unchecked before the click, so a toggle that ignored read-only would show up as
    // checked.
    test::ClickCell(Handle(), 1, 2);
    EXPECT_FALSE(test::ReadCell(Handle(), 1, 2).checked);
}

TEST_F(GridTest, TabMovesBetweenCellsOnlyWhileTheGridTakesIt) {
    Open();
    // Column 3 is the last one, so Tab wraps to the first data column of the next row and skips
    // the row-number column.
    test::ClickCell(Handle(), 1, 3);
    test::PressKey(VK_TAB);
    EXPECT_EQ(grid.GetFocusCell(), (CellId{2, 1}));  // on into the next row
    test::PressKey(VK_TAB, true);
    EXPECT_EQ(grid.GetFocusCell(), (CellId{1, 3}));
    EXPECT_EQ(GetFocus(), Handle());
    // Tab now leaves the grid for the next control of the dialog. The focus cell is remembered
    // although the keyboard focus has gone.
    grid.SetHandleTabKey(false);
    test::PressKey(VK_TAB);
    EXPECT_EQ(GetFocus(), test::Control(dialog, kEditId));
    EXPECT_EQ(grid.GetFocusCell(), (CellId{1, 3}));
}

TEST_F(GridTest, PaintsCellColoursAndSavesAScreenshot) {
    Open();
    for (int r = 1; r <= 5; ++r) {
        grid.SetItemText(r, 0, std::u16string(u"    ") + char16_t(u'0' + r));
        grid.SetItemFormat(r, 0, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
        grid.SetItemText(r, 1, u"1.25");
    }
    grid.SetItemBkColour(2, 1, static_cast<long>(Rgb(255, 0, 0)));
    grid.SetItemText(0, 0, u"X");
    grid.SetItemFgColour(0, 0, static_cast<long>(Rgb(255, 0, 0)));
    grid.SetItemFormat(0, 0, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ASSERT_TRUE(grid.SetCellKind(3, 3, GridCellKind::Check));
    // The cast is valid because SetCellKind has just made this a check cell.
    static_cast<GridCheckCell*>(grid.GetCell(3, 3))->checked = true;
    // Lets the pending paint messages run, since the pixels below are read from the drawn window.
    test::ProcessPending();
    // The red cell, sampled right of its text inside the grid's frame.
    const int frame = 2;
    // With widths 30 and 60, x is 2 + 30 + 60 - 8 = 84, eight pixels short of the right edge of
    // column 1. The y value skips the heading and row 1 and goes 3 pixels into row 2; adding one
    // row height lands in the white row 3.
    const int x = frame + grid.GetColumnWidth(0) + grid.GetColumnWidth(1) - 8, y = frame + 2 * grid.GetRowHeight() + 3;
    EXPECT_EQ(test::GrabPixel(Handle(), x, y), Rgb(255, 0, 0));
    EXPECT_EQ(test::GrabPixel(Handle(), x, y + grid.GetRowHeight()), Rgb(255, 255, 255));

    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "Grid.png";
    ASSERT_TRUE(test::GrabPng(dialog.GetHandle(), path.string()));
    // A size limit tells a real picture from an empty or cut-off file without comparing its
    // content.
    EXPECT_GT(std::filesystem::file_size(path), 2000u);
}

} // namespace
