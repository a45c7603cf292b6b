/*
 * Runs a page that edits how a section gets its Po and its bath temperature. The Po radio is bound
 * to m_index, not to the section, so the constructor turns the section's option into an index and
 * OnOptionChanged turns the index back after each choice. Fields are created first, then attached,
 * and the enable states are set last by way of SetRestricted and OnOptionChanged. The tube gas is
 * either picked from a list or edited as the section's own record in a separate pane, and while
 * that pane's editor is open the local list stays disabled.
 */
#include "conditions/editors/CSeparatePoAndTEditor.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/PoAndTChoices.h"
#include "conditions/PoAndTDC.h"
#include "conditions/editors/CAdsorptiveComboBox.h"
#include "conditions/editors/PoAndTPages.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/IContainerHost.h"
#include "editor/fields/CRedrawGuard.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Window.h"
#include "resources/ids/ConditionsEditors.h"

namespace {
constexpr std::int16_t kSepPublicAttribute = 10;  // "0" on the adsorptive files every product offers
// Lock mask of the Po radio, the interval and the file-based tube gas list. It stays 7 even where
// a feature narrows the mask of the other fields to 5.
constexpr std::uint32_t kSepFixedMask = 7;
} // namespace

// With a null section the page gets no fields at all, and SetRestricted later does no more than
// record its flag.
CSeparatePoAndTEditor::CSeparatePoAndTEditor(int templateId, PoAndTDC* section, CContainer* container, bool restricted)
    : CPoAndTEditor(templateId, section, container), m_restricted(restricted) {
    if (!m_pSection) return;
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    // 7 is 4 + 2 + 1 and 5 is 4 + 1, so with the feature on, the fields given this mask drop the
    // bit of value 2.
    const std::uint32_t mask = features.IsEnabled(kFeatureLockMask) ? 5 : 7;
    m_index = PoOptionToSeparateIndex(m_pSection->m_poOption);
    CreateFields(mask);
    SaveTubeGas();
    AttachFields();
    if (m_changedOnOpen) {
        // Told after the fields attach: attaching starts the page unmodified.
        if (CVHIHub* hub = CVHIHub::GetInstance(); hub && !GetFileKey().IsNull()) hub->NotifyChanged(this, GetFileKey(), 0);
        // Set even when there is no hub or file key to tell, because the section already differs
        // from what was loaded.
        SetModified(true);
    }
    OnUnitsChanged();
    // Comes last because it ends in OnOptionChanged, which reloads both radios and sets the enable
    // states on fields that must already exist.
    SetRestricted(m_restricted);
}

// The callback captures this page, so it is cleared to keep an editor that is still open from
// calling into a destroyed object.
CSeparatePoAndTEditor::~CSeparatePoAndTEditor() {
    if (m_pTubeGasEditor) m_pTubeGasEditor->SetEditorCallback(nullptr);
}

void CSeparatePoAndTEditor::CreateFields(std::uint32_t mask) {
    const SectionControls controls(*this);
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    // The radio covers the interval button only when its feature is on; otherwise its range ends
    // at the entered Po.
    const int lastPo = features.IsEnabled(kFeatureIntervalButton) ? res::IDC_POOPT_INTERVAL : res::IDC_POOPT_ENTERED;
    const auto accepted = CEventServer::EV_VALUE_ACCEPTED;
    m_pPoRadio = AddTypedField(new CVHRadioField(res::IDC_POOPT_FIRST, lastPo, &m_index));
    if (m_pPoRadio) {
        AddFileStateLockedField(m_pPoRadio, kSepFixedMask);
        m_pPoRadio->GetChangedServer().Subscribe(this, accepted, 0, 0, &CSeparatePoAndTEditor::OnOptionChanged);
        SetFirstFocusField(m_pPoRadio);
    }
    // With the first button hidden, a section holding PoMeasured5 moves to the
    // measured-at-interval option. The index is updated too, before the fields attach, and the
    // flag makes the constructor report the change afterwards.
    if (features.IsEnabled(kFeatureNoSecondSeries)) {
        if (m_pPoRadio) m_pPoRadio->ShowButton(res::IDC_POOPT_FIRST, false);
        if (m_pSection->m_poOption == PoMeasured5) {
            m_pSection->m_poOption = PoMeasuredAtInterval;
            m_index = PoOptionToSeparateIndex(m_pSection->m_poOption);
            m_changedOnOpen = true;
        }
    }
    // Returns null when the template lacks the control, so callers test the result before tying it
    // to a radio. A missing label or unit is passed as id 0.
    auto numeric = [&](int id, TFormattedNumeric<double>* value, int label, int unit, std::uint32_t lock) -> CVHNumericEditField* {
        if (!controls.Has(id)) return nullptr;
        auto* field = AddTypedField(CreateNumericEditField(id, value, controls.IdIfPresent(label), controls.IdIfPresent(unit)).release());
        if (field) AddFileStateLockedField(field, lock);
        return field;
    };
    if (auto* interval = numeric(res::IDC_POT_INTERVAL, &m_pSection->m_interval, res::IDC_POT_INTERVAL_LABEL,
                                 res::IDC_POT_INTERVAL_UNIT, kSepFixedMask);
        interval && m_pPoRadio)
        m_pPoRadio->EnableWhenSelected(interval, res::IDC_POOPT_INTERVAL, false);
    auto* temperature = &m_pSection->m_tempOption;
    m_pTempRadio = AddTypedField(new CVHRadioField(res::IDC_TEMPOPT_ENTERED, res::IDC_TEMPOPT_FROM_PO, temperature));
    if (m_pTempRadio) {
        AddFileStateLockedField(m_pTempRadio, mask);
        m_pTempRadio->GetChangedServer().Subscribe(this, accepted, 0, 0, &CSeparatePoAndTEditor::OnOptionChanged);
    }
    if (auto* second = numeric(res::IDC_POT_SECOND, &m_pSection->m_secondPo, res::IDC_POT_SECOND_LABEL, res::IDC_POT_SECOND_UNIT, mask);
        second && m_pPoRadio)
        m_pPoRadio->EnableWhenSelected(second, res::IDC_POOPT_SECOND, false);
    // Tied to the temperature radio here, but OnOptionChanged has the final say through the
    // section's UsesThirdPo.
    m_pThird = numeric(res::IDC_POT_THIRD, &m_pSection->m_thirdPo, res::IDC_POT_THIRD_LABEL, res::IDC_POT_THIRD_UNIT, mask);
    if (m_pThird && m_pTempRadio) m_pTempRadio->EnableWhenSelected(m_pThird, res::IDC_TEMPOPT_FROM_PO, false);
    CreateTubeGasFields(mask);
    if (auto* entered = numeric(res::IDC_POT_ENTERED, &m_pSection->m_enteredPo, res::IDC_POT_PO_NAME, res::IDC_POT_ENTERED_UNIT, mask);
        entered && m_pPoRadio)
        m_pPoRadio->EnableWhenSelected(entered, res::IDC_POOPT_ENTERED, false);
    m_pBath = numeric(res::IDC_POT_BATH, &m_pSection->m_bathTemperature, res::IDC_POT_BATH_LABEL, res::IDC_POT_BATH_UNIT, mask);
    if (m_pBath && m_pTempRadio) m_pTempRadio->EnableWhenSelected(m_pBath, res::IDC_TEMPOPT_ENTERED, false);
    auto* ambient = numeric(res::IDC_POT_AMBIENT, &m_pSection->m_ambient, res::IDC_POT_AMBIENT_LABEL, res::IDC_POT_AMBIENT_UNIT, mask);
    if (ambient && !features.IsEnabled(kFeatureAmbient)) ambient->Show(false);
}

// The template decides the form: one with a saturation-pressure table button gets the file-based
// list, the short name and the two ranges, while one without it gets a list working on the
// section's own record, provided the section has one. Whatever is made here is enabled by the tube
// gas button.
void CSeparatePoAndTEditor::CreateTubeGasFields(std::uint32_t mask) {
    const SectionControls controls(*this);
    // Accepts null, so the result of a create call can be passed straight in.
    auto whenTube = [&](CVHField* field) {
        if (field && m_pPoRadio) m_pPoRadio->EnableWhenSelected(field, res::IDC_POOPT_TUBE, false);
    };
    if (controls.Has(res::IDC_POT_PSAT_TABLE)) {
        whenTube(AddTubeGasCombo(kSepFixedMask));
        auto* shortName = AddStaticField(res::IDC_POT_TUBE_SHORT);
        if (shortName) shortName->SetText(m_pSection->m_shortName);
        whenTube(shortName);
        whenTube(AddTypedField(new CVHButtonField(res::IDC_POT_PSAT_TABLE, static_cast<CPoAndTEditor*>(this), &CPoAndTEditor::OpenPsatTable)));
        whenTube(AddStaticField(res::IDC_POT_PRESSURE_RANGE));
        whenTube(AddStaticField(res::IDC_POT_TEMPERATURE_RANGE));
    } else if (controls.Has(res::IDC_POT_TUBE_GAS) && m_pSection->GetAdsorptive()) {
        m_pLocal = AddTypedField(new CLocalAdsorptiveCombo(res::IDC_POT_TUBE_GAS, *m_pSection->GetAdsorptive()));
        if (m_pLocal) {
            // The filter goes in before the constructor attaches the field, and only when the
            // all-adsorptives feature is off.
            if (!GetOwnerFeatureSet(m_pSection->GetOwner()).IsEnabled(kFeatureAllAdsorptives))
                m_pLocal->AddAttributeFilter(kSepPublicAttribute, CStr(u"0"), true);
            AddFileStateLockedField(m_pLocal, mask);
            whenTube(m_pLocal);
        }
    }
    if (controls.Has(res::IDC_POT_TUBE_EDITOR_LABEL)) whenTube(AddStaticField(res::IDC_POT_TUBE_EDITOR_LABEL));
    if (controls.Has(res::IDC_POT_TUBE_EDITOR))
        whenTube(AddTypedField(new CVHButtonField(res::IDC_POT_TUBE_EDITOR, this, &CSeparatePoAndTEditor::OpenTubeGasEditor)));
}

// Carries the chosen index into the section, then rebuilds what both radios and the dependent
// fields offer. It also serves as the refresh step for SetRestricted, so it must give the same
// result when nothing was clicked.
int CSeparatePoAndTEditor::OnOptionChanged(zEvent*) {
    CRedrawGuard redraw(GetWindow() ? GetWindow()->GetHandle() : ui::HWND{}, true);
    m_pSection->m_poOption = SeparateIndexToPoOption(m_index);
    // A Po computed from the bath temperature needs that temperature entered; deriving it from Po
    // would be circular. With index 5 a derived temperature is switched to entered here, and its
    // button is disabled below.
    if (m_index == kIndexFromBath) m_pSection->m_tempOption = TempEntered;
    // Both radios are reloaded because the section or the index may have been changed by code and
    // not by a click.
    if (m_pPoRadio) m_pPoRadio->LoadControl();
    if (m_pTempRadio) m_pTempRadio->LoadControl();
    if (m_pPoRadio) {
        // A restricted page leaves just two Po choices, from the bath temperature and entered, the
        // same two that SetRestricted lets stand.
        for (int id = res::IDC_POOPT_FIRST; id <= res::IDC_POOPT_TUBE; ++id) m_pPoRadio->EnableButton(id, !m_restricted);
        m_pPoRadio->EnableButton(res::IDC_POOPT_INTERVAL, !m_restricted);
        m_pPoRadio->EnableButton(res::IDC_POOPT_FROM_BATH, true);
        m_pPoRadio->EnableButton(res::IDC_POOPT_ENTERED, true);
    }
    if (m_pTempRadio) {
        m_pTempRadio->EnableButton(res::IDC_TEMPOPT_FROM_PO, m_index != kIndexFromBath);
        m_pTempRadio->EnableButton(res::IDC_TEMPOPT_ENTERED, true);
    }
    if (m_pBath) m_pBath->Enable(m_pSection->m_tempOption == TempEntered);
    if (m_pThird) m_pThird->Enable(m_pSection->UsesThirdPo());
    std::uint16_t status = 0;
    // The file lock goes on after the enabling above, which takes no account of the file's state
    // and would otherwise reopen locked fields. Without a hub or file the answer is not a refusal,
    // so the lock is applied with status 0.
    const EVHIResponse answer = QuerySectionFileStatus(*this, status);
    if (answer != VHI_REFUSE) ApplyFileStateLock(status, true);
    return 0;
}

// Restricting replaces a measured or tube gas option with the entered Po. The earlier option is
// not kept, so lifting the restriction leaves the entered Po selected.
void CSeparatePoAndTEditor::SetRestricted(bool restricted) {
    m_restricted = restricted;
    if (!m_pSection) return;
    if (restricted && m_pSection->m_poOption != PoEntered && m_pSection->m_poOption != PoFromBathTemperature)
        m_pSection->m_poOption = PoEntered;
    // Must precede OnOptionChanged, which writes the option back from m_index; a stale index would
    // undo the replacement above.
    m_index = PoOptionToSeparateIndex(m_pSection->m_poOption);
    OnOptionChanged();
}

void CSeparatePoAndTEditor::OnUnitsChanged() {
    ShowTablePressureRange();
    ShowTableTemperatureRange();
    ShowUnitTitle();
    // The child texts may hold either spelling from an earlier pass, so the one not in use is
    // looked for. When the current name equals the lower text, the upper one is replaced;
    // otherwise the lower one is.
    const CStr current = PoUnitName();
    const CStr lower(res::IDS_POT_PO_LOWER);
    if (current.Compare(lower) == 0) ReplaceInChildTexts(CStr(res::IDS_POT_PO_UPPER), current);
    else ReplaceInChildTexts(lower, current);
}

void CSeparatePoAndTEditor::RestoreTrackedData() {
    CPoAndTEditor::RestoreTrackedData();
    if (m_pLocal) m_pLocal->LoadControl();
}

int CSeparatePoAndTEditor::OpenTubeGasEditor(zEvent*) {
    CPsatAdsorptiveData* record = m_pSection->GetAdsorptive();
    if (!record) return 0;
    CContainer* pane = nullptr;
    CVHEditor* editor = OpenAdsorptiveEditorPane(*this, *record, pane);
    // Null also means the pane was already open and has just been shown. The stored editor, pane
    // and callback then still belong to it and are left alone.
    if (!editor) return 0;
    m_pTubeGasEditor = editor;
    m_pTubeGasPane = pane;
    // The list and the pane work on the same record, so the list is disabled until
    // OnTubeGasEditorClosed enables it again.
    if (m_pLocal) m_pLocal->Enable(false);
    editor->SetEditorCallback([this] { OnTubeGasEditorClosed(); });
    return 0;
}

void CSeparatePoAndTEditor::OnTubeGasEditorClosed() {
    // Needs the stored pane, so it runs before the pointers are cleared.
    ReleaseAdsorptiveEditorPane(m_pTubeGasPane);
    m_pTubeGasEditor = nullptr;
    m_pTubeGasPane = nullptr;
    if (!m_pLocal) return;
    CRedrawGuard redraw(GetWindow() ? GetWindow()->GetHandle() : ui::HWND{}, true);
    // The record may have changed in the pane, so the list is rebuilt before it can be used again.
    m_pLocal->RebuildList();
    m_pLocal->Enable(true);
}
