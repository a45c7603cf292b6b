// Taking degas conditions over from a "*.DEG" file: through the header combo of the conditions
// page (Cancel undoes it; a file without conditions changes nothing) and through the sample
// editor's degas combo. The files are listed by their descriptions from their real attributes.

#include "editor/tests/FileComboWindowTestSupport.h"

#include "datafiles/DataObjectRegistry.h"
#include "degas/CDegasCond.h"
#include "degas/editors/CDegasCondEditor.h"
#include "degas/editors/CNoviceDegasCondEditor.h"
#include "editor/lists/CFileSelectComboField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/DegasEditors.h"
#include "resources/ids/Foundation.h"

#include <algorithm>

namespace {

class DegasFileTakeOverTest : public FileComboWindowTest {
protected:
    void SetUp() override {
        FileComboWindowTest::SetUp();
        RegisterDegasCondDocument();
        GetUnitSelectionAbsTemp()->SelectByLabel(CStr(res::IDS_UNIT_CELSIUS));
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
    }
    // A "*.DEG" file of the degas folder described `description`, with the given hold pressure.
    void WriteDeg(const std::string& name, const char16_t* description, double hold) {
        auto doc = NewDegasCond(CFileSpec(CStr::FromUtf8(Path("ini/param/" + name))), VHI_EXCLUSIVE);
        ASSERT_TRUE(doc->IsOpen());
        doc->SetComment(description);
        doc->m_holdPress.Set(hold);
        ASSERT_EQ(doc->SaveAs(CFileSpec()), 1);
    }

    ScopedUnitChoices units_;
    ScopedDataObjectRegistry types_;
};

TEST_F(DegasFileTakeOverTest, TheHeaderComboTakesAFileOverAndCancelUndoesIt) {
    WriteDeg("clay.DEG", u"Clay, 2 h", 250);
    {
        // A container file without conditions is listed but gives nothing.
        CSubsetFile f(CFileSpec(CStr::FromUtf8(Path("ini/param/empty.DEG"))),
                      SFileKey{0, CFileSpec(CStr::FromUtf8(Path("ini/param/empty.DEG")))}, 2);
        TestObject other(300, CFileSpec(), 0);
        other.body = "x";
        ASSERT_TRUE(f.WriteSubset(other));
        f.SetAttribute(0, u"Dravelin");
        f.SetAttribute(4, u"No conditions");
        ASSERT_TRUE(f.WriteAttributes());
    }
    auto* doc = CreateDataObject(725, CFileSpec(CStr::FromUtf8(Path("ini/data/page.DEG"))), VHI_EXCLUSIVE, false);
    auto* cond = dynamic_cast<CDegasCond*>(doc);
    ASSERT_NE(cond, nullptr);
    cond->m_holdPress.Set(150);
    container = std::make_unique<CContainer>(doc, true);
    ASSERT_TRUE(container->CreateChildFrame({0, 0, 700, 520}));
    ui::test::ProcessPending();
    auto* editor = dynamic_cast<CDegasCondEditor*>(container->GetEditors().at(0));
    ASSERT_NE(editor, nullptr);

    ChooseLine(*editor->GetFileCombo(), u"No conditions");
    EXPECT_DOUBLE_EQ(cond->m_holdPress.Get(), 150);
    EXPECT_TRUE(Reported(u"empty.DEG"));

    ChooseLine(*editor->GetFileCombo(), u"Clay, 2 h");
    EXPECT_DOUBLE_EQ(cond->m_holdPress.Get(), 250);
    EXPECT_EQ(cond->GetComment(), u"Clay, 2 h");
    EXPECT_EQ(editor->GetDlgItem(res::IDC_DEGAS_HOLD)->GetWindowText(), u"250");
    editor->RestoreTrackedData();  // Cancel
    EXPECT_DOUBLE_EQ(cond->m_holdPress.Get(), 150);
}

TEST_F(DegasFileTakeOverTest, TheSampleEditorsComboReadsTheChosenFile) {
    WriteDeg("quartz.DEG", u"Quartz", 420);
    const CFileSpec sampleFile(CStr::FromUtf8(Path("ini/data/s.SMP")));
    TestObject sample(300, sampleFile, VHI_EXCLUSIVE);
    CDegasCond section(&sample, 725);
    sample.Reload();
    ASSERT_TRUE(section.IsOpen());
    CNoviceDegasCondEditor* novice = nullptr;
    RecordingDialog dialog(res::IDD_TEST_DEGAS_NOVICE, [&](RecordingDialog& d) {
        novice = AddNoviceDegasCondEditor(&d, &section, res::IDC_SAMPLE_DEGAS_COMBO, 0);
    });
    ASSERT_TRUE(dialog.Open());
    ASSERT_NE(novice, nullptr);
    ChooseLine(*novice->GetCombo(), u"Quartz");
    EXPECT_DOUBLE_EQ(section.m_holdPress.Get(), 420);
}

} // namespace
