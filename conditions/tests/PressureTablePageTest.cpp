// The analysis pressure table page on real widgets: kind 6 with the conditions and 0 without,
// the statuses that make it read-only (8206 keeping 2 and 32 editable), the row buttons after
// the absolute mode is refreshed both ways (delete not on the last row); its screenshot.

#include "conditions/tests/PoAndTEditorsFixture.h"

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CPressureData.h"
#include "conditions/editors/CGasAdsPressTableEditor.h"
#include "conditions/editors/CPTable.h"
#include "editor/grid/CVHGridField.h"
#include "resources/ids/ConditionsEditors.h"

namespace {

// Document behind the tested page. It owns the conditions and hands the page a pointer to its own
// pressure table, so the page must not outlive it.
class PTableDocument : public TestObject {
public:
    PTableDocument(const CFileSpec& spec, bool withConditions)
        : TestObject(300, spec, VHI_NORMAL), conditions(this), withConditions(withConditions) {}
    int CreateEditors(CContainer* container) override {
        // The table is passed in both cases; only the conditions pointer is null for a document
        // without conditions, and that alone gives the relative kind.
        page = new CGasAdsPressTableEditor(res::IDD_PTABLE_PAGE, &conditions.m_pressureTable, container,
                                           withConditions ? &conditions : nullptr);
        return 1;
    }
    CGasAdsAnalysisCond conditions;
    bool withConditions;
    CGasAdsPressTableEditor* page = nullptr;
};

class PTablePageTest : public PoTEditorTest {
protected:
    // Rows go in before Show, so the page is built over a filled table: three rows get the
    // relative pressures 0.1, 0.2 and 0.3. The page pointer is set in CreateEditors. Each call
    // replaces the document in the fixture, and PTEnabled looks at the newest page only.
    CGasAdsPressTableEditor& OpenTable(bool withConditions, int rows = 3) {
        table = new PTableDocument(Spec(NewSample()), withConditions);
        for (int i = 0; i < rows; ++i) table->conditions.m_pressureTable.InsertRow(CPressureData(0.0, 0.1 * (i + 1)), static_cast<std::uint16_t>(i));
        Show(table);
        return *table->page;
    }
    bool PTEnabled(int id) const { return table->page->GetWindow()->GetDlgItem(id)->IsWindowEnabled(); }

    PTableDocument* table = nullptr;
};

TEST_F(PTablePageTest, KindAndReadOnlyStatuses) {
    EXPECT_EQ(OpenTable(true).GetTable()->GetKind(), PTableAnalysis);
    EXPECT_EQ(OpenTable(false).GetTable()->GetKind(), PTableRelative);
    struct Case {
        std::initializer_list<std::int32_t> features;
        EVHIResponse answer;
        std::uint16_t word;
        bool readOnly;
    };
    const Case cases[] = {
        {{}, VHI_HANDLED, 1, true},      {{}, VHI_HANDLED, 2, true},      {{}, VHI_HANDLED, 4, true},
        {{8206}, VHI_HANDLED, 2, false}, {{8206}, VHI_HANDLED, 32, false}, {{8206}, VHI_HANDLED, 1, true},
        {{}, VHI_NOT_CONCERNED, 0, false},
    };
    for (const Case& c : cases) {
        // Features, answer and word are set before the page opens, because each case needs a page
        // built under its own status.
        Features(c.features);
        holder.answer = c.answer;
        holder.word = c.word;
        CGasAdsPressTableEditor& page = OpenTable(true);
        EXPECT_EQ(page.GetTable()->IsReadOnly(), c.readOnly) << c.word;
        EXPECT_EQ(page.GetStatus(), c.answer == VHI_HANDLED ? c.word : CGasAdsPressTableEditor::kStatusUnanswered);
        // The restricted-mode operation of the page.
        page.SetRestricted(true);
        // Restriction leaves the table editable only with the feature and word 2 or 32. The
        // unanswered case, editable a moment ago, has no feature and so turns read-only here.
        EXPECT_EQ(page.GetTable()->IsReadOnly(), !(c.features.size() == 1 && (c.word == 2 || c.word == 32))) << c.word;
    }
}

TEST_F(PTablePageTest, RowButtonsAfterTheAbsoluteModeIsRefreshed) {
    holder.answer = VHI_HANDLED;
    holder.word = 0;
    CGasAdsPressTableEditor& page = OpenTable(true);
    CVHGridField* grid = page.GetTable()->GetGrid();
    ASSERT_NE(grid, nullptr);
    for (bool absolute : {true, false}) {
        // Row 1 of the three is not the last, so all four buttons, delete included, are expected
        // on in both modes.
        grid->SelectFocusCell(1, 1);
        page.RefreshAbsoluteMode(absolute);
        for (int id : {res::IDC_GRID_INSERT, res::IDC_GRID_APPEND, res::IDC_GRID_CLEAR, res::IDC_GRID_DELETE})
            EXPECT_TRUE(PTEnabled(id)) << absolute << " " << id;
        // With the focus in the last row a second refresh must switch delete off; the refresh
        // reads the focus at the time of the call.
        grid->SelectFocusCell(grid->GetRowCount() - 1, 1);
        page.RefreshAbsoluteMode(absolute);
        EXPECT_FALSE(PTEnabled(res::IDC_GRID_DELETE)) << absolute;
    }
    // Status 4 leaves the buttons alone (the page is read-only anyway).
    holder.word = 4;
    // A new page is opened because the changed word has to be there when the page is created.
    CGasAdsPressTableEditor& locked = OpenTable(true);
    locked.RefreshAbsoluteMode(true);
    EXPECT_FALSE(PTEnabled(res::IDC_GRID_APPEND));
}

// The table page with three rows, as "screenshots/PressureTablePage.png".
TEST_F(PTablePageTest, ScreenshotOfTheTablePage) {
    OpenTable(true, 5);
    Screenshot("PressureTablePage.png");
}

} // namespace
