// The saturation-pressure table page in a document window: titled after the table's owner, its
// grid on the owner's table with the three row buttons (no clear button).

#include "editor/tests/ContainerTestSupport.h"

#include "adsorptive/CPsatVsTDC.h"
#include "adsorptive/editors/CPSatVTTable.h"
#include "adsorptive/editors/PSatTableEditor.h"
#include "editor/fields/CVHButtonField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"

namespace {

// A document that stands in for a gas: it owns the table and gives the page a pointer to it, so
// edits on the page change this object directly. The page pointer stays null until the container
// asks for the editors.
class PsatOwner : public TestObject {
public:
    using TestObject::TestObject;
    int CreateEditors(CContainer* container) override {
        page = new PSatTableEditor(&table, container, u"Nitrogen", CFileSpec());
        return 1;
    }
    CPsatVsTDC table;
    PSatTableEditor* page = nullptr;
};

// Holds the unit choices and the locale for the length of one test, so number formats and units do
// not depend on the machine or on other tests.
class PsatPageTest : public ContainerWindowTest {
protected:
    ScopedUnitChoices units_;
    LocaleScope locale_{"C"};
};

TEST_F(PsatPageTest, ThePageIsTitledAfterItsOwnerAndEditsTheOwnersTable) {
    const auto p = MakeDocument("owner", {{300, "stored"}});
    auto* doc = new PsatOwner(300, Spec(p), VHI_EXCLUSIVE);
    doc->Reload();
    doc->LoadFromFile(doc->GetSubsetFile());
    container = std::make_unique<CContainer>(doc, true);
    ASSERT_TRUE(container->CreateChildFrame({20, 20, 520, 420}));
    ui::test::ProcessPending();
    ASSERT_NE(doc->page, nullptr);
    PSatTableEditor& page = *doc->page;
    EXPECT_EQ(page.GetTitle(), CStr(u"Saturation Pressure Table - Nitrogen"));
    CPSatVTTable& table = *page.GetTable();
    // The ten rows are the default points of a newly made table.
    EXPECT_EQ(table.GetDataRowCount(), 10);
    EXPECT_NE(table.GetAppendButton(), nullptr);
    EXPECT_NE(table.GetInsertButton(), nullptr);
    EXPECT_NE(table.GetDeleteButton(), nullptr);
    EXPECT_EQ(table.GetDeleteAllButton(), nullptr);
    // The deletion must reach the owner's table and not just the grid, hence the count on doc.
    EXPECT_TRUE(table.DeleteRow(0));
    EXPECT_EQ(doc->table.GetCount(), 9u);
}

} // namespace
