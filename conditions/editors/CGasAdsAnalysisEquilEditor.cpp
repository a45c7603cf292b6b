/*
 * Builds the equilibration page from whichever controls its template holds: the method choice, a
 * single interval or a table of them, and one time field, all working directly on the section. The
 * constructor asks for the file's status first and stops if that is refused. Otherwise it creates
 * and attaches the fields, shows or hides the time controls for the pressure mode, and locks last.
 * SetAbsoluteMode repeats only the part that depends on the mode.
 */
#include "conditions/editors/CGasAdsAnalysisEquilEditor.h"

#include "conditions/CGasAdsAnalysisEquil.h"
#include "conditions/editors/CEquilIntTableEditor.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CUnitText.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/ConditionsEditors.h"

namespace {
constexpr std::uint16_t kEquilStatusUnanswered = 8;
constexpr std::uint32_t kEquilUnitTextMask = 5;

// Whole seconds, five digits, 1 to 10000: the interval's own descriptor.
const TNumericDesc<std::uint16_t>& EquilSecondsDesc() { return UIEquilibrationInterval::Descriptor(); }

CFileSpec EquilOwnerFile(const CGasAdsAnalysisEquil* section) {
    const CCoordSubset* owner = section ? section->GetOwner() : nullptr;
    return owner ? owner->GetFileSpec() : CFileSpec();
}
} // namespace

CGasAdsAnalysisEquilEditor::CGasAdsAnalysisEquilEditor(int templateId, CGasAdsAnalysisEquil* section,
                                                       CContainer* container, bool absolute)
    : CVHEditor(templateId, container, section, EquilOwnerFile(section)), m_pSection(section), m_bAbsolute(absolute) {
    // Needed before CreateFields, which registers the fields with it. Mask 5 leaves out status bit
    // 2, which 7 includes.
    m_nLockMask = GetOwnerFeatureSet(section ? section->GetOwner() : nullptr).IsEnabled(kFeatureLockMask) ? 5 : 7;
    std::uint16_t status = 0;
    // A null section is caught before the query is made. Either case leaves a page with no fields
    // and m_bRefused set.
    if (!m_pSection || QuerySectionFileStatus(*this, status) == VHI_REFUSE) {
        m_bRefused = true;
        return;
    }
    CreateFields();
    AttachFields();
    ShowDelayControls();
    LockByFileState();
}

void CGasAdsAnalysisEquilEditor::CreateFields() {
    const SectionControls controls(*this);
    if (controls.Has(res::IDC_EQUIL_METHOD_FIRST)) {
        m_pMethod = AddTypedField(new CVHRadioField(res::IDC_EQUIL_METHOD_FIRST, res::IDC_EQUIL_METHOD_LAST,
                                                    &m_pSection->m_method));
        if (m_pMethod) AddFileStateLockedField(m_pMethod, m_nLockMask);
    }
    // The single interval edits row 0 of the same rows that the table shows. If a template holds
    // both controls, the single field wins and no table is made.
    if (controls.Has(res::IDC_EQUIL_INTERVAL)) {
        m_pInterval = AddTypedField(new CFixedNumericEditField(
            res::IDC_EQUIL_INTERVAL, &m_pSection->m_rows[0].interval, EquilSecondsDesc(),
            controls.IdIfPresent(res::IDC_EQUIL_INTERVAL_LABEL), controls.IdIfPresent(res::IDC_EQUIL_INTERVAL_UNIT)));
        if (m_pInterval) AddFileStateLockedField(m_pInterval, m_nLockMask);
    } else if (controls.Has(res::IDC_EQUIL_GRID)) {
        m_pTable = new CEquilIntTableEditor(this, res::IDC_EQUIL_GRID, m_pSection, m_bAbsolute);
        AddSubEditor(m_pTable);
        m_pTable->BindRowButtons(res::IDC_GRID_INSERT, res::IDC_GRID_DELETE, res::IDC_GRID_CLEAR, res::IDC_GRID_APPEND);
    }
    if (controls.Has(res::IDC_EQUIL_TIME)) {
        // The fixed time where the method can choose it, else the high-pressure delay.
        std::uint16_t* member = controls.Has(res::IDC_EQUIL_METHOD_LAST) ? &m_pSection->m_fixedTime : &m_pSection->m_highPressureDelay;
        m_pTime = AddTypedField(new CFixedNumericEditField(res::IDC_EQUIL_TIME, member, EquilSecondsDesc(), 0,
                                                           controls.IdIfPresent(res::IDC_EQUIL_TIME_UNIT)));
        if (m_pTime) AddFileStateLockedField(m_pTime, m_nLockMask);
    }
    if (controls.Has(res::IDC_EQUIL_TIME_LABEL)) {
        auto* text = AddTypedField(new CUnitText(res::IDC_EQUIL_TIME_LABEL, GetUnitSelectionGasPressureSym(),
                                                 {{{38, res::IDS_EQUIL_DELAY_UPPER}, {39, res::IDS_EQUIL_DELAY_LOWER}, {}}}));
        if (text) AddFileStateLockedField(text, kEquilUnitTextMask);
    }
    if (m_pMethod) {
        if (m_pInterval) m_pMethod->EnableWhenSelected(m_pInterval, res::IDC_EQUIL_METHOD_FIRST, false);
        // The time field follows the method only when it is bound to the fixed time. As the
        // high-pressure delay it has no method button to depend on.
        if (m_pTime && controls.Has(res::IDC_EQUIL_METHOD_LAST))
            m_pMethod->EnableWhenSelected(m_pTime, res::IDC_EQUIL_METHOD_LAST, false);
        SetFirstFocusField(m_pMethod);
    } else if (m_pInterval) {
        SetFirstFocusField(m_pInterval);
    }
}

void CGasAdsAnalysisEquilEditor::ShowDelayControls() {
    // Absolute mode hides the field, its label and its unit together, whichever member the field
    // is bound to.
    for (int id : {res::IDC_EQUIL_TIME, res::IDC_EQUIL_TIME_LABEL, res::IDC_EQUIL_TIME_UNIT}) ShowControl(id, !m_bAbsolute);
}

void CGasAdsAnalysisEquilEditor::LockByFileState() {
    std::uint16_t status = 0;
    const EVHIResponse answer = QuerySectionFileStatus(*this, status);
    if (answer == VHI_REFUSE) return;
    // Status 8 shares no bit with either mask (8 & 7 is 0), so an unanswered query leaves the
    // table editable.
    if (answer != VHI_HANDLED) status = kEquilStatusUnanswered;
    ApplyFileStateLock(status, true);
    // The table is not registered as a locked field, so the mask is tested here by hand. Status 2
    // makes it read-only under mask 7 (2 & 7 is 2) but not under mask 5 (2 & 5 is 0).
    if (m_pTable && (status & m_nLockMask) != 0) m_pTable->SetReadOnlyMode(true);
}

void CGasAdsAnalysisEquilEditor::SetAbsoluteMode(bool absolute) {
    // Stored first, because ShowDelayControls reads it.
    m_bAbsolute = absolute;
    if (m_pTable) m_pTable->SetAbsoluteMode(absolute);
    ShowDelayControls();
}
