/*
 * Drives two reorderable lists in one test dialog with simulated key presses and checks their
 * lines, selection, colours and drawing. Each StepList is a window of its own under the
 * message-only parent, while its lines show in a list box of the dialog. A Ctrl+arrow press in the
 * box leads to OnMoveEntry, which swaps two steps, refills the box and selects the moved step
 * again. The fixture opens the dialog first, so both lists are filled when a test body starts. Key
 * tests focus the box, press, and run ProcessPending before they look at the outcome.
 */
#include "FieldTestSupport.h"

#include "editor/lists/CVHFancyListCtrl.h"
#include "foundation/CEventServer.h"
#include "platform/ui/DC.h"
#include "platform/ui/OwnerDraw.h"

#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

constexpr int kMulti = 1320, kSingle = 1321;
// Colours keep red in the lowest byte, so 0x0000FF is red and 0x00FF00 is green. The drawing test
// splits its pixels the same way.
constexpr std::uint32_t kRed = 0x0000FF;

// A list of steps the user reorders with Ctrl+Up and Ctrl+Down; the first step is red.
class StepList : public CVHFancyListCtrl {
public:
    StepList(CVHFieldContainerBase* parent, int id, std::vector<std::u16string> steps)
        : CVHFancyListCtrl(parent, id), steps_(std::move(steps)) {
        // Safe to call from the body because the initialiser list has already moved the steps in;
        // Fill reads steps_, not the parameter.
        Fill();
    }
    void Fill() {
        ResetContent();
        for (int i = 0; i < static_cast<int>(steps_.size()); ++i)
            InsertItem(i, CStr(steps_[static_cast<std::size_t>(i)]), i, false, i == 0 ? kRed : 0);
    }
    std::vector<std::u16string> steps_;
    // Key and line of each OnMoveEntry call, noted before the range check, so calls that change
    // nothing count too.
    std::vector<std::pair<unsigned, int>> moves;

protected:
    ui::LResult OnMoveEntry(unsigned key, int index) override {
        moves.push_back({key, index});
        const int to = key == ui::VK_UP ? index - 1 : index + 1;
        if (to < 0 || to >= static_cast<int>(steps_.size())) return 0;
        std::swap(steps_[static_cast<std::size_t>(index)], steps_[static_cast<std::size_t>(to)]);
        Fill();
        // Has to follow Fill, which removes the lines and inserts them anew. Selecting the new
        // place lets a repeated key press carry the same step further.
        GetListField()->SetCurSel(to, true);
        return 0;
    }
};

// Returns the number behind the prefix, such as 12 for CVHFancyListCtrl12, or -1 for another class
// name. The digits are copied into a narrow string because std::stoi takes no char16_t text;
// without digits it throws.
int NumberOf(const std::u16string& className) {
    const std::u16string prefix = u"CVHFancyListCtrl";
    if (className.rfind(prefix, 0) != 0) return -1;
    return std::stoi(std::string(className.begin() + static_cast<std::ptrdiff_t>(prefix.size()), className.end()));
}

class FancyList : public FieldTest {
protected:
    void SetUp() override {
        FieldTest::SetUp();
        ASSERT_TRUE(dialog_.Open());
    }
    // Asks the list field and not steps_, so the tests compare what the control holds.
    std::vector<std::u16string> Lines(StepList& list) {
        std::vector<std::u16string> lines;
        CVHFancyListField& field = *list.GetListField();
        for (int i = 0; i < static_cast<int>(field.SendMessage(ui::LB_GETCOUNT)); ++i)
            lines.push_back(field.GetItemText(i).Str());
        return lines;
    }

    // Declared ahead of dialog_: members are initialised in order, so these nulls cannot overwrite
    // what its callback stores.
    StepList* multi_ = nullptr;
    StepList* single_ = nullptr;
    RecordingDialog dialog_{res::IDD_TEST_FANCY_LISTS, [this](RecordingDialog& d) {
                                multi_ = new StepList(&d, kMulti, {u"Degas", u"Weigh", u"Backfill"});
                                single_ = new StepList(&d, kSingle, {u"Heat", u"Hold", u"Cool"});
                            }};
};

} // namespace

TEST_F(FancyList, EachControlHasItsOwnClassNameAndCtrlDownReachesOnlyItsOwner) {
    const int first = NumberOf(multi_->GetClassName());
    ASSERT_GT(first, 0);
    // The callback creates multi_ first and single_ right after it, so their numbers follow each
    // other.
    EXPECT_EQ(NumberOf(single_->GetClassName()), first + 1);
    // The name is unique to one control, so a search by class name must find exactly that window.
    EXPECT_EQ(ui::FindWindowEx(ui::HWND_MESSAGE, 0, multi_->GetClassName()), multi_->GetHandle());
    EXPECT_EQ(ui::FindWindowEx(ui::HWND_MESSAGE, 0, single_->GetClassName()), single_->GetHandle());
    EXPECT_FALSE(single_->IsWindowVisible());

    ui::test::Focus(dialog_.Item(kSingle));
    single_->GetListField()->SetCurSel(0, true);
    ui::test::PressKey(ui::VK_DOWN, ui::test::kCtrl);
    ui::test::ProcessPending();
    EXPECT_TRUE(multi_->moves.empty());
    // The recorded index is the line before the move; the selection checked below is the one after
    // it.
    EXPECT_EQ(single_->moves, (std::vector<std::pair<unsigned, int>>{{ui::VK_DOWN, 0}}));
    EXPECT_EQ(Lines(*single_), (std::vector<std::u16string>{u"Hold", u"Heat", u"Cool"}));
    EXPECT_EQ(single_->GetListField()->GetCurSel(), 1);
    EXPECT_EQ(Lines(*multi_), (std::vector<std::u16string>{u"Degas", u"Weigh", u"Backfill"}));

    // Without its window nobody is asked: the key is swallowed.
    single_->DestroyWindow();
    // The box and its field outlive the control's window and still take a selection. The key must
    // then change neither the order nor the selected line.
    single_->GetListField()->SetCurSel(0, true);
    ui::test::PressKey(ui::VK_DOWN, ui::test::kCtrl);
    ui::test::ProcessPending();
    EXPECT_EQ(single_->moves.size(), 1u);
    EXPECT_EQ(Lines(*single_), (std::vector<std::u16string>{u"Hold", u"Heat", u"Cool"}));
    EXPECT_EQ(single_->GetListField()->GetCurSel(), 0);
}

TEST_F(FancyList, KeysAtTheEndsPostNothingAndPlainArrowsOnlyMoveTheSelection) {
    struct Case {
        const char* name;
        int selected;
        unsigned key;
        unsigned modifiers;
        int selectedAfter;
    };
    const Case cases[] = {
        {"Ctrl+Up on the first line", 0, ui::VK_UP, ui::test::kCtrl, 0},
        {"Ctrl+Down on the last line", 2, ui::VK_DOWN, ui::test::kCtrl, 2},
        {"Down", 0, ui::VK_DOWN, 0, 1},
        {"Up", 2, ui::VK_UP, 0, 1},
        {"another key is swallowed", 1, ui::VK_RIGHT, 0, 1},
    };
    ui::test::Focus(dialog_.Item(kSingle));
    for (const Case& c : cases) {
        // Sets the start line anew for each case, so no case depends on where the one before it
        // ended.
        single_->GetListField()->SetCurSel(c.selected, true);
        ui::test::PressKey(c.key, c.modifiers);
        ui::test::ProcessPending();
        EXPECT_TRUE(single_->moves.empty()) << c.name;
        EXPECT_EQ(single_->GetListField()->GetCurSel(), c.selectedAfter) << c.name;
        // The caret has to stay with the selection, or the next arrow key would start from another
        // line.
        EXPECT_EQ(ui::SendMessage(dialog_.Item(kSingle), ui::LB_GETCARETINDEX), c.selectedAfter) << c.name;
        EXPECT_EQ(Lines(*single_), (std::vector<std::u16string>{u"Heat", u"Hold", u"Cool"})) << c.name;
    }
}

TEST_F(FancyList, LinesDrawInTheirColourAndSelectedLinesWhiteOnTheHighlight) {
    // Has the field draw one line into a private bitmap through the reflected WM_DRAWITEM. Returns
    // the background colour and whether red, white and black strokes were found.
    const auto draw = [&](StepList& list, int line, bool selected) {
        ui::Bitmap bitmap(120, 16);
        ui::DC dc(bitmap);
        ui::DrawItem item;
        item.itemId = line;
        item.itemState = selected ? ui::ODS_SELECTED : 0;
        item.dc = &dc;
        item.rcItem = {0, 0, 120, 16};
        list.GetListField()->RouteMessage(ui::WM_REFLECT_BASE + ui::WM_DRAWITEM, 0, reinterpret_cast<ui::LParam>(&item));
        bool red = false, white = false, black = false;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 120; ++x) {
                // Text is smoothed: its colour shows nearly pure in the strokes' middles.
                const unsigned long p = bitmap.GetPixel(x, y);
                const unsigned long r = p & 0xFF, g = (p >> 8) & 0xFF, b = (p >> 16) & 0xFF;
                red = red || (r > 180 && g < 70 && b < 70);
                // Counted for selected lines alone, because an ordinary window background may
                // itself be white.
                white = white || (selected && r > 230 && g > 230 && b > 230);
                black = black || (r < 70 && g < 70 && b < 70);
            }
        // The bottom right pixel lies clear of these short texts, so it shows the background.
        return std::tuple{bitmap.GetPixel(119, 15), red, white, black};
    };
    const unsigned long window = ui::GetSysColor(ui::COLOR_WINDOW), highlight = ui::GetSysColor(ui::COLOR_HIGHLIGHT);
    // With equal colours the background checks below could not tell a selected line from a plain
    // one.
    ASSERT_NE(window, highlight);
    EXPECT_EQ(draw(*single_, 0, false), std::tuple(window, true, false, false));
    EXPECT_EQ(draw(*single_, 0, true), std::tuple(highlight, false, true, false));
    EXPECT_EQ(draw(*single_, 1, false), std::tuple(window, false, false, true));
    // A line past the colours draws black.
    single_->GetListField()->GetColors().resize(1);
    EXPECT_EQ(draw(*single_, 2, false), std::tuple(window, false, false, true));

    // The list box itself has its lines drawn by the field.
    single_->GetListField()->SetCurSel(1, true);
    ui::test::ProcessPending();
    const ui::HWND box = dialog_.Item(kSingle);
    const ui::Rect client = ui::FromHandle(box)->GetClientRect();
    const int x = client.right - 12;
    EXPECT_EQ(ui::test::GrabPixel(box, x, 4), window);
    bool highlighted = false;
    for (int y = 4; y < client.bottom && !highlighted; ++y) highlighted = ui::test::GrabPixel(box, x, y) == highlight;
    EXPECT_TRUE(highlighted);
}

TEST_F(FancyList, InsertAndDeleteKeepTheColoursBesideTheirLinesAndResetEmptiesThem) {
    // A reference to the field's own vector, so each check below sees the current colours.
    auto& colours = single_->GetListField()->GetColors();
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{kRed, 0, 0}));
    single_->InsertItem(1, CStr(u"Purge"), 9, false, 0x00FF00);
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{kRed, 0x00FF00, 0, 0}));
    // The result is the number of lines left: four before, three after. An index past the end
    // gives -1 and leaves the lines alone.
    EXPECT_EQ(single_->DeleteItem(0), 3);
    EXPECT_EQ(colours, (std::vector<std::uint32_t>{0x00FF00, 0, 0}));
    EXPECT_EQ(Lines(*single_), (std::vector<std::u16string>{u"Purge", u"Hold", u"Cool"}));
    EXPECT_EQ(single_->DeleteItem(7), -1);
    single_->ResetContent();
    EXPECT_TRUE(colours.empty());
    EXPECT_EQ(ui::SendMessage(dialog_.Item(kSingle), ui::LB_GETCOUNT), 0);
}

TEST_F(FancyList, DownInAMultipleSelectionListDeselectsLineByLineThenSelectsTheNextLine) {
    CVHFancyListField& field = *multi_->GetListField();
    field.SetCurSel(0, true);
    // Subscribed after SetCurSel, so selecting the start line is not among the recorded events.
    std::vector<std::uint32_t> events;
    field.GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, [&](zEvent* e) {
        events.push_back(e->value);
        return 0;
    });
    ui::test::Focus(dialog_.Item(kMulti));
    ui::test::PressKey(ui::VK_DOWN);
    ui::test::ProcessPending();
    EXPECT_EQ(events, (std::vector<std::uint32_t>{0, 1, 2, 1}));
    EXPECT_EQ(field.GetSelectedIndices(), std::vector<int>{1});
    EXPECT_TRUE(multi_->moves.empty());
}
