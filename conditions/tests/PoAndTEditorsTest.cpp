// The Po and T pages on real widgets: the combined page's choices with the controls each shows
// (both button sets), its edge cases, file states and the restricted mode; the separate page's
// option rules, restricted mode and unit relabelling; the tube gas combo over adsorptive files,
// the saturation-pressure table pane and the tube gas record's modeless editor.

#include "conditions/tests/PoAndTEditorsFixture.h"

#include "conditions/PoAndTChoices.h"
#include "conditions/editors/CAdsorptiveComboBox.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "foundation/CUnitSelection.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/AdsorptiveEditors.h"
#include "resources/ids/ConditionsEditors.h"

#include <boost/format.hpp>

#include <algorithm>
#include <fstream>

namespace {

// A missing button counts as unchecked.
bool PoTChecked(ui::Window* button) { return button && button->SendMessage(ui::BM_GETCHECK) == ui::BST_CHECKED; }

// Each case clicks a button and then compares the page, the section and the visible controls. The
// last step of a case opens a second page on the same options, which closes the first, so nothing
// may use the page pointer after it.
TEST_F(PoTEditorTest, EachCombinedChoiceWritesItsOptionsAndShowsItsControls) {
    struct Case {
        std::uint16_t choice;
        std::vector<int> shown;
        std::vector<int> hidden;
    };
    // The lists name only the controls that tell the choices apart; an id in neither list is not
    // checked for that choice.
    const Case cases[] = {
        {0, {11751, 11752, 11754, 11755, 11756, 11740, 12617}, {11741, 11745, 11748}},
        {1, {11748, 11749, 12617, 12618}, {11741, 11745, 11751}},
        {2, {11741, 11742, 11744, 11757, 12617}, {12618, 11745, 11748}},
        {3, {11745, 11746, 11757}, {11741, 11748, 12617}},
        {4, {11748, 11745}, {11741, 11751}},
        {5, {11741, 11742, 11744, 11745}, {11748, 11751, 12617, 11757}},
        {6, {11741, 11745}, {11748}},
        {7, {11745}, {11741, 11748}},
        {8, {11745}, {11741, 11742}},
        {9, {11745}, {11741, 11748}},
    };
    for (bool measured : {false, true}) {
        measured ? Features({1032}) : Features({});
        const int templateId = measured ? res::IDD_POT_COMBINED_MEASURED : res::IDD_POT_COMBINED;
        // Button ids run in choice order from the first id of the set, so choice 3 is first + 3.
        const int first = measured ? res::IDC_POSEL_MEASURED_FIRST : res::IDC_POSEL_FIRST;
        // The cases start from entered Po, which is choice 5. Case 5 itself starts from
        // PoMeasured3, choice 7, so that its click also has something to change.
        for (const Case& c : cases) {
            if (measured && c.choice == 9) continue;  // no button in that set
            const auto options = PoSelOptions(c.choice);
            ASSERT_TRUE(options);
            // Start elsewhere and choose the button as the user does.
            auto* page = Combined(templateId, TempEntered, c.choice == 5 ? PoMeasured3 : PoEntered);
            ASSERT_NE(page, nullptr);
            Click(first + c.choice);
            EXPECT_EQ(page->GetChoice(), c.choice) << c.choice;
            EXPECT_EQ(doc->section.m_tempOption, options->temperature) << c.choice;
            EXPECT_EQ(doc->section.m_poOption, options->po) << c.choice;
            EXPECT_TRUE(PoTChecked(Item(first + c.choice))) << c.choice;
            for (int id : c.shown) EXPECT_TRUE(Visible(id)) << measured << " choice " << c.choice << " shows " << id;
            for (int id : c.hidden) EXPECT_FALSE(Visible(id)) << measured << " choice " << c.choice << " hides " << id;
            // The measured set enables the entered Po only on choice 5.
            if (measured && Visible(res::IDC_POT_ENTERED)) {
                EXPECT_EQ(Enabled(res::IDC_POT_ENTERED), c.choice == 5) << c.choice;
            }
            // A page opened on the same options shows the same choice.
            EXPECT_EQ(Combined(templateId, options->temperature, options->po)->GetChoice(), c.choice) << c.choice;
        }
    }
}

TEST_F(PoTEditorTest, CombinedEdgeCases) {
    // Po option 8 has no choice: 5, which writes entered Po and temperature.
    auto* page = Combined(res::IDD_POT_COMBINED, TempEntered, PoMeasured8);
    ASSERT_NE(page, nullptr);
    // Just opening the page replaces an option it can't show, so the section already holds
    // PoEntered before any click.
    EXPECT_EQ(page->GetChoice(), PoSelEntered);
    EXPECT_EQ(doc->section.m_poOption, PoEntered);
    EXPECT_EQ(doc->section.m_tempOption, TempEntered);
    // An entered temperature with Po from the tube is choice 10: no button, options kept.
    page = Combined(res::IDD_POT_COMBINED, TempEntered, PoFromPsatTube);
    // Here opening must not rewrite the section: choice 10 is a valid state that the page reports
    // without offering it.
    EXPECT_EQ(page->GetChoice(), PoSelTubeEnteredBath);
    EXPECT_EQ(doc->section.m_poOption, PoFromPsatTube);
    EXPECT_EQ(doc->section.m_tempOption, TempEntered);
    // With no button checked, the controls belonging to the individual choices stay hidden as
    // well.
    for (int id = res::IDC_POSEL_FIRST; id <= res::IDC_POSEL_LAST; ++id) EXPECT_FALSE(PoTChecked(Item(id))) << id;
    for (int id : {11741, 11745, 11748, 11751, 12618}) EXPECT_FALSE(Visible(id)) << id;
}

TEST_F(PoTEditorTest, CombinedFileStatesLockTheChoiceAndARefusalLeavesNoFields) {
    struct Case {
        EVHIResponse answer;
        std::uint16_t word;
        bool locked;
    };
    // Each of the words 1, 2 and 4 is enough to lock the page. Word 0 leaves it open, and so does
    // a holder that is not concerned with the file.
    const Case cases[] = {{VHI_HANDLED, 1, true}, {VHI_HANDLED, 2, true}, {VHI_HANDLED, 4, true},
                          {VHI_HANDLED, 0, false}, {VHI_NOT_CONCERNED, 0, false}};
    for (const Case& c : cases) {
        holder.answer = c.answer;
        holder.word = c.word;
        auto* page = Combined(res::IDD_POT_COMBINED, TempFromPo, PoFromPsatTube);
        ASSERT_NE(page, nullptr);
        // The word counts as the state only when the holder handled the query; otherwise the page
        // reports kStateUnanswered, whatever the word holds.
        EXPECT_EQ(page->GetState(), c.answer == VHI_HANDLED ? c.word : CCombinedPoAndTEditor::kStateUnanswered);
        for (int id : {res::IDC_POSEL_FIRST, res::IDC_POSEL_FIRST + 5, res::IDC_POSEL_LABEL_FIRST, res::IDC_POT_TUBE_GAS,
                       res::IDC_POT_TUBE_SHORT, res::IDC_POT_TUBE_LABEL})
            EXPECT_EQ(Enabled(id), !c.locked) << c.word << " " << id;
    }
    // A refusal differs from a lock: the page object still exists, but it has no fields at all, so
    // code using GetChoiceField or FindFieldById must expect null.
    holder.answer = VHI_REFUSE;
    auto* page = Combined(res::IDD_POT_COMBINED, TempEntered, PoEntered);
    ASSERT_NE(page, nullptr);
    EXPECT_TRUE(page->IsRefused());
    EXPECT_EQ(page->GetChoiceField(), nullptr);
    for (int id : {res::IDC_POSEL_FIRST, res::IDC_POT_ENTERED, res::IDC_POT_BATH, res::IDC_POT_TUBE_GAS})
        EXPECT_EQ(page->FindFieldById(id), nullptr) << id;
}

TEST_F(PoTEditorTest, RestrictedModeHoldsBothPagesToTheImportedPoAndIsLiftedAgain) {
    // Starts on choice 7, so the restriction has to move the page to choice 5 and rewrite the
    // section.
    auto* combined = Combined(res::IDD_POT_COMBINED, TempEntered, PoMeasured3);
    ASSERT_NE(combined, nullptr);
    // Built with the current Po name, so the comparison holds whichever pressure unit is chosen.
    const CStr imported(FormatFromResource(res::IDS_POT_IMPORTED) % PoUnitName());
    combined->SetRestricted(true);
    EXPECT_EQ(combined->GetChoice(), PoSelEntered);
    EXPECT_EQ(doc->section.m_poOption, PoEntered);
    EXPECT_EQ(doc->section.m_tempOption, TempEntered);
    EXPECT_FALSE(Enabled(res::IDC_POSEL_FIRST));
    // The label of choice 5 is swapped for the imported text while the page is restricted, and the
    // entered Po field with its caption is hidden.
    EXPECT_EQ(CStr(Item(res::IDC_POSEL_LABEL_FIRST + 5)->GetWindowText()), imported);
    EXPECT_FALSE(Visible(res::IDC_POT_ENTERED));
    EXPECT_FALSE(Visible(res::IDC_POT_PO_STATIC));
    // Lifting the restriction brings back the buttons, the label and the field, but not the
    // earlier option: PoMeasured3 is gone and the choice stays 5.
    combined->SetRestricted(false);
    EXPECT_EQ(combined->GetChoice(), PoSelEntered);
    EXPECT_TRUE(Enabled(res::IDC_POSEL_FIRST));
    EXPECT_EQ(CStr(Item(res::IDC_POSEL_LABEL_FIRST + 5)->GetWindowText()), GetPoSelText(5, false));
    EXPECT_TRUE(Visible(res::IDC_POT_ENTERED));
    // Opened restricted: options forced before anything shows.
    combined = Combined(res::IDD_POT_COMBINED, TempFromPo, PoMeasuredAtInterval, true);
    // The section was prepared with choice 1, so choice 5 here shows that the constructor's flag
    // forces the options just as SetRestricted does.
    EXPECT_EQ(combined->GetChoice(), PoSelEntered);
    EXPECT_EQ(doc->section.m_poOption, PoEntered);
    EXPECT_FALSE(Enabled(res::IDC_POSEL_FIRST + 1));

    // The separate page: 4 becomes 0, 7 stays; the first buttons off, 12605 and 12606 on.
    struct Case {
        std::uint16_t po;
        std::uint16_t after;
    };
    // PoMeasured4 sits at index 1, among the disabled buttons, and so moves to entered Po at index
    // 6. Po from the bath temperature is index 5, whose button stays enabled, so it is kept.
    for (const Case& c : {Case{PoMeasured4, PoEntered}, Case{PoFromBathTemperature, PoFromBathTemperature}}) {
        auto* separate = Separate(res::IDD_POT_SEPARATE, TempEntered, c.po);
        ASSERT_NE(separate, nullptr);
        separate->SetRestricted(true);
        EXPECT_EQ(doc->section.m_poOption, c.after) << c.po;
        EXPECT_EQ(separate->GetIndex(), PoOptionToSeparateIndex(c.after));
        // Button ids are 12600 plus the radio index, so this range covers indexes 0 to 4.
        for (int id = 12600; id <= 12604; ++id) EXPECT_FALSE(Enabled(id)) << id;
        EXPECT_TRUE(Enabled(12605));
        EXPECT_TRUE(Enabled(12606));
        separate->SetRestricted(false);
        // As on the combined page, the option forced by the restriction remains after it is
        // lifted.
        EXPECT_EQ(doc->section.m_poOption, c.after);
        for (int id = 12600; id <= 12606; ++id) EXPECT_TRUE(Enabled(id)) << id;
    }
}

TEST_F(PoTEditorTest, SeparatePageOptionRules) {
    // Feature 1053: option 5 becomes 1, the page is modified and the first button hidden.
    Features({1053, 1048});
    auto* page = Separate(res::IDD_POT_SEPARATE, TempEntered, PoMeasured5);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(doc->section.m_poOption, PoMeasuredAtInterval);
    // The rewrite during opening reaches the holder as exactly one change notice; this is the
    // first page of the test, so the count started at 0.
    EXPECT_EQ(holder.changes, 1);
    // (The container starts the pages it builds unmodified; one made on the open window shows the mark.)
    doc->section.m_poOption = PoMeasured5;
    // The option was set back to PoMeasured5 just above, so this page has to convert it again and
    // ends up modified.
    auto* later = new CSeparatePoAndTEditor(res::IDD_POT_SEPARATE, &doc->section, container.get(), false);
    EXPECT_TRUE(later->IsModified());
    EXPECT_EQ(doc->section.m_poOption, PoMeasuredAtInterval);
    // Item looks through doc->page, so these checks read the page built with the window, not the
    // later one.
    EXPECT_FALSE(Visible(12600));
    // Id 12607 is index 7, Po measured at an interval, the option that replaced PoMeasured5.
    EXPECT_TRUE(PoTChecked(Item(12607)));
    EXPECT_TRUE(Enabled(res::IDC_POT_INTERVAL));
    // Without 1048 there is no interval button.
    Features({});
    page = Separate(res::IDD_POT_SEPARATE, TempFromPo, PoEntered);
    // Entered Po needs no conversion, so opening the page leaves it unmodified.
    EXPECT_FALSE(page->IsModified());
    EXPECT_EQ(page->GetPoRadio()->GetLastId(), 12606);
    // Index 5 (Po from the bath temperature) forces the entered temperature and disables 12611.
    EXPECT_TRUE(Enabled(12611));
    // The section starts with the temperature taken from Po. Po calculated from the bath
    // temperature can't be combined with that, since each would depend on the other, so this click
    // has to change both options.
    Click(12605);
    EXPECT_EQ(doc->section.m_poOption, PoFromBathTemperature);
    EXPECT_EQ(doc->section.m_tempOption, TempEntered);
    EXPECT_TRUE(PoTChecked(Item(12610)));
    EXPECT_FALSE(Enabled(12611));
    EXPECT_TRUE(Enabled(res::IDC_POT_BATH));
    // Each index writes its Po option; the dependent fields follow.
    struct Case {
        int button;
        std::uint16_t po;
        int enabledField;
    };
    // The button number gives the index: 12604 is index 4, Po from the tube, which needs the tube
    // gas selector, and 12606 is index 6, entered Po, which needs the entry field.
    const Case cases[] = {{12601, PoMeasured4, res::IDC_POT_SECOND}, {12604, PoFromPsatTube, res::IDC_POT_TUBE_GAS},
                          {12606, PoEntered, res::IDC_POT_ENTERED}};
    // The clicks build on each other. The first one leaves index 5, so it also proves that 12611
    // is enabled again once Po no longer comes from the bath temperature.
    for (const Case& c : cases) {
        Click(c.button);
        EXPECT_EQ(doc->section.m_poOption, c.po) << c.button;
        EXPECT_TRUE(Enabled(c.enabledField)) << c.button;
        EXPECT_TRUE(Enabled(12611)) << c.button;
    }
    // The last click chose entered Po, so the field that 12601 had enabled must be off again.
    EXPECT_FALSE(Enabled(res::IDC_POT_SECOND));
    // Temperature from Po: the bath field off, the third Po on.
    Click(12601);
    Click(12611);
    EXPECT_EQ(doc->section.m_tempOption, TempFromPo);
    EXPECT_FALSE(Enabled(res::IDC_POT_BATH));
    // The third Po field is compared with the section's own rule instead of a fixed value.
    EXPECT_EQ(Enabled(res::IDC_POT_THIRD), doc->section.UsesThirdPo());
}

TEST_F(PoTEditorTest, UnitChoiceRelabelsTitlesAndChildTexts) {
    ScopedUnitChoices units;
    auto symbols = GetUnitSelectionGasPressureSym();
    // The unit is set before the page opens, so that the title and button texts are known to start
    // with the upper name.
    symbols->SetCurrent(38);
    NotifyUnitSelectionChanged();
    auto* page = Separate(res::IDD_POT_SEPARATE, TempEntered, PoEntered);
    ASSERT_NE(page, nullptr);
    const CStr upper(res::IDS_POT_PO_UPPER);
    const CStr lower(res::IDS_POT_PO_LOWER);
    // Expected titles come from the same resource format with the name filled in, so the test
    // doesn't depend on the wording.
    auto title = [&](const CStr& name) { return CStr(FormatFromResource(res::IDS_POT_TITLE) % name); };
    EXPECT_EQ(page->GetTitle(), title(upper));
    EXPECT_NE(Item(12606)->GetWindowText().find(upper.Str()), std::u16string::npos);
    // A second round shows that relabelling also works on texts that have already been relabelled,
    // in both directions.
    for (int round = 0; round < 2; ++round) {
        symbols->SetCurrent(39);
        NotifyUnitSelectionChanged();
        EXPECT_EQ(page->GetTitle(), title(lower));
        EXPECT_EQ(CStr(page->GetWindow()->GetParent()->GetWindowText()), title(lower));
        // Checking that the old name is gone proves that it was replaced and not merely joined by
        // the new one.
        EXPECT_EQ(Item(12606)->GetWindowText().find(upper.Str()), std::u16string::npos);
        EXPECT_NE(Item(12606)->GetWindowText().find(lower.Str()), std::u16string::npos);
        EXPECT_NE(Item(res::IDC_POT_PO_NAME)->GetWindowText().find(lower.Str()), std::u16string::npos);
        symbols->SetCurrent(38);
        NotifyUnitSelectionChanged();
        EXPECT_EQ(page->GetTitle(), title(upper));
        EXPECT_NE(Item(12606)->GetWindowText().find(upper.Str()), std::u16string::npos);
        EXPECT_EQ(Item(12606)->GetWindowText().find(lower.Str()), std::u16string::npos);
    }
    // The combined page's choice labels follow too.
    auto* combined = Combined(res::IDD_POT_COMBINED, TempEntered, PoEntered);
    // The loop above ended on unit 38, so the combined page opened with the upper name and this
    // switch has to reach its labels.
    symbols->SetCurrent(39);
    NotifyUnitSelectionChanged();
    // Covers choices 0 to 9; choice 10 has no button and so no label on the page.
    for (std::uint16_t i = 0; i < 10; ++i)
        EXPECT_EQ(CStr(Item(res::IDC_POSEL_LABEL_FIRST + i)->GetWindowText()), GetPoSelText(i, false)) << i;
    EXPECT_EQ(combined->GetTitle(), title(lower));
}

TEST_F(PoTEditorTest, TubeGasComboOffersTheFilesAndNeverTakesAnUnreadableOne) {
    Features({});
    SaveTubeGas("argon.ADP", u"Argon", u"Ar", 850.0, 11.0);
    SaveTubeGas("krypton.ADP", u"Krypton", u"Kr", 700.0, 1.5);
    // Written as a readable file first, so that it is listed under its title; its content is
    // spoiled later, once the list has been filled.
    const auto broken = SaveTubeGas("broken.ADP", u"Broken", u"Bx", 600.0, 2.0);
    auto* page = Combined(res::IDD_POT_COMBINED, TempFromPo, PoFromPsatTube);
    ASSERT_NE(page, nullptr);
    CAdsorptiveComboBox* combo = page->GetTubeGasCombo();
    ASSERT_NE(combo, nullptr);
    // Taken before any choice, to compare with after the original gas is restored.
    const double savedManifold = doc->section.m_manifoldPressure;
    // No file carries the section's long name: it leads, selected, with data -1.
    ASSERT_EQ(combo->SendMessage(ui::CB_GETCOUNT), 4);
    // The four lines are the three saved files plus this one for the section's own gas. Data -1
    // marks it as a line without a file.
    EXPECT_EQ(combo->GetItemText(0), CStr(u"Nitrogen"));
    EXPECT_EQ(combo->GetItemData(0), -1);
    EXPECT_EQ(combo->GetCurSel(), 0);
    // Finds the line by its text, so the test doesn't rely on the order of the files, and returns
    // false if no line has that title.
    auto choose = [&](const char16_t* title) {
        for (int i = 0; i < static_cast<int>(combo->SendMessage(ui::CB_GETCOUNT)); ++i)
            if (combo->GetItemText(i) == CStr(title)) {
                ui::test::SelectItem(combo->GetHandle(), i);
                ui::test::ProcessPending();
                return true;
            }
        return false;
    };
    // Choosing a file copies its names, manifold pressure and saturation pressures into the
    // section, not just the name shown in the list.
    ASSERT_TRUE(choose(u"Argon"));
    EXPECT_EQ(doc->section.m_shortName, CStr(u"Ar"));
    EXPECT_EQ(doc->section.m_longName, CStr(u"Argon"));
    EXPECT_DOUBLE_EQ(doc->section.m_manifoldPressure, 850.0);
    EXPECT_DOUBLE_EQ(doc->section.m_psatTable.GetPressure(0), 11.0);
    EXPECT_EQ(CStr(Item(res::IDC_POT_TUBE_SHORT)->GetWindowText()), CStr(u"Ar"));
    // The range text is searched for the pressure as DPoPress formats it, so the check follows the
    // current unit.
    EXPECT_NE(Item(res::IDC_POT_PRESSURE_RANGE)->GetWindowText().find(DPoPress(11.0).Format().Str()), std::u16string::npos);
    // The current-name line gives the saved tube gas back.
    ASSERT_TRUE(choose(u"Nitrogen"));
    // Choosing Argon had overwritten the section, so these values can only come from a copy of the
    // tube gas kept apart from it.
    EXPECT_EQ(doc->section.m_shortName, CStr(u"N2"));
    EXPECT_EQ(doc->section.m_longName, CStr(u"Nitrogen"));
    EXPECT_DOUBLE_EQ(doc->section.m_manifoldPressure, savedManifold);
    // A file that cannot be read is no choice: the section keeps its tube gas.
    { std::ofstream(broken, std::ios::binary | std::ios::trunc) << "not an adsorptive file"; }
    // The line is still in the list because the file was readable when the list was filled, so the
    // failure shows only when it is chosen.
    ASSERT_TRUE(choose(u"Broken"));
    EXPECT_EQ(combo->GetSelectedAdsorptive(), nullptr);
    EXPECT_EQ(doc->section.m_shortName, CStr(u"N2"));
    EXPECT_EQ(doc->section.m_longName, CStr(u"Nitrogen"));
    // A section named like a file: no extra line, that file selected.
    page = Combined(res::IDD_POT_COMBINED, TempFromPo, PoFromPsatTube);
    combo = page->GetTubeGasCombo();
    doc->section.m_longName = u"Krypton";
    combo->FillList(doc->section.m_longName);
    // Guards the calls below, which use the selection as an index and would otherwise be given a
    // negative one.
    ASSERT_GE(combo->GetCurSel(), 0);
    EXPECT_EQ(combo->GetItemText(combo->GetCurSel()), CStr(u"Krypton"));
    // Data of 0 or more marks a line that stands for a file, in contrast to the -1 of the
    // current-name line.
    EXPECT_GE(combo->GetItemData(combo->GetCurSel()), 0);
    for (int i = 0; i < static_cast<int>(combo->SendMessage(ui::CB_GETCOUNT)); ++i)
        EXPECT_NE(combo->GetItemText(i), CStr(u"Nitrogen"));
}

TEST_F(PoTEditorTest, ThePsatTablePaneIsAddedOnceThenShown) {
    auto* page = Combined(res::IDD_POT_COMBINED, TempFromPo, PoFromPsatTube);
    ASSERT_NE(page, nullptr);
    // FindPane gives -1 when the pane isn't there: the table pane is not created with the page but
    // on the first click.
    EXPECT_EQ(container->FindPane(static_cast<int>(res::IDD_PSAT_TABLE)), -1);
    Click(res::IDC_POT_PSAT_TABLE);
    const int pane = container->FindPane(static_cast<int>(res::IDD_PSAT_TABLE));
    ASSERT_GE(pane, 0);
    EXPECT_EQ(container->GetPaneCount(), 1);
    // The pane is hidden, not destroyed, so the next click must find it and show it again; a
    // second pane would raise the count to 2.
    container->ShowPane(pane, ui::SW_HIDE);
    Click(res::IDC_POT_PSAT_TABLE);
    EXPECT_EQ(container->GetPaneCount(), 1);
    EXPECT_TRUE(container->GetPaneWnd(pane)->IsWindowVisible());
}

TEST_F(PoTEditorTest, TheTubeGasEditorIsRegisteredModelessAndClosingItReleasesTheSelector) {
    // This template uses the local combo in place of the file combo, so GetTubeGasCombo is null
    // and code handling both templates must check for that.
    auto* page = Separate(res::IDD_POT_SEPARATE_LOCAL, TempEntered, PoFromPsatTube);
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->GetLocalCombo(), nullptr);
    EXPECT_EQ(page->GetTubeGasCombo(), nullptr);
    EXPECT_TRUE(Enabled(res::IDC_POT_TUBE_EDITOR));
    Click(res::IDC_POT_TUBE_EDITOR);
    ASSERT_NE(page->GetTubeGasEditor(), nullptr);
    EXPECT_EQ(page->GetTubeGasEditor()->GetTitle(), CStr(res::IDS_POT_TUBE_EDITOR_CAPTION));
    // Looks the pane up among those registered with the main frame.
    auto listed = [&](IEditorContainer* pane) { return std::find(main.registered.begin(), main.registered.end(), pane) != main.registered.end(); };
    IEditorContainer* pane = page->GetTubeGasPane();
    ASSERT_NE(pane, nullptr);
    EXPECT_TRUE(listed(pane));
    // The selector is locked while the editor is open on the same tube gas record, so the gas
    // can't be switched underneath it.
    EXPECT_FALSE(page->GetLocalCombo()->IsEnabled());
    // A second click shows the same pane.
    Click(res::IDC_POT_TUBE_EDITOR);
    EXPECT_EQ(container->GetPaneCount(), 1);
    // The editor's pane is the only one, so it has index 0. From here on the pane pointer is only
    // compared by address and must not be dereferenced.
    container->DestroyPane(0);
    ui::test::ProcessPending();
    EXPECT_FALSE(listed(pane));
    // Closing the pane clears the page's pointer to the editor and gives the selector back; a
    // pointer left behind would refer to a destroyed editor.
    EXPECT_EQ(page->GetTubeGasEditor(), nullptr);
    EXPECT_TRUE(page->GetLocalCombo()->IsEnabled());
    // Away from the tube option the button is off.
    Click(12606);
    EXPECT_FALSE(Enabled(res::IDC_POT_TUBE_EDITOR));
}

} // namespace
