/*
 * Turns one radio choice into two section values, the temperature source and the Po source, and
 * keeps the page in step with them. The constructor merges the two values into m_selection, builds
 * the fields and runs OnSelectionChanged. That method splits the choice back into the section,
 * shows the inputs it needs, enables the buttons the readings allow and applies the file lock.
 * Later clicks take the same path, and Notify passes real changes to the section's owner. The
 * radio is bound to m_selection itself, so its value is saved and put back around creating and
 * attaching the field.
 */
#include "conditions/editors/CGasCollPoAndTEditor.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasCollPoAndT.h"
#include "conditions/IGasCollOwner.h"
#include "conditions/PoAndTChoices.h"
#include "conditions/editors/PoAndTPages.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CUnitText.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "foundation/CEventServer.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Window.h"
#include "resources/ids/ConditionsEditors.h"

#include <boost/format.hpp>

#include <array>

namespace {
constexpr int kCollPotUnitUpper = 38;
constexpr int kCollPotUnitLower = 39;
// The order the choice buttons are enabled in.
constexpr std::array<std::uint16_t, 10> kCollPotEnableOrder = {0, 3, 1, 4, 6, 7, 8, 9, 2, 5};

// Choices that rest on readings only a run collects: none of them for a sample not yet run.
bool CollPotNeedsRun(std::uint16_t selection) {
    // For a new document this rules out 1, 4 and 6 to 9, so 0, 2, 3 and 5 remain, each still
    // subject to what the section reports as available.
    return selection == 1 || selection == 4 || (selection >= 6 && selection <= 9);
}

// Built afresh at each call because the text contains the current Po unit name.
CStr CollPotNewDocumentText() { return CStr(FormatFromResource(res::IDS_POT_IMPORTED) % PoUnitName()); }
} // namespace

// The order matters: the choice is settled first, then the fields are created and attached, and
// only then are controls hidden and enabled, since those steps work on the finished page. With a
// null section the page gets no fields.
CGasCollPoAndTEditor::CGasCollPoAndTEditor(int templateId, CGasCollPoAndT* section, CContainer* container,
                                           const CFileSpec& file, bool newDocument)
    : CVHEditor(templateId, container, section, file), m_pSection(section), m_newDocument(newDocument) {
    if (!m_pSection) return;
    m_selection = PoSelFromOptions(m_pSection->m_tempSource, m_pSection->m_poSource);
    // The section is changed directly here, not just the choice. A new document whose Po is
    // already entered skips this and keeps its temperature source.
    if (m_newDocument && m_pSection->m_poSource != PoEntered) {
        m_pSection->m_poSource = PoEntered;
        m_pSection->m_tempSource = TempEntered;
        m_selection = PoSelEntered;
    }
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    // The interval choice falls back to the second series when neither the six-choice feature nor
    // the measured template is there. Only m_selection changes here; OnSelectionChanged carries
    // the substitute into the section if it has a button.
    if (m_selection == PoSelInterval && !features.IsEnabled(kFeatureSixChoices) &&
        templateId != res::IDD_POT_COMBINED_MEASURED)
        m_selection = PoSelSecondSeries;
    CreateFields();
    // The radio turns a choice without a button into 0 while it attaches: keep the choice,
    // shown with no button checked.
    const std::uint16_t selection = m_selection;
    AttachFields();
    m_selection = selection;
    if (m_pSelection) m_pSelection->LoadControl();
    for (int id : {res::IDC_POT_INTERVAL, res::IDC_POT_INTERVAL_LABEL, res::IDC_POT_INTERVAL_UNIT,
                   res::IDC_POT_PRESSURE_RANGE, res::IDC_POT_TEMPERATURE_RANGE, res::IDC_POT_NOTE, res::IDC_POT_THIRD,
                   res::IDC_POT_THIRD_LABEL, res::IDC_POT_THIRD_UNIT})
        ShowControl(id, false);
    if (!features.IsEnabled(kFeatureAmbient))
        for (int id : {res::IDC_POT_AMBIENT, res::IDC_POT_AMBIENT_LABEL, res::IDC_POT_AMBIENT_UNIT}) ShowControl(id, false);
    // A shared template's buttons past the range (1048's six) are not choices here.
    if (!m_measuredButtons)
        for (int id = m_lastButton + 1; id <= res::IDC_POSEL_LAST; ++id) {
            // A button and its label lie at the same offset from their own first ids, so the label
            // to hide is found from the button's offset.
            ShowControl(id, false);
            ShowControl(res::IDC_POSEL_LABEL_FIRST + (id - res::IDC_POSEL_FIRST), false);
        }
    OnSelectionChanged();
    OnUnitsChanged();
}

int CGasCollPoAndTEditor::ButtonOf(std::uint16_t selection) const {
    // The difference is the highest choice the page can show. With six buttons it is 5, so choice
    // 5 gives the last button and choice 6 gives 0. Callers take 0 as a sign not to touch a button
    // or write to the section.
    if (!m_pSelection || selection > m_lastButton - m_firstButton) return 0;
    return m_firstButton + selection;
}

void CGasCollPoAndTEditor::CreateFields() {
    const SectionControls controls(*this);
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    // These two flags are separate: the template decides which button ids are used, while feature
    // 1032 decides how choices are enabled and whether the entered Po controls are greyed or
    // hidden.
    m_measuredButtons = GetTemplateId() == res::IDD_POT_COMBINED_MEASURED;
    m_measured = features.IsEnabled(kFeatureMeasured);
    m_firstButton = m_measuredButtons ? res::IDC_POSEL_MEASURED_FIRST : res::IDC_POSEL_FIRST;
    // The measured template wins over feature 1048, because its buttons have their own id range.
    m_lastButton = m_measuredButtons                              ? res::IDC_POSEL_MEASURED_LAST
                   : features.IsEnabled(kFeatureSixChoices) ? res::IDC_POSEL_SIX_LAST
                                                                  : res::IDC_POSEL_LAST;
    const std::uint16_t selection = m_selection;
    // The field receives the address of m_selection, so the saved value is put back afterwards in
    // case adding the field altered it.
    m_pSelection = AddTypedField(new CVHRadioField(m_firstButton, m_lastButton, &m_selection));
    m_selection = selection;
    if (m_pSelection) {
        m_pSelection->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0,
                                                   &CGasCollPoAndTEditor::OnSelectionChanged);
        SetFirstFocusField(m_pSelection);
        AddFileStateLockedField(m_pSelection, kLockMask);
    }
    if (controls.Has(res::IDC_POT_PO_NAME))
        AddTypedField(new CUnitText(res::IDC_POT_PO_NAME, GetUnitSelectionGasPressureSym(),
                                    {{{kCollPotUnitUpper, res::IDS_POT_PO_UPPER},
                                      {kCollPotUnitLower, res::IDS_POT_PO_LOWER}, {}}}));
    if (controls.Has(res::IDC_POT_PO_STATIC)) AddStaticField(res::IDC_POT_PO_STATIC);
    auto numeric = [&](int id, TFormattedNumeric<double>* value, int label, int unit) -> CVHNumericEditField* {
        // A control the template lacks yields null, so m_pPo, m_pBath and m_pAmbient may be null
        // and must be tested before use.
        if (!controls.Has(id)) return nullptr;
        auto* field = AddTypedField(CreateNumericEditField(id, value, controls.IdIfPresent(label), controls.IdIfPresent(unit)).release());
        if (field)
            field->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                &CGasCollPoAndTEditor::OnFieldChanged);
        return field;
    };
    m_pPo = numeric(res::IDC_POT_ENTERED, &m_pSection->m_enteredPo, 0, res::IDC_POT_ENTERED_UNIT);
    m_pBath = numeric(res::IDC_POT_BATH, &m_pSection->m_bathTemperature, res::IDC_POT_BATH_LABEL, res::IDC_POT_BATH_UNIT);
    if (controls.Has(res::IDC_POT_PSAT_TABLE))
        AddTypedField(new CVHButtonField(res::IDC_POT_PSAT_TABLE, this, &CGasCollPoAndTEditor::OpenPsatTableEditor));
    CCollPsatAdsorptiveData* psat = m_pSection->GetPsatAdsorptive();
    if (controls.Has(res::IDC_POT_TUBE_GAS) && psat)
        m_pAdsorptive = AddTypedField(new CLocalAdsorptiveCombo(res::IDC_POT_TUBE_GAS, *psat));
    if (controls.Has(res::IDC_POT_TUBE_SHORT)) {
        CVHStaticField* name = AddStaticField(res::IDC_POT_TUBE_SHORT);
        if (name && psat) name->SetText(psat->GetSecondName());
    }
    if (features.IsEnabled(kFeatureAmbient))
        m_pAmbient = numeric(res::IDC_POT_AMBIENT, &m_pSection->m_ambient, res::IDC_POT_AMBIENT_LABEL, res::IDC_POT_AMBIENT_UNIT);
}

void CGasCollPoAndTEditor::Notify() {
    // An owner that does not implement IGasCollOwner, or no owner at all, makes the cast null and
    // the change is then announced to nobody.
    if (auto* owner = dynamic_cast<IGasCollOwner*>(m_pSection->GetOwner())) owner->NotifyListeners();
}

int CGasCollPoAndTEditor::OnSelectionChanged(zEvent*) {
    if (!m_pSection) return 1;
    // Relies on the order of the choice values: all those up to PoSelEnteredTempFromPo take the
    // temperature from Po, the later ones use an entered bath temperature. A new choice has to go
    // on the right side of that limit.
    const std::uint16_t temperature = m_selection <= PoSelEnteredTempFromPo ? TempFromPo : TempEntered;
    const std::uint16_t po = PoSelToPoEnum(m_selection);
    bool changed = false;
    // A choice without a button on this page came from the section and writes nothing back.
    if (ButtonOf(m_selection) && (temperature != m_pSection->m_tempSource || po != m_pSection->m_poSource)) {
        m_pSection->m_tempSource = temperature;
        m_pSection->m_poSource = po;
        SetModified(true);
        changed = true;
    }
    // Visibility of the bath and entered Po follows the section rather than m_selection, so it
    // stays right for a choice that has no button and was not written back.
    const bool bath = m_pSection->m_tempSource == TempEntered;
    ShowControl(res::IDC_POT_BATH_LABEL, bath);
    ShowControl(res::IDC_POT_BATH_UNIT, bath);
    if (m_pBath) m_pBath->Show(bath);
    const bool entered = m_pSection->m_poSource == PoEntered;
    // Walks every id between the two ends, so the controls of the entered Po must keep consecutive
    // ids and no unrelated control may be numbered among them.
    for (int id = res::IDC_POT_ENTERED; id <= res::IDC_POT_PO_STATIC; ++id) {
        if (m_measured) EnableControl(id, entered);
        else ShowControl(id, entered);
    }
    const bool tube = m_selection == PoSelTubeTempFromPo || m_selection == PoSelTubeEnteredBath;
    for (int id : {res::IDC_POT_PSAT_TABLE, res::IDC_POT_TUBE_SHORT, res::IDC_POT_TUBE_SHORT_LABEL, res::IDC_POT_TUBE_LABEL,
                   res::IDC_POT_TUBE_GAS})
        ShowControl(id, tube);
    // The gas is shown with the tube choices but cannot be changed on this page.
    EnableControl(res::IDC_POT_TUBE_GAS, false);
    if (m_measured) EnableMeasuredButtons();
    else EnableChoiceButtons();
    std::uint16_t status = 0;
    // Has to follow the enabling above, which ignores the file status and would otherwise reopen a
    // radio that the lock had closed.
    if (QuerySectionFileStatus(*this, status) == VHI_HANDLED) ApplyFileStateLock(status, true);
    // Comes last, so listeners find the section and the page already settled. A pass that wrote
    // nothing, such as a click on the current choice, stays silent.
    if (changed) Notify();
    return 1;
}

void CGasCollPoAndTEditor::EnableMeasuredButtons() {
    // Po at time zero stands for the first series: a value above zero counts as present. If it is
    // positive and the second series is empty, only the interval choice is enabled beside the
    // entered one; if it is zero and the second series has readings, both are.
    const double firstPo = InterpolatePoAtTime(0.0, m_pSection->m_readings1);
    const bool secondSeries = m_pSection->m_readings5.GetCount() > 0;
    auto button = [&](std::uint16_t selection, bool on) {
        if (m_pSelection) m_pSelection->EnableButton(res::IDC_POSEL_MEASURED_FIRST + selection, on);
    };
    button(PoSelInterval, !m_newDocument && (firstPo > 0.0 || secondSeries));
    button(PoSelSecondSeries, !m_newDocument && secondSeries);
    button(PoSelEntered, true);
    if (m_newDocument)
        if (ui::Window* entered = GetWindow() ? GetWindow()->GetDlgItem(res::IDC_POSEL_MEASURED_FIRST + PoSelEntered) : nullptr)
            entered->SetWindowText(CollPotNewDocumentText().Str());
}

void CGasCollPoAndTEditor::EnableChoiceButtons() {
    for (std::uint16_t n : kCollPotEnableOrder) {
        // A choice must pass two tests: the section has what it needs, and a new document does not
        // ask for run readings. The label is set for all ten choices, the button only where this
        // page has one.
        const bool on = m_pSection->IsSelectionAvailable(n) && (!CollPotNeedsRun(n) || !m_newDocument);
        if (m_pSelection && ButtonOf(n)) m_pSelection->EnableButton(ButtonOf(n), on);
        EnableControl(res::IDC_POSEL_LABEL_FIRST + n, on);
    }
}

int CGasCollPoAndTEditor::OnFieldChanged(zEvent*) {
    // The numeric fields are bound to the section's own values, so nothing is copied here.
    Notify();
    return 1;
}

void CGasCollPoAndTEditor::OnUnitsChanged() {
    ShowPoUnitTitle(*this);
    ui::Window* page = GetWindow();
    if (!page) return;
    // Choice texts depend on the Po unit and are remade for each label present on the page. In a
    // new document the entered choice keeps its special text instead of the general one.
    for (std::uint16_t n = 0; n <= PoSelTubeEnteredBath; ++n) {
        ui::Window* label = page->GetDlgItem(res::IDC_POSEL_LABEL_FIRST + n);
        if (!label) continue;
        const CStr text = n == PoSelEntered && m_newDocument ? CollPotNewDocumentText() : GetPoSelText(n, true);
        label->SetWindowText(text.Str());
    }
}

int CGasCollPoAndTEditor::OpenPsatTableEditor(zEvent*) {
    ui::Window* page = GetWindow();
    if (!page || !page->GetDlgItem(res::IDC_POT_PSAT_TABLE)) return 0;
    CStr title(res::IDS_POT_UNNAMED_TABLE);
    // With a gas selected the pane is titled by its name; a negative index means no selection and
    // leaves the unnamed-table title.
    if (m_pAdsorptive && m_pAdsorptive->GetCurSel() >= 0) title = m_pAdsorptive->GetItemText(m_pAdsorptive->GetCurSel());
    return OpenPsatTablePane(*this, m_pSection->m_psatTable, title) ? 1 : 0;
}

void CGasCollPoAndTEditor::RestoreTrackedData() {
    // Must run first, because the choice below is worked out from the restored section. The
    // listeners are told even on cancel, since they have already heard of the edits now undone.
    CVHEditor::RestoreTrackedData();
    if (m_pSection) {
        m_selection = PoSelFromOptions(m_pSection->m_tempSource, m_pSection->m_poSource);
        if (m_pSelection) m_pSelection->LoadControl();
    }
    Notify();
}
