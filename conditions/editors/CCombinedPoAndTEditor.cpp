/*
 * Runs the Po and T page around a single radio value, m_choice, that stands for the pair of Po and
 * temperature options in the section. PoSelFromOptions turns the stored pair into a choice, and
 * OnChoiceChanged writes the pair for the current choice back and shows the controls it needs. The
 * constructor asks for the file status first, then creates and attaches the fields and applies
 * locks and restriction. A null section or a refused status ends it before any field exists, and
 * the overrides then return early.
 */
#include "conditions/editors/CCombinedPoAndTEditor.h"

#include "conditions/PoAndTChoices.h"
#include "conditions/PoAndTDC.h"
#include "conditions/editors/CAdsorptiveComboBox.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CUnitText.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "foundation/CEventServer.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Window.h"
#include "resources/ids/ConditionsEditors.h"

#include <boost/format.hpp>

#include <initializer_list>
#include <vector>

namespace {
constexpr std::uint16_t kCombinedRestrictedChoice = PoSelEntered;
constexpr int kCombinedUnitChoiceUpper = 38;
constexpr int kCombinedUnitChoiceLower = 39;

// Controls that appear together; ShowChoiceControls combines these groups for each choice.
const std::initializer_list<int> kCombinedEnteredGroup = {res::IDC_POT_PO_NAME, res::IDC_POT_PO_STATIC, res::IDC_POT_ENTERED};
const std::initializer_list<int> kCombinedBathGroup = {res::IDC_POT_BATH, res::IDC_POT_BATH_LABEL, res::IDC_POT_BATH_UNIT};
const std::initializer_list<int> kCombinedIntervalGroup = {res::IDC_POT_INTERVAL, res::IDC_POT_INTERVAL_LABEL,
                                                           res::IDC_POT_INTERVAL_UNIT};
} // namespace

CCombinedPoAndTEditor::CCombinedPoAndTEditor(int templateId, PoAndTDC* section, CContainer* container, bool restricted)
    : CPoAndTEditor(templateId, section, container), m_restricted(restricted) {
    if (!m_pSection) {
        m_refused = true;
        return;
    }
    // Restriction overwrites the section's own options at once. The earlier pair is not
    // remembered, so lifting the restriction later starts from the entered pair.
    if (m_restricted) {
        m_pSection->m_poOption = PoEntered;
        m_pSection->m_tempOption = TempEntered;
        m_choice = kCombinedRestrictedChoice;
    } else {
        // The temperature option comes first and the Po option second.
        m_choice = PoSelFromOptions(m_pSection->m_tempOption, m_pSection->m_poOption);
    }
    std::uint16_t status = 0;
    const EVHIResponse answer = QuerySectionFileStatus(*this, status);
    if (answer == VHI_REFUSE) {
        m_refused = true;
        return;
    }
    // Any answer other than VHI_HANDLED leaves m_state at kStateUnanswered (8), which
    // IsStateLocked does not count as locked.
    if (answer == VHI_HANDLED) m_state = status;
    CreateFields();
    SaveTubeGas();
    // The radio turns a choice without a button (10) into 0 while it attaches.
    const std::uint16_t choice = m_choice;
    AttachFields();
    // With the saved number back in place, the OnChoiceChanged below writes the options that
    // belong to it and not those of choice 0.
    m_choice = choice;
    if (m_pChoice) m_pChoice->LoadControl();
    if (m_pCombo) OnTubeGasSelected();
    OnChoiceChanged();
    ApplyFileStateLock(m_state, true);
    SetRestricted(m_restricted);
    // Comes after SetRestricted, which works on the same radio and labels, so that the lock for
    // states 1, 2 and 4 has its say after it.
    LockForState();
    OnChoiceChanged();
    OnUnitsChanged();
}

void CCombinedPoAndTEditor::CreateFields() {
    const SectionControls controls(*this);
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    m_measuredButtons = features.IsEnabled(kFeatureMeasured);
    // The two button sets have separate id ranges; the radio covers the whole range from first to
    // last.
    m_firstButton = m_measuredButtons ? res::IDC_POSEL_MEASURED_FIRST : res::IDC_POSEL_FIRST;
    m_lastButton = m_measuredButtons ? res::IDC_POSEL_MEASURED_LAST : res::IDC_POSEL_LAST;
    // The mask is 5 only when the plain buttons are in use and kFeatureLockMask is on; with the
    // measured buttons it is 7 whatever that feature says.
    m_lockMask = !m_measuredButtons && features.IsEnabled(kFeatureLockMask) ? 5 : 7;
    // Choice 10 has no button: the radio would turn it into 0, which writes other options.
    const std::uint16_t choice = m_choice;
    m_pChoice = AddTypedField(new CVHRadioField(m_firstButton, m_lastButton, &m_choice));
    m_choice = choice;
    if (m_pChoice) {
        AddFileStateLockedField(m_pChoice, m_lockMask);
        m_pChoice->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0, &CCombinedPoAndTEditor::OnChoiceChanged);
        SetFirstFocusField(m_pChoice);
    }
    // Yields null when the template lacks the control, which is why the field members are tested
    // before each use. A field that is made joins the file-state lock with the page's mask.
    auto lockedNumeric = [&](int id, TFormattedNumeric<double>* value, int label, int unit) -> CVHNumericEditField* {
        if (!controls.Has(id)) return nullptr;
        auto* field = AddTypedField(CreateNumericEditField(id, value, controls.IdIfPresent(label), controls.IdIfPresent(unit)).release());
        if (field) AddFileStateLockedField(field, m_lockMask);
        return field;
    };
    m_pEntered = lockedNumeric(res::IDC_POT_ENTERED, &m_pSection->m_enteredPo, 0, res::IDC_POT_ENTERED_UNIT);
    // A button's id is the first id plus its choice number, so the buttons must be numbered in
    // choice order.
    if (m_pEntered && m_pChoice && m_measuredButtons)
        m_pChoice->EnableWhenSelected(m_pEntered, m_firstButton + PoSelEntered, false);
    m_pThird = lockedNumeric(res::IDC_POT_THIRD, &m_pSection->m_thirdPo, res::IDC_POT_THIRD_LABEL, res::IDC_POT_THIRD_UNIT);
    if (controls.Has(res::IDC_POT_PO_NAME)) {
        // The text follows the gas pressure unit: unit choice 38 takes the upper text and 39 the
        // lower, while the third entry is left empty.
        m_pPoName = AddTypedField(new CUnitText(res::IDC_POT_PO_NAME, GetUnitSelectionGasPressureSym(),
                                                {{{kCombinedUnitChoiceUpper, res::IDS_POT_PO_UPPER},
                                                  {kCombinedUnitChoiceLower, res::IDS_POT_PO_LOWER}, {}}}));
        if (m_pPoName) AddFileStateLockedField(m_pPoName, m_lockMask);
        m_pPoStatic = AddStaticField(res::IDC_POT_PO_STATIC);
    }
    m_pInterval = lockedNumeric(res::IDC_POT_INTERVAL, &m_pSection->m_interval, res::IDC_POT_INTERVAL_LABEL, res::IDC_POT_INTERVAL_UNIT);
    m_pBath = lockedNumeric(res::IDC_POT_BATH, &m_pSection->m_bathTemperature, res::IDC_POT_BATH_LABEL, res::IDC_POT_BATH_UNIT);
    m_pAmbient = lockedNumeric(res::IDC_POT_AMBIENT, &m_pSection->m_ambient, res::IDC_POT_AMBIENT_LABEL, res::IDC_POT_AMBIENT_UNIT);
    // With the feature off the field is still created and bound to the section; it is only not
    // displayed.
    if (m_pAmbient && !features.IsEnabled(kFeatureAmbient)) m_pAmbient->Show(false);
    if (controls.Has(res::IDC_POT_TUBE_SHORT)) {
        m_pShortName = AddStaticField(res::IDC_POT_TUBE_SHORT);
        if (m_pShortName) m_pShortName->SetText(m_pSection->m_shortName);
    }
    if (controls.Has(res::IDC_POT_PSAT_TABLE)) {
        auto* button = AddTypedField(new CVHButtonField(res::IDC_POT_PSAT_TABLE, static_cast<CPoAndTEditor*>(this), &CPoAndTEditor::OpenPsatTable));
        if (button) AddFileStateLockedField(button, m_lockMask);
    }
    if (controls.Has(res::IDC_POT_TUBE_GAS)) AddTubeGasCombo(m_lockMask);
}

// Only disables and never enables again, so it can be called more than once. In any state other
// than 1, 2 or 4 it changes nothing.
void CCombinedPoAndTEditor::LockForState() {
    if (!IsStateLocked()) return;
    if (m_pChoice) m_pChoice->Enable(false);
    if (m_pEntered) m_pEntered->Enable(false);
    if (m_pBath) m_pBath->Enable(false);
    if (m_pShortName) {
        EnableControl(res::IDC_POT_TUBE_LABEL, false);
        if (m_pCombo) m_pCombo->Enable(false);
        m_pShortName->Enable(false);
    }
    // A button and its label sit at the same offset from their first ids, and the last button is
    // included.
    for (int i = 0; i <= res::IDC_POSEL_LAST - res::IDC_POSEL_FIRST; ++i) {
        EnableControl(res::IDC_POSEL_FIRST + i, false);
        EnableControl(res::IDC_POSEL_LABEL_FIRST + i, false);
    }
}

// Hides what an earlier choice may have shown and then shows only what the current one needs, so
// calling it again with the same choice gives the same page.
int CCombinedPoAndTEditor::OnChoiceChanged(zEvent*) {
    // Relies on consecutive ids from the tube label to the note. A control numbered outside that
    // range has to be hidden by name, as the third Po controls are on the next line.
    for (int id = res::IDC_POT_TUBE_LABEL; id <= res::IDC_POT_NOTE; ++id) ShowControl(id, false);
    for (int id : {res::IDC_POT_THIRD_LABEL, res::IDC_POT_THIRD, res::IDC_POT_THIRD_UNIT}) ShowControl(id, false);
    if (m_pCombo) m_pCombo->Show(false);
    if (m_pChoice) m_pChoice->Enable(!IsStateLocked() && !m_restricted);
    // A choice without a matching pair leaves the section's options as they were and the controls
    // hidden.
    if (const auto options = PoSelOptions(m_choice)) {
        m_pSection->m_tempOption = options->temperature;
        m_pSection->m_poOption = options->po;
        ShowChoiceControls();
    }
    return 0;
}

void CCombinedPoAndTEditor::ShowChoiceControls() {
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    const bool enteredWithInterval = features.IsEnabled(kFeatureEnteredWithInterval);
    std::vector<int> shown;
    auto add = [&](std::initializer_list<int> ids) { shown.insert(shown.end(), ids); };
    // Set by the three choices that take the temperature from Po; they share the third Po controls
    // handled after the switch.
    bool third = false;
    switch (m_choice) {
    case PoSelTubeTempFromPo:
        add({res::IDC_POT_TUBE_GAS, res::IDC_POT_TUBE_SHORT, res::IDC_POT_TUBE_SHORT_LABEL, res::IDC_POT_PSAT_TABLE,
             res::IDC_POT_PRESSURE_RANGE, res::IDC_POT_TEMPERATURE_RANGE, res::IDC_POT_TUBE_LABEL});
        third = true;
        break;
    case PoSelIntervalTempFromPo:
        add(kCombinedIntervalGroup);
        third = true;
        break;
    case PoSelEnteredTempFromPo:
        add(kCombinedEnteredGroup);
        add({res::IDC_POT_NOTE});
        third = true;
        break;
    case PoSelFromBath:
        add(kCombinedBathGroup);
        add({res::IDC_POT_NOTE});
        break;
    case PoSelInterval:
        // With feature 1029 on, this choice shows the entered Po and the bath group; with it off,
        // the interval and the bath group.
        add(enteredWithInterval ? kCombinedEnteredGroup : kCombinedIntervalGroup);
        add(kCombinedBathGroup);
        break;
    case PoSelEntered:
    case PoSelSingle:
        add(kCombinedEnteredGroup);
        add(kCombinedBathGroup);
        break;
    case PoSelSeries:
    case PoSelAdjusted:
        add(kCombinedBathGroup);
        break;
    case PoSelSecondSeries:
        add(kCombinedBathGroup);
        // Only the edit and the Po name are added here, not the static text that belongs to the
        // full entered group.
        if (enteredWithInterval) add({res::IDC_POT_ENTERED, res::IDC_POT_PO_NAME});
        break;
    // A choice not listed above shows nothing, so the page stays as OnChoiceChanged cleared it.
    default:
        break;
    }
    for (int id : shown) {
        // The tube gas control goes through its field when there is one, matching the way
        // OnChoiceChanged hides it.
        if (id == res::IDC_POT_TUBE_GAS && m_pCombo) m_pCombo->Show(true);
        else ShowControl(id, true);
    }
    if (third) {
        ShowControl(res::IDC_POT_THIRD_LABEL, true);
        ShowControl(res::IDC_POT_THIRD_UNIT, true);
        // The label and unit appear for all three choices, but the edit itself only when the
        // section says it uses the third Po.
        if (m_pSection->UsesThirdPo()) ShowControl(res::IDC_POT_THIRD, true);
    }
}

// Shared by SetRestricted and OnUnitsChanged, so both write the same label.
CStr CCombinedPoAndTEditor::ChoiceFiveText() const {
    return m_restricted ? CStr(FormatFromResource(res::IDS_POT_IMPORTED) % PoUnitName()) : GetPoSelText(PoSelEntered, false);
}

void CCombinedPoAndTEditor::SetRestricted(bool restricted) {
    m_restricted = restricted;
    // The flag above is stored even for a refused page, but the return must come before m_pSection
    // is used, because it can be null there.
    if (m_refused) return;
    if (restricted) {
        m_pSection->m_poOption = PoEntered;
        m_pSection->m_tempOption = TempEntered;
        m_choice = kCombinedRestrictedChoice;
    } else {
        m_choice = PoSelFromOptions(m_pSection->m_tempOption, m_pSection->m_poOption);
    }
    // The radio is loaded from m_choice before the options are written and the controls shown, so
    // buttons and section agree.
    if (m_pChoice) m_pChoice->LoadControl();
    OnChoiceChanged();
    if (m_pChoice) m_pChoice->Enable(!restricted && !IsStateLocked());
    if (ui::Window* page = GetWindow())
        if (ui::Window* label = page->GetDlgItem(res::IDC_POSEL_LABEL_FIRST + PoSelEntered))
            label->SetWindowText(ChoiceFiveText().Str());
    // OnChoiceChanged has just shown these controls for the entered choice, so the hiding has to
    // follow it. A later OnChoiceChanged shows them again.
    if (restricted) {
        for (int id : {res::IDC_POT_PO_NAME, res::IDC_POT_PO_STATIC, res::IDC_POT_ENTERED}) ShowControl(id, false);
    }
}

// Rewrites the texts that carry a unit: the table ranges, the unit title and the choice labels.
void CCombinedPoAndTEditor::OnUnitsChanged() {
    if (m_refused) return;
    ShowTablePressureRange();
    ShowTableTemperatureRange();
    ShowUnitTitle();
    ui::Window* page = GetWindow();
    if (!page) return;
    // Label ids run in choice order from the first one. The loop covers the last choice too, and a
    // label the template lacks is skipped.
    for (std::uint16_t i = 0; i <= PoSelTubeEnteredBath; ++i) {
        ui::Window* label = page->GetDlgItem(res::IDC_POSEL_LABEL_FIRST + i);
        if (!label) continue;
        const CStr text = i == PoSelEntered ? ChoiceFiveText() : GetPoSelText(i, false);
        label->SetWindowText(text.Str());
    }
}
