// The collected data's Po and T pages on real widgets: the combined page's choices both ways,
// its edge cases, the buttons of the measured-Po set and a new document, labels after a unit
// change, the Psat table pane and the restore; the separate page's options, its fallbacks from a
// derived Po or temperature that is not positive, the analysis side it writes in file status 2,
// and the unit symbol in its texts.

#include "conditions/tests/PoAndTEditorsFixture.h"

#include "conditions/CGasCollPoAndT.h"
#include "conditions/CGasCollPressTable.h"
#include "conditions/CPoFromPsat.h"
#include "conditions/IGasCollOwner.h"
#include "conditions/PoAndTChoices.h"
#include "conditions/editors/CGasCollPoAndTEditor.h"
#include "conditions/editors/CSeparateCollPoAndTEditor.h"
#include "conditions/editors/PoAndTPages.h"
#include "conditions/tests/TestGasModel.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CReportListBase.h"
#include "resources/ids/AdsorptiveEditors.h"
#include "resources/ids/ConditionsEditors.h"

#include <boost/format.hpp>

namespace {

// A sample-like document whose collected data are this object: the Po/T section with its tube
// gas, the measured points and the analysis side's Po and T section.
class CollPoTDocument : public TestObject, public IGasCollOwner {
public:
    CollPoTDocument(const CFileSpec& spec, int templateId, bool newDocument)
        : TestObject(300, spec, VHI_NORMAL), psat(this), section(this, &psat), points(kinds), analysisGas(this),
          analysis(this, &analysisGas), templateId(templateId), newDocument(newDocument) {}
    int CreateEditors(CContainer* container) override {
        opened = section.OpenEditor(static_cast<std::uint16_t>(templateId), container, GetFileSpec(), newDocument, &analysis);
        return 1;
    }
    const CGasCompressibilityBase* GetActiveCompressibility() const override { return &gas; }
    bool IsFluidLibraryDataKind() const override { return false; }
    void NotifyListeners() override { ++notified; }
    const CGasCollPressTable* GetGasCollTable() const override { return &points; }

    CTestGasModel gas;
    CReportListBase kinds;
    CCollPsatAdsorptiveData psat;
    CGasCollPoAndT section;
    CGasCollPressTable points;
    CPsatAdsorptiveData analysisGas;
    PoAndTDC analysis;
    int templateId;
    bool newDocument;
    bool opened = false;
    int notified = 0;
};

class CollPoTEditorTest : public PoTEditorTest {
protected:
    // The page of `templateId` on a section prepared by `prepare`.
    CVHEditor* Open(int templateId, const std::function<void(CGasCollPoAndT&)>& prepare = {}, bool newDocument = false) {
        const auto path = NewSample();
        coll = new CollPoTDocument(Spec(path), templateId, newDocument);
        if (prepare) prepare(coll->section);
        Show(coll);
        page = container->GetEditors().empty() ? nullptr : container->GetEditors().front();
        if (coll) coll->notified = 0;
        return page;
    }
    CGasCollPoAndTEditor* Combined(int templateId, std::uint16_t temp, std::uint16_t po, bool newDocument = false) {
        return dynamic_cast<CGasCollPoAndTEditor*>(Open(
            templateId,
            [&](CGasCollPoAndT& s) {
                FillReadings(s);
                s.m_tempSource = temp;
                s.m_poSource = po;
            },
            newDocument));
    }
    CSeparateCollPoAndTEditor* Separate(std::uint16_t temp, std::uint16_t po, bool newDocument = false,
                                        const std::function<void(CGasCollPoAndT&)>& more = {}) {
        return dynamic_cast<CSeparateCollPoAndTEditor*>(Open(
            res::IDD_COLL_POT_SEPARATE,
            [&](CGasCollPoAndT& s) {
                s.m_tempSource = temp;
                s.m_poSource = po;
                if (more) more(s);
            },
            newDocument));
    }
    // Readings in every table, so that every choice is available.
    static void FillReadings(CGasCollPoAndT& s) {
        for (PoTable* t : {&s.m_readings1, &s.m_readings2, &s.m_readings3, &s.m_readings5, &s.m_readings8}) {
            t->SetPoint(0, 758.0, 0);
            t->SetPoint(1, 760.0, 30);
        }
        s.m_referenceFlag = 1;
    }
    ui::Window* At(int id) const { return page->GetWindow()->GetDlgItem(id); }
    bool Shown(int id) const { return At(id) && At(id)->IsWindowVisible(); }
    bool On(int id) const { return At(id) && At(id)->IsWindowEnabled(); }
    bool Checked(int id) const { return At(id) && At(id)->SendMessage(ui::BM_GETCHECK) == ui::BST_CHECKED; }
    void Press(int id) {
        ASSERT_NE(At(id), nullptr) << id;
        ui::test::Click(At(id)->GetHandle());
        ui::test::ProcessPending();
    }
    void TypeInto(int id, const char16_t* text) {
        ASSERT_NE(At(id), nullptr) << id;
        ui::test::Focus(At(id)->GetHandle());
        At(id)->SendMessage(ui::EM_SETSEL, 0, static_cast<ui::LParam>(-1));
        ui::test::Type(At(id)->GetHandle(), text);
        // Leaving the field accepts the value.
        ui::test::Focus(At(res::IDC_POT_BATH)->GetHandle());
        ui::test::ProcessPending();
    }
    CStr PoName() const { return PoUnitName(); }

    CollPoTDocument* coll = nullptr;
    CVHEditor* page = nullptr;
};

// Each choice on the page with every button (5216): the button writes its pair, and a page
// opened on that pair shows the choice again (4 shows as 8 off template 5030 without 1048).
TEST_F(CollPoTEditorTest, EveryChoiceWritesItsPairAndOpensOnIt) {
    Features({1050});
    struct Case {
        std::uint16_t selection, temp, po, reopened;
    };
    const Case cases[] = {{0, 1, 2, 0}, {1, 1, 1, 1}, {2, 1, 0, 2}, {3, 0, 7, 3}, {4, 0, 1, 8},
                          {5, 0, 0, 5}, {6, 0, 4, 6}, {7, 0, 3, 7}, {8, 0, 5, 8}, {9, 0, 6, 9}};
    for (const Case& c : cases) {
        auto* editor = Combined(res::IDD_COLL_POT, TempEntered, c.selection == 5 ? PoMeasured3 : PoEntered);
        ASSERT_NE(editor, nullptr);
        ASSERT_TRUE(coll->opened);
        Press(res::IDC_POSEL_FIRST + c.selection);
        EXPECT_EQ(editor->GetSelection(), c.selection);
        EXPECT_EQ(coll->section.m_tempSource, c.temp) << c.selection;
        EXPECT_EQ(coll->section.m_poSource, c.po) << c.selection;
        EXPECT_EQ(coll->notified, 1) << c.selection;
        EXPECT_TRUE(editor->IsModified()) << c.selection;
        EXPECT_EQ(Combined(res::IDD_COLL_POT, c.temp, c.po)->GetSelection(), c.reopened) << c.selection;
    }
    // Choice 10 (Po from the tube, entered temperature) has no button: none checked, nothing
    // written, nobody told.
    auto* editor = Combined(res::IDD_COLL_POT, TempEntered, PoFromPsatTube);
    EXPECT_EQ(editor->GetSelection(), PoSelTubeEnteredBath);
    for (int id = res::IDC_POSEL_FIRST; id <= res::IDC_POSEL_LAST; ++id) EXPECT_FALSE(Checked(id)) << id;
    EXPECT_EQ(coll->section.m_poSource, PoFromPsatTube);
    EXPECT_EQ(coll->section.m_tempSource, TempEntered);
    EXPECT_TRUE(Shown(res::IDC_POT_PSAT_TABLE));
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(CollPoTEditorTest, CombinedEdgeCases) {
    Features({1050});
    // A new document drops a measured Po: entered Po and temperature, label 11725 says so.
    auto* editor = Combined(res::IDD_COLL_POT, TempEntered, PoMeasured3, true);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetSelection(), PoSelEntered);
    EXPECT_EQ(coll->section.m_poSource, PoEntered);
    EXPECT_EQ(coll->section.m_tempSource, TempEntered);
    EXPECT_EQ(CStr(At(11725)->GetWindowText()), CStr(FormatFromResource(res::IDS_POT_IMPORTED) % PoName()));
    for (int n : {1, 4, 6, 7, 8, 9}) EXPECT_FALSE(On(res::IDC_POSEL_FIRST + n)) << n;
    for (int n : {0, 2, 3, 5}) EXPECT_TRUE(On(res::IDC_POSEL_FIRST + n)) << n;
    // Po from readings table 1 with an entered temperature: 4 with the six buttons of 1048 and on
    // template 5030, 8 elsewhere.
    EXPECT_EQ(Combined(res::IDD_COLL_POT, TempEntered, PoMeasuredAtInterval)->GetSelection(), PoSelSecondSeries);
    Features({1048});
    EXPECT_EQ(Combined(res::IDD_POT_COMBINED, TempEntered, PoMeasuredAtInterval)->GetSelection(), PoSelInterval);
    Features({1032});
    EXPECT_EQ(Combined(res::IDD_POT_COMBINED_MEASURED, TempEntered, PoMeasuredAtInterval)->GetSelection(), PoSelInterval);
    // Without readings in table 2 choice 0 cannot be made.
    Features({});
    editor = dynamic_cast<CGasCollPoAndTEditor*>(Open(res::IDD_COLL_POT));
    ASSERT_NE(editor, nullptr);
    EXPECT_FALSE(On(res::IDC_POSEL_FIRST));
    EXPECT_FALSE(On(res::IDC_POSEL_LABEL_FIRST));
    // 3: the bath temperature, no entered Po; 2: the other way round.
    editor = Combined(res::IDD_COLL_POT, TempEntered, PoEntered);
    Press(res::IDC_POSEL_FIRST + 3);
    for (int id : {11745, 11746, 11747}) EXPECT_TRUE(Shown(id)) << id;
    for (int id : {11741, 11742, 11743, 11744}) EXPECT_FALSE(Shown(id)) << id;
    Press(res::IDC_POSEL_FIRST + 2);
    for (int id : {11745, 11746, 11747}) EXPECT_FALSE(Shown(id)) << id;
    for (int id : {11741, 11742, 11743, 11744}) EXPECT_TRUE(Shown(id)) << id;
    // The same choice again changes nothing and tells nobody.
    const int told = coll->notified;
    Press(res::IDC_POSEL_FIRST + 2);
    EXPECT_EQ(coll->notified, told);
    // A choice without a button among the six of 1048 opens unchecked and keeps the section.
    Features({1048});
    editor = Combined(res::IDD_POT_COMBINED, TempEntered, PoMeasured3);
    EXPECT_EQ(editor->GetSelection(), PoSelSeries);
    for (int id = res::IDC_POSEL_FIRST; id <= res::IDC_POSEL_LAST; ++id) EXPECT_FALSE(Checked(id)) << id;
    for (int id = res::IDC_POSEL_SIX_LAST + 1; id <= res::IDC_POSEL_LAST; ++id) EXPECT_FALSE(Shown(id)) << id;
    EXPECT_EQ(coll->section.m_poSource, PoMeasured3);
    EXPECT_FALSE(editor->IsModified());
}

TEST_F(CollPoTEditorTest, MeasuredSetEnablesByTheReadingsARunCollected) {
    Features({1032});
    struct Case {
        bool newDocument;
        double firstPo;
        bool secondSeries;
        bool interval, series;
    };
    const Case cases[] = {{false, 0.0, false, false, false}, {false, 758.0, false, true, false},
                          {false, 0.0, true, true, true}, {true, 758.0, true, false, false}};
    for (const Case& c : cases) {
        Open(
            res::IDD_POT_COMBINED_MEASURED,
            [&](CGasCollPoAndT& s) {
                if (c.firstPo > 0.0) s.m_readings1.SetPoint(0, c.firstPo, 0);
                if (c.secondSeries) s.m_readings5.SetPoint(0, 759.0, 0);
            },
            c.newDocument);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(On(11766), c.interval) << c.firstPo << c.secondSeries << c.newDocument;
        EXPECT_EQ(On(11770), c.series) << c.firstPo << c.secondSeries << c.newDocument;
        EXPECT_TRUE(On(11767));
        const CStr imported(FormatFromResource(res::IDS_POT_IMPORTED) % PoName());
        EXPECT_EQ(CStr(At(11767)->GetWindowText()) == imported, c.newDocument);
        // The entered Po is enabled, not hidden, by the choice.
        EXPECT_TRUE(Shown(res::IDC_POT_ENTERED));
        EXPECT_TRUE(On(res::IDC_POT_ENTERED));
    }
}

TEST_F(CollPoTEditorTest, LabelsFollowTheUnitChoicePaneOpensOnceAndRestoreTells) {
    ScopedUnitChoices units;
    auto symbols = GetUnitSelectionGasPressureSym();
    symbols->SetCurrent(38);
    NotifyUnitSelectionChanged();
    Features({1050});
    auto* editor = Combined(res::IDD_COLL_POT, TempEntered, PoEntered);
    ASSERT_NE(editor, nullptr);
    symbols->SetCurrent(39);
    NotifyUnitSelectionChanged();
    for (std::uint16_t n = 0; n < 10; ++n)
        EXPECT_EQ(CStr(At(res::IDC_POSEL_LABEL_FIRST + n)->GetWindowText()), GetPoSelText(n, true)) << n;
    EXPECT_NE(At(res::IDC_POSEL_LABEL_FIRST + 3)->GetWindowText().find(CStr(res::IDS_POT_PO_LOWER).Str()), std::u16string::npos);
    const CStr title(FormatFromResource(res::IDS_POT_TITLE) % PoName());
    EXPECT_EQ(editor->GetTitle(), title);
    EXPECT_EQ(CStr(page->GetWindow()->GetParent()->GetWindowText()), title);
    // The Psat table's pane is made once, then shown.
    Press(res::IDC_POSEL_FIRST);
    Press(res::IDC_POT_PSAT_TABLE);
    ASSERT_GE(container->FindPane(static_cast<int>(res::IDD_PSAT_TABLE)), 0);
    Press(res::IDC_POT_PSAT_TABLE);
    EXPECT_EQ(container->GetPaneCount(), 1);
    // Cancel brings the section back, the choice with it, and tells the collected data.
    const int told = coll->notified;
    editor->RestoreTrackedData();
    EXPECT_EQ(coll->section.m_poSource, PoEntered);
    EXPECT_EQ(editor->GetSelection(), PoSelEntered);
    EXPECT_TRUE(Checked(res::IDC_POSEL_FIRST + PoSelEntered));
    EXPECT_EQ(coll->notified, told + 1);
}

TEST_F(CollPoTEditorTest, OpenEditorChoosesTheFormByFeature1043) {
    Features({1043});
    EXPECT_NE(Separate(TempEntered, PoEntered), nullptr);
    EXPECT_TRUE(coll->opened);
    Features({});
    EXPECT_NE(Combined(res::IDD_COLL_POT, TempEntered, PoEntered), nullptr);
    // The separate form needs the analysis side's section; nothing opens without a container.
    Features({1043});
    Separate(TempEntered, PoEntered);
    const std::size_t pages = container->GetEditors().size();
    EXPECT_FALSE(coll->section.OpenEditor(res::IDD_COLL_POT_SEPARATE, container.get(), CFileSpec(), false, nullptr));
    EXPECT_FALSE(coll->section.OpenEditor(res::IDD_COLL_POT_SEPARATE, nullptr, CFileSpec(), false, &coll->analysis));
    EXPECT_EQ(container->GetEditors().size(), pages);
}

TEST_F(CollPoTEditorTest, SeparateOptionsAndButtons) {
    Features({1043});
    // Po from readings table 3 has no option: entered, written as Po source 0.
    auto* editor = Separate(TempEntered, PoMeasured3);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetOption(), 6);
    EXPECT_TRUE(Checked(12606));
    EXPECT_EQ(coll->section.m_poSource, PoEntered);
    // Option 5 takes the temperature as entered and offers no derived one.
    editor = Separate(TempFromPo, PoEntered);
    Press(12605);
    EXPECT_EQ(coll->section.m_poSource, PoFromBathTemperature);
    EXPECT_EQ(coll->section.m_tempSource, TempEntered);
    EXPECT_FALSE(On(12611));
    EXPECT_TRUE(On(12610));
    EXPECT_GT(coll->notified, 0);
    // Options whose readings are missing are off, unless current.
    for (int id : {12600, 12601, 12602, 12603, 12604}) EXPECT_FALSE(On(id)) << id;
    // The reference Po field is hidden and its button says what it means.
    EXPECT_FALSE(Shown(res::IDC_POT_SECOND));
    EXPECT_EQ(CStr(At(12601)->GetWindowText()), CStr(res::IDS_POT_REFERENCE_OPTION));
    // Without 1048 there is no button 12607: readings table 1 opens unchecked and is kept.
    editor = Separate(TempEntered, PoMeasuredAtInterval, false, [](CGasCollPoAndT& s) { s.m_readings1.SetPoint(0, 760.0, 0); });
    EXPECT_EQ(editor->GetOption(), 7);
    EXPECT_EQ(editor->GetOptionField()->GetLastId(), 12606);
    EXPECT_FALSE(Shown(12607));
    for (int id = 12600; id <= 12607; ++id) EXPECT_FALSE(Checked(id)) << id;
    EXPECT_EQ(coll->section.m_poSource, PoMeasuredAtInterval);
    // With 1048 it is an option like the others.
    Features({1043, 1048});
    editor = Separate(TempEntered, PoMeasuredAtInterval, false, [](CGasCollPoAndT& s) { s.m_readings1.SetPoint(0, 760.0, 0); });
    EXPECT_TRUE(Checked(12607));
    EXPECT_TRUE(On(12607));
    // A new document keeps only the entered Po and the bath temperature's.
    editor = Separate(TempEntered, PoMeasured5, true);
    EXPECT_EQ(coll->section.m_poSource, PoEntered);
    editor = Separate(TempEntered, PoFromBathTemperature, true);
    EXPECT_EQ(coll->section.m_poSource, PoFromBathTemperature);
}

TEST_F(CollPoTEditorTest, SeparateFallsBackFromDerivedValuesThatAreNotPositive) {
    Features({1043});
    // Without the tube gas's own relation (8207 off) the tube gives no Po: at the first measured
    // point the page falls back to the entered Po, says so once and names the tube temperature.
    auto* editor = Separate(TempEntered, PoFromPsatTube, false, [](CGasCollPoAndT& s) { s.m_readings2.SetPoint(0, 500.0, 0); });
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->GetOption(), 4);
    // The table was empty when the page opened: nothing to check then. With points it falls back.
    coll->points.GetPoints().AppendRow(100.0, 0.1, 1.0, 1.0, 0);
    coll->points.GetPoints().AppendRow(200.0, 0.2, 2.0, 2.0, 10);
    shown.clear();
    Press(12604);
    EXPECT_EQ(editor->GetOption(), 6);
    EXPECT_EQ(coll->section.m_poSource, PoEntered);
    EXPECT_TRUE(Checked(12606));
    ASSERT_EQ(shown.size(), 1u);
    // The tube temperature at the first point, through the section's own Psat table.
    CNumVector<double> po(1);
    CNumVector<std::uint32_t> at(1);
    po[0] = 500.0, at[0] = 0;
    CPoFromPsat tube(po, at, coll->section.m_bathTemperature.Get(), &coll->section.m_psatTable, nullptr, 298.0);
    const CStr expected(FormatFromResource(res::IDS_POT_DERIVED_PO_FAILED) % PoName() %
                        DBathTemp(tube.GetTemperatureAt(0)).FormatWithUnit());
    EXPECT_EQ(shown[0], expected);
    // A temperature derived from a Po the gas gives none for: back to the entered temperature.
    Features({1043, 8207});
    shown.clear();
    editor = Separate(TempFromPo, PoEntered, false, [this](CGasCollPoAndT&) {
        coll->gas.RefuseVapour = true;
        coll->gas.RefuseSolid = true;
    });
    EXPECT_EQ(coll->section.m_tempSource, TempEntered);
    EXPECT_TRUE(Checked(12610));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].Str().find(DPoPress(coll->section.m_enteredPo.Get()).FormatWithUnit().Str()), std::u16string::npos);
}

TEST_F(CollPoTEditorTest, SeparateWritesTheAnalysisSideOnlyWith8206InStatus2) {
    struct Case {
        std::vector<std::int32_t> features;
        std::uint16_t status;
        bool written;
    };
    const Case cases[] = {{{1043, 8206}, 2, true}, {{1043, 8206}, 0, false}, {{1043, 8206}, 32, false}, {{1043}, 2, false}};
    for (const Case& c : cases) {
        auto set = std::make_shared<CSubsetOptions>();
        for (std::int32_t id : c.features) set->options[id] = 1;
        const CStr name = CStr::FromUtf8("coll8206 " + std::to_string(++samples));
        RegisterSubsetOptions(name, set);
        featureName = name;
        holder.answer = VHI_HANDLED;
        holder.word = c.status;
        auto* editor = Separate(TempEntered, PoEntered);
        ASSERT_NE(editor, nullptr);
        coll->analysis.m_enteredPo.Set(700.0);
        coll->analysis.m_bathTemperature.Set(80.0);
        const int told = coll->notified;
        TypeInto(res::IDC_POT_ENTERED, DPoPress(745.0).Format().Str().c_str());
        EXPECT_NEAR(coll->section.m_enteredPo.Get(), 745.0, 0.01);
        EXPECT_GT(coll->notified, told);
        EXPECT_NEAR(coll->analysis.m_enteredPo.Get(), c.written ? 745.0 : 700.0, 0.01) << c.status;
        EXPECT_NEAR(coll->analysis.m_bathTemperature.Get(), c.written ? coll->section.m_bathTemperature.Get() : 80.0, 0.01);
    }
}

TEST_F(CollPoTEditorTest, SeparateTextsFollowTheUnitSymbol) {
    ScopedUnitChoices units;
    auto symbols = GetUnitSelectionGasPressureSym();
    symbols->SetCurrent(38);
    NotifyUnitSelectionChanged();
    Features({1043});
    auto* editor = Separate(TempEntered, PoEntered);
    ASSERT_NE(editor, nullptr);
    const CStr upper(res::IDS_POT_PO_UPPER);
    const CStr lower(res::IDS_POT_PO_LOWER);
    auto holding = [&](const CStr& symbol) {
        int n = 0;
        for (ui::HWND child : page->GetWindow()->GetChildren())
            if (ui::FromHandle(child)->GetWindowText().find(symbol.Str()) != std::u16string::npos) ++n;
        return n;
    };
    const int named = holding(upper);
    EXPECT_GE(named, 8);
    for (int round = 0; round < 2; ++round) {
        symbols->SetCurrent(39);
        NotifyUnitSelectionChanged();
        EXPECT_EQ(holding(upper), 0);
        EXPECT_EQ(holding(lower), named);
        EXPECT_EQ(editor->GetTitle(), CStr(FormatFromResource(res::IDS_POT_TITLE) % lower));
        symbols->SetCurrent(38);
        NotifyUnitSelectionChanged();
        EXPECT_EQ(holding(lower), 0);
        EXPECT_EQ(holding(upper), named);
    }
    // A symbol that holds the one it replaces is put in once; an empty one replaces nothing.
    ui::Window* label = At(res::IDC_POT_PO_NAME);
    label->SetWindowText(u"Po and Po");
    ReplaceInChildTexts(page->GetWindow(), CStr(u"Po"), CStr(u"Pox"));
    EXPECT_EQ(label->GetWindowText(), u"Pox and Pox");
    ReplaceInChildTexts(page->GetWindow(), CStr(u"Pox"), CStr());
    EXPECT_EQ(label->GetWindowText(), u"Pox and Pox");
}

TEST_F(CollPoTEditorTest, Screenshots) {
    Features({1050});
    auto* editor = Combined(res::IDD_COLL_POT, TempFromPo, PoFromPsatTube);
    ASSERT_NE(editor, nullptr);
    Screenshot("CollPoAndTEditor.png");
    Features({1043, 8207});
    ASSERT_NE(Separate(TempEntered, PoEntered, false, FillReadings), nullptr);
    Screenshot("CollSeparatePoAndTEditor.png");
}

} // namespace
