/*
 * Tests sorting, selection and events of the list control field on a list view created by hand in
 * an empty dialog. The fixture opens the dialog, creates the control, attaches the field and then
 * adds columns and subscriptions, in that order, since each step needs the one before. Each row
 * carries its number as item data, which the compare function receives, so the order of the data
 * shows how the rows were sorted.
 */
#include "FieldTestSupport.h"

#include "editor/lists/CVHListCtrlField.h"
#include "foundation/CEventServer.h"
#include "platform/ui/ListView.h"

namespace {

constexpr int kListId = 1500;

class ListCtrlField : public ::testing::Test {
protected:
    void SetUp() override {
        ui::Application::Instance();
        ASSERT_TRUE(dialog_.Open());
        ASSERT_TRUE(list_.Create(ui::WindowKind::ListView, u"", ui::WS_CHILD | ui::WS_VISIBLE | ui::WS_BORDER, {5, 5, 300, 200},
                                 &dialog_, kListId));
        // The third argument carries the sort column and, in its sign, the direction. It is
        // recorded on each comparison, so an empty params_ means that no sort compared any rows.
        field_ = dialog_.AddTypedField(new CVHListCtrlField(kListId, false, [this](std::intptr_t a, std::intptr_t b, std::intptr_t p) {
            params_.push_back(p);
            const int order = static_cast<int>(a - b);
            return p < 0 ? -order : order;
        }));
        ASSERT_TRUE(field_->AttachEditor(&dialog_));
        field_->InsertColumnChars(0, u"Name", 10);
        field_->InsertColumnChars(1, u"Value", 5);
        field_->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, [this](zEvent*) { ++selections_; return 0; });
        field_->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, [this](zEvent*) { ++doubles_; return 0; });
    }
    void Row(int data) {
        const ui::HWND h = field_->GetHandle();
        // Inserting at the current count appends the row, so rows start in the order the test adds
        // them.
        const int row = ui::listview::InsertItem(h, ui::listview::GetItemCount(h), CStr::FromUtf8(std::to_string(data)).Str());
        ui::listview::SetItemData(h, row, data);
    }
    std::vector<std::intptr_t> Order() const {
        std::vector<std::intptr_t> order;
        for (int i = 0; i < field_->GetItemCount(); ++i) order.push_back(ui::listview::GetItemData(field_->GetHandle(), i));
        return order;
    }

    RecordingDialog dialog_{res::IDD_TEST_EMPTY};
    ui::Window list_;
    CVHListCtrlField* field_ = nullptr;
    std::vector<std::intptr_t> params_;
    int selections_ = 0;
    int doubles_ = 0;
};

TEST_F(ListCtrlField, ColumnClicksSortFromThreeRowsWithTheSignedColumn) {
    // The columns were declared 10 and 5 characters wide, hence the factor of two.
    EXPECT_EQ(ui::listview::GetColumnWidth(field_->GetHandle(), 0), 2 * ui::listview::GetColumnWidth(field_->GetHandle(), 1));
    field_->SetSortColumn(0);
    field_->SetSortAscending(true);
    Row(2);
    Row(1);
    ui::test::ClickListHeader(field_->GetHandle(), 1);
    EXPECT_TRUE(params_.empty());  // two rows: nothing sorted
    // A click that sorts nothing must not change the sort column either.
    EXPECT_EQ(field_->GetSortColumn(), 0);
    Row(3);
    ui::test::ClickListHeader(field_->GetHandle(), 1);  // another column: ascending
    ASSERT_FALSE(params_.empty());
    // Column 1 arrives as 2: counting from 1 leaves the sign usable for column 0 too, as zero has
    // none.
    EXPECT_EQ(params_.back(), 2);
    EXPECT_EQ(Order(), (std::vector<std::intptr_t>{1, 2, 3}));
    EXPECT_EQ(ui::listview::GetSortMark(field_->GetHandle(), 1), 1);
    EXPECT_EQ(ui::listview::GetSelectedColumn(field_->GetHandle()), 1);
    ui::test::ClickListHeader(field_->GetHandle(), 1);  // the same column: the other way
    // The negative value makes the compare function turn its result round, which gives 3, 2, 1.
    EXPECT_EQ(params_.back(), -2);
    EXPECT_EQ(Order(), (std::vector<std::intptr_t>{3, 2, 1}));
    EXPECT_FALSE(field_->IsSortAscending());
}

TEST_F(ListCtrlField, EventsOnlyWhileEnabledAndSingleSelection) {
    for (int i = 1; i <= 3; ++i) Row(i);
    ui::test::ClickListItem(field_->GetHandle(), 1);
    EXPECT_EQ(selections_, 1);
    ui::test::ClickListItem(field_->GetHandle(), 2, false, true);  // Ctrl: still one row
    EXPECT_EQ(field_->GetSelectedItems(), (std::vector<int>{2}));
    ui::test::ClickListItem(field_->GetHandle(), 2, true);
    EXPECT_EQ(doubles_, 1);
    field_->Enable(false);
    EXPECT_TRUE(field_->IsWindowEnabled());  // the window stays enabled
    ui::test::ClickListItem(field_->GetHandle(), 0);
    ui::test::ClickListItem(field_->GetHandle(), 0, true);
    EXPECT_EQ(selections_, 2);  // the user's selection of row 2 counted; nothing after Enable(false)
    EXPECT_EQ(doubles_, 1);
    // The first call clears the selected row and returns 0; the second finds nothing selected and
    // returns -1.
    EXPECT_EQ(field_->ClearSelection(-1), 0);
    EXPECT_EQ(field_->ClearSelection(-1), -1);
}

} // namespace
