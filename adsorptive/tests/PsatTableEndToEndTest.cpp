// The saturation-pressure table of a real adsorptive document ("*.ADP") edited through its grid,
// saved and read back.

#include "editor/tests/FieldTestSupport.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/editors/CPSatVTTable.h"
#include "adsorptive/tests/AdsorptiveFixture.h"
#include "editor/grid/CVHGridField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "resources/ids/AdsorptiveEditors.h"

namespace {

// Typed numbers depend on the pressure unit and the locale, so both are fixed here; the scoped
// members limit the change to one test.
class PsatDocumentTest : public AdsorptiveFixture {
protected:
    void SetUp() override {
        // The base fixture is set up before the user interface and the unit are touched.
        AdsorptiveFixture::SetUp();
        ui::Application::Instance();
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    }
    ScopedUnitChoices units_;
    LocaleScope locale_{"C"};
};

TEST_F(PsatDocumentTest, AnEditedTableIsSavedWithItsDocumentAndReadBack) {
    // The type is registered before the object is created by its number 320; the cast below
    // confirms which class that number gives.
    RegisterGasAdsAdsorptiveData();
    const auto path = Data() / "nitrogen.ADP";
    {
        // The inner block ends the document's life before the file is opened exclusively a second
        // time.
        std::unique_ptr<CCoordSubset> made(CreateDataObject(320, Spec(path), VHI_EXCLUSIVE, false));
        auto* doc = dynamic_cast<CGasAdsAdsorptiveData*>(made.get());
        ASSERT_NE(doc, nullptr);
        CPsatVsTDC& points = doc->GetPsatVsT();
        ASSERT_EQ(points.GetCount(), 10u);  // the defaults
        CPSatVTTable* table = nullptr;
        RecordingDialog page(res::IDD_PSAT_TABLE, [&](RecordingDialog& d) {
            // The table edits the document's points through a pointer. The 0 stands in the place
            // of a button this page does not bind.
            table = new CPSatVTTable(&d, res::IDC_PSAT_GRID, &points);
            table->BindRowButtons(res::IDC_PSAT_INSERT, res::IDC_PSAT_DELETE, 0, res::IDC_PSAT_APPEND);
        });
        ASSERT_TRUE(page.Open());
        const ui::HWND grid = page.Item(res::IDC_PSAT_GRID);
        // Row 1 (634.512 mmHg) becomes 640, row 10 is deleted.
        ui::test::ClickCell(grid, 2, 1);
        ui::test::TypeInGrid(grid, u"640");
        // Return ends the cell edit before another cell is clicked.
        ui::test::PressKey(ui::VK_RETURN);
        ui::test::ClickCell(grid, 10, 1);
        ui::test::Click(page.Item(res::IDC_PSAT_DELETE));
        ui::test::ProcessPending();
        ASSERT_EQ(points.GetCount(), 9u);
        EXPECT_FALSE(table->GetGrid()->HasCellErrors());
        EXPECT_EQ(doc->SaveAs(CFileSpec()), 1);
    }
    CGasAdsAdsorptiveData reread(Spec(path), VHI_EXCLUSIVE, 320, u"N2");
    CPsatVsTDC& back = reread.GetPsatVsT();
    ASSERT_EQ(back.GetCount(), 9u);
    EXPECT_DOUBLE_EQ(back.GetPressure(1), 640.0);
    EXPECT_DOUBLE_EQ(back.GetTemperature(1), 75.85);
    // With point 9 deleted, point 8 is the last one and keeps its pressure.
    EXPECT_DOUBLE_EQ(back.GetPressure(8), 853.268);
}

} // namespace
