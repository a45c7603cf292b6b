// The degas conditions page on real widgets: the template and fields of each layout, the
// vacuum level, the backfill rule, the file-state lock, and taking values over from a file,
// from a unit's port and through the sample editor's combo.

#include "editor/tests/ContainerTestSupport.h"

#include "datafiles/CVHIHub.h"
#include "datafiles/DataObjectRegistry.h"
#include "degas/CDegasCond.h"
#include "degas/editors/CDegasCondEditor.h"
#include "degas/editors/CDegasTableEditor.h"
#include "degas/editors/DegasUnitLookup.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/grid/CVHGridField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "editor/tests/FieldTestSupport.h"
#include "foundation/CUnitSelection.h"
#include "foundation/UnitCatalogue.h"
#include "foundation/tests/LocaleScope.h"
#include "platform/sys/ProgramFolder.h"
#include "resources/ids/DegasEditors.h"
#include "resources/ids/Foundation.h"

#include <filesystem>
#include <functional>

namespace {

// Unit 0 runs; its controller keeps conditions for port 3 only.
class FakeDegasUnits : public CDegasUnitLookup {
public:
    std::vector<int> GetUnitsWithSystem() const override { return {0}; }
    std::shared_ptr<CDegasCond> GetPortConditions(int unit, int port) const override {
        // Ports count from zero here and from one on the page, so port 2 is the one the combo
        // lists as entry 3. Every other pair gives null, which stands for a controller that keeps
        // nothing.
        return unit == 0 && port == 2 ? port3 : nullptr;
    }
    std::shared_ptr<CDegasCond> port3;
};

// Another holder of a document's file that answers the hub's state question, as a sample does.
class DegasStateHolder : public CBaseVHI {
public:
    DegasStateHolder(const CFileSpec& file, std::uint16_t state) : m_state(state) {
        // The hub can ask only holders attached to the file, so this has to happen before the page
        // opens.
        if (CVHIHub* hub = CVHIHub::GetInstance()) hub->AttachFile(this, 0, file, VHI_NORMAL);
    }
    EVHIResponse QueryFileStatus(const SFileKey&, std::uint16_t& state) override {
        // The key is ignored: the holder gives the same state whichever file is asked about.
        state = m_state;
        return VHI_HANDLED;
    }

private:
    std::uint16_t m_state;
};

// Opens real document windows one at a time. Open replaces the container and refreshes cond_ and
// editor_, so a reference kept from one Open must not be used after the next. Tests choose their
// features first, because a document takes its kind and template from them when it is made.
class DegasEditorTest : public ContainerWindowTest {
protected:
    void SetUp() override {
        ContainerWindowTest::SetUp();
        // Shown texts depend on the chosen units: a hold pressure of 321 reads "321" on the page
        // because pressures are shown in mmHg.
        GetUnitSelectionAbsTemp()->SelectByLabel(CStr(res::IDS_UNIT_CELSIUS));
        GetUnitSelectionGasPressure()->SelectByLabel(u"mmHg");
        RegisterDegasCondDocument();
        UseFeatures({3072});
    }
    void TearDown() override {
        // The window and its document have to go before the base fixture takes down what they run
        // on.
        container.reset();
        ContainerWindowTest::TearDown();
    }
    // New documents (made by this program, "Dravelin") have exactly these features.
    void UseFeatures(std::initializer_list<std::int32_t> on) {
        SelectFeatureSet(u"Dravelin");
        auto set = GetCurrentSubsetOptions();
        // A fatal assertion leaves only this helper; the calling test goes on.
        ASSERT_NE(set, nullptr);
        // Zeroing all four first removes what an earlier call switched on: a call with {3072}
        // after one with {3072, 3074} leaves 3074 at 0.
        for (std::int32_t id : {3072, 3073, 3074, 3076}) set->options[id] = 0;
        for (std::int32_t id : on) set->options[id] = 1;
    }
    // A new "*.DEG" document set up by `prepare`, opened in its document window as the main
    // frame's open command does.
    CDegasCondEditor& Open(int rows = 1, const std::function<void(CDegasCond&)>& prepare = {}) {
        // The old window closes and its queued events run before the next document exists, so the
        // two never overlap.
        container.reset();
        ui::test::ProcessPending();
        // Taken before the counter moves on, so this is the same path a test gets from
        // NextDocument just before it calls Open; the first is doc1.DEG.
        const auto p = NextDocument();
        ++documents_;
        auto* doc = CreateDataObject(725, Spec(p), VHI_EXCLUSIVE, false);
        cond_ = dynamic_cast<CDegasCond*>(doc);
        // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value.
        EXPECT_NE(cond_, nullptr);
        // A new document already has one row, so the loop adds rows - 1: Open(3) inserts at 1 and
        // 2.
        for (int r = 1; r < rows; ++r) cond_->GetTable().InsertRow(CDegasTableEntry(), static_cast<std::uint16_t>(r));
        // Runs before the window is built, so the controls start out with the prepared values.
        if (prepare) prepare(*cond_);
        container = std::make_unique<CContainer>(doc, true);
        EXPECT_TRUE(container->CreateChildFrame({0, 0, 700, 520}));
        ui::test::ProcessPending();
        editor_ = dynamic_cast<CDegasCondEditor*>(container->GetEditors().at(0));
        EXPECT_NE(editor_, nullptr);
        return *editor_;
    }
    std::filesystem::path NextDocument() const { return dir / ("doc" + std::to_string(documents_ + 1) + ".DEG"); }
    ui::HWND Item(int id) const { return editor_->GetDlgItemHandle(id); }
    // A control that the current template lacks counts as disabled.
    bool Enabled(int id) const { return editor_->GetDlgItem(id) && editor_->GetDlgItem(id)->IsWindowEnabled(); }

    // As members, these three scopes begin before SetUp changes units and types and end after
    // TearDown.
    ScopedUnitChoices units_;
    LocaleScope locale_{"C"};
    ScopedDataObjectRegistry types_;
    int documents_ = 0;
    CDegasCond* cond_ = nullptr;
    CDegasCondEditor* editor_ = nullptr;
};

// Runs without the fixture, whose UseFeatures would overwrite the very options checked here.
TEST(DegasCondDocument, TheProgramsOwnDocumentsHaveTheSummaryLayout) {
    ScopedSubsetOptionsRegistry registry;
    ScopedDataObjectRegistry types;
    RegisterAllSubsetOptions();
    RegisterDegasCondDocument();
    SelectFeatureSet(u"Dravelin");
    const auto set = GetCurrentSubsetOptions();
    ASSERT_NE(set, nullptr);
    EXPECT_TRUE(set->IsEnabled(3072));
    for (std::int32_t id : {3073, 3074, 3076}) EXPECT_FALSE(set->IsEnabled(id)) << id;
    EXPECT_EQ(DataObjectTypes().count(725), 1u);
}

TEST_F(DegasEditorTest, EachLayoutHasItsTemplateAndFields) {
    struct Case {
        std::initializer_list<std::int32_t> features;
        unsigned templateId;
        std::uint16_t kind;
        bool grid, evacuation, soak, takeOver, backfillType;
    };
    // Without 3072 the template is 5051 whether or not 3073 is on. With 3072, adding 3073 gives
    // 5052, adding 3076 gives 5053 and neither gives 5050. The take-over combos come with kind 4.
    const Case cases[] = {
        {{}, 5051, 0, false, false, false, false, false},
        {{3073}, 5051, 1, false, true, true, false, false},
        {{3072, 3073}, 5052, 2, true, true, false, false, true},
        {{3072}, 5050, 4, true, true, false, true, true},
        {{3072, 3076}, 5053, 4, true, false, false, true, false},
    };
    for (const Case& c : cases) {
        UseFeatures(c.features);
        CDegasCondEditor& e = Open();
        const std::string what = std::to_string(c.templateId) + " kind " + std::to_string(c.kind);
        EXPECT_EQ(cond_->GetEditorTemplateId(), c.templateId) << what;
        EXPECT_EQ(cond_->GetRampRateKind(), c.kind) << what;
        EXPECT_NE(e.FindFieldById(res::IDC_DEGAS_FILE_COMBO), nullptr) << what;
        EXPECT_EQ(e.GetTableEditor() != nullptr, c.grid) << what;
        EXPECT_EQ(e.FindFieldById(res::IDC_DEGAS_EVAC_RATE) != nullptr, c.evacuation) << what;
        EXPECT_EQ(e.FindFieldById(res::IDC_DEGAS_SOAK_TIME) != nullptr, c.soak) << what;
        EXPECT_EQ(e.GetUnitCombo() != nullptr, c.takeOver) << what;
        EXPECT_EQ(e.GetBackfillTypeField() != nullptr, c.backfillType) << what;
    }
    // The program's own layout hides the standard-vacuum note.
    UseFeatures({3072});
    Open();
    EXPECT_FALSE(editor_->GetDlgItem(res::IDC_DEGAS_VACUUM_NOTE)->IsWindowVisible());
    UseFeatures({3072, 3074});
    Open();
    EXPECT_TRUE(editor_->GetDlgItem(res::IDC_DEGAS_VACUUM_NOTE)->IsWindowVisible());
}

TEST_F(DegasEditorTest, TheVacuumLevelStandsForTheSetPoint) {
    UseFeatures({3073});
    // The field shows thousandths of the set-point: 0.01 reads 10, and typing 20 stores 0.02.
    Open(1, [](CDegasCond& c) { c.m_vacSetPoint.Set(0.01); });
    EXPECT_DOUBLE_EQ(editor_->GetVacuumLevel().Get(), 10.0);
    EXPECT_EQ(editor_->GetDlgItem(res::IDC_DEGAS_VACUUM)->GetWindowText(), u"10");
    ui::test::Focus(Item(res::IDC_DEGAS_VACUUM));
    // Selects the old text so that typing replaces it; otherwise the 20 would join the 10 already
    // there.
    ui::test::PressKey('A', ui::test::kCtrl);
    ui::test::Type(Item(res::IDC_DEGAS_VACUUM), u"20");
    // The set-point is read only after the focus has left the field and the queued events have
    // run.
    ui::test::PressKey(ui::VK_TAB);
    ui::test::ProcessPending();
    EXPECT_DOUBLE_EQ(cond_->m_vacSetPoint.Get(), 0.02);
}

TEST_F(DegasEditorTest, BackfillTypeFollowsTheBoxAndTheFileStateLocks) {
    // A new document has backfill on, so it is switched off first and the single click below turns
    // it on.
    Open(1, [](CDegasCond& c) { c.m_backfill = 0; });
    EXPECT_FALSE(Enabled(res::IDC_DEGAS_BACKFILL_GAS));
    ui::test::Click(Item(res::IDC_DEGAS_BACKFILL));
    ui::test::ProcessPending();
    EXPECT_EQ(cond_->m_backfill, 1);
    EXPECT_TRUE(Enabled(res::IDC_DEGAS_BACKFILL_GAS));
    EXPECT_TRUE(Enabled(res::IDC_DEGAS_BACKFILL_AIR));

    struct Case {
        std::uint16_t state;
        bool locked, headerLocked;
    };
    // The state comes from the hub: another holder of the file answers it.
    for (const Case& c : {Case{1, true, true}, Case{2, true, true}, Case{32, true, false}, Case{8, false, false}}) {
        // NextDocument names the file that Open is about to create, so the holder is already
        // attached when the page asks for the state.
        DegasStateHolder holder(Spec(NextDocument()), c.state);
        CDegasCondEditor& e = Open();
        EXPECT_EQ(e.GetFileState(), c.state);
        EXPECT_EQ(!Enabled(res::IDC_DEGAS_EVAC_RATE), c.locked) << c.state;
        EXPECT_EQ(!Enabled(res::IDC_DEGAS_BACKFILL), c.locked) << c.state;
        EXPECT_EQ(!Enabled(res::IDC_DEGAS_FILE_COMBO), c.headerLocked) << c.state;
        EXPECT_EQ(e.GetTableEditor()->IsReadOnly(), c.locked) << c.state;
    }
}

TEST_F(DegasEditorTest, PortTakeOverBecomesWhatCancelReturnsTo) {
    // Without units the take-over is off.
    {
        CDegasCondEditor& e = Open();
        EXPECT_EQ(e.GetUnitCombo()->GetItemText(0), CStr(res::IDS_DEGAS_TAKE_NONE));
        EXPECT_EQ(e.GetPortCombo()->GetItemText(0), CStr(res::IDS_DEGAS_TAKE_NONE));
        for (int id : {233, 234, 235, 236}) EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_EQ(e.GetUnitCombo()->GetCurSel(), 0);
        EXPECT_EQ(e.GetPortCombo()->GetCurSel(), 0);
    }
    auto units = std::make_shared<FakeDegasUnits>();
    TestObject unitRoot(300, CFileSpec(), 0);
    units->port3 = std::make_unique<CDegasCond>(&unitRoot, 1388);
    units->port3->m_holdPress.Set(321);
    // Two rows and a pressure of 321 differ from a new document's one row and 100, so a take-over
    // shows in both.
    units->port3->GetTable().InsertRow(CDegasTableEntry(), 1);
    // Installed before Open so that the new page finds unit 0, which it lists as "1".
    ScopedDegasUnitLookup lookup(units);
    CDegasCondEditor& e = Open();
    EXPECT_TRUE(Enabled(233));
    EXPECT_EQ(e.GetUnitCombo()->GetItemText(0), CStr(u"1"));
    // Entry 0 means no port, so entry numbers and port numbers agree.
    EXPECT_EQ(e.GetPortCombo()->GetItemText(6), CStr(u"6"));

    ui::test::SelectItem(Item(234), 2);  // port 2: its controller keeps nothing
    ui::test::ProcessPending();
    // A null answer leaves the document as it was: the hold pressure keeps its default of 100 and
    // no port counts as taken.
    EXPECT_DOUBLE_EQ(cond_->m_holdPress.Get(), 100);
    EXPECT_EQ(e.GetTakenPort(), 0);
    ui::test::SelectItem(Item(234), 3);
    ui::test::ProcessPending();
    EXPECT_EQ(e.GetTakenPort(), 3);
    EXPECT_DOUBLE_EQ(cond_->m_holdPress.Get(), 321);
    EXPECT_EQ(e.GetTableEditor()->GetDataRowCount(), 2);
    EXPECT_EQ(e.GetDlgItem(res::IDC_DEGAS_HOLD)->GetWindowText(), u"321");
    // Choosing the first entry only forgets the port; the values taken from it stay.
    ui::test::SelectItem(Item(234), 0);
    ui::test::ProcessPending();
    EXPECT_EQ(e.GetTakenPort(), 0);
    EXPECT_DOUBLE_EQ(cond_->m_holdPress.Get(), 321);
    // The take-over has become the new baseline, so the restore gives 321 and not the 100 the
    // document opened with.
    e.RestoreTrackedData();  // Cancel
    EXPECT_DOUBLE_EQ(cond_->m_holdPress.Get(), 321);
}

TEST_F(DegasEditorTest, Screenshot) {
    // Replaces the fixture's "C" locale for this test, so the picture shows US formatting.
    LocaleScope locale{"en_US.UTF-8"};
    CDegasCondEditor& e = Open(3);
    e.GetTableEditor()->Update();
    ui::test::ProcessPending();
    // Two levels above the program folder: a program in /a/b/c puts the picture in /a/screenshots.
    const auto folder = std::filesystem::path(sys::ProgramFolder()).parent_path().parent_path() / "screenshots";
    std::filesystem::create_directories(folder);
    const auto path = folder / "DegasConditionsEditor.png";
    // Without this, a picture left by an earlier run could satisfy the size check below.
    std::filesystem::remove(path);
    ASSERT_TRUE(ui::test::GrabPng(e.GetHandle(), path.string()));
    // Catches an empty picture without comparing pixels, which vary with fonts and platform.
    EXPECT_GT(std::filesystem::file_size(path), 3000u);
}

} // namespace
