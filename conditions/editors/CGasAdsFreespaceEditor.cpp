/*
 * Builds a page of free-space fields over a section and keeps the section, the controls and the
 * file's state in step. The constructor reads the owner's feature set, creates and attaches the
 * fields, adjusts labels and finally applies the file-state lock. Most values are edited directly
 * in the section, but the cold value can go through the plain double m_dColdNumber, which
 * StoreColdNumber copies back after an accepted edit and on commit. The feature flags must be read
 * before CreateFields, which depends on them.
 */
#include "conditions/editors/CGasAdsFreespaceEditor.h"

#include "conditions/CGasAdsFreespace.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Window.h"
#include "resources/ids/ConditionsEditors.h"

#include <cmath>

namespace {
constexpr double kFsColdNumberLimit = 10.0;

// The cold value as a plain number: 4 decimals in a field of 8, -10 to 10.
const TNumericDesc<double>& FsColdNumberDesc() {
    static const TNumericDesc<double> desc = [] {
        SNumberStyle entry;
        entry.width = 8;
        entry.decimals = 4;
        SNumberStyle text;
        text.decimals = 4;
        return TNumericDesc<double>{SNumericFormat(CUnits(), entry, text), -kFsColdNumberLimit, kFsColdNumberLimit, 0.0};
    }();
    return desc;
}

// Runs in the base-class initializer, before the constructor body can test the section, so it
// copes with a null section or owner by returning an empty file spec.
CFileSpec FsOwnerFile(const CGasAdsFreespace* section) {
    const CCoordSubset* owner = section ? section->GetOwner() : nullptr;
    return owner ? owner->GetFileSpec() : CFileSpec();
}
} // namespace

CGasAdsFreespaceEditor::CGasAdsFreespaceEditor(int templateId, CGasAdsFreespace* section, CContainer* container)
    : CVHEditor(templateId, container, section, FsOwnerFile(section)), m_pSection(section) {
    // Without a section the page stays empty: no fields are made, and m_bColdNumber stays false,
    // which keeps StoreColdNumber from using the null pointer.
    if (!m_pSection) return;
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    // The mask is handed to every lock registration in CreateFields, so it has to be chosen first.
    // In binary 7 is 111 and 5 is 101, so the feature drops the bit of value 2.
    m_nLockMask = features.IsEnabled(kFeatureLockMask) ? 5 : 7;
    m_bColdNumber = features.IsEnabled(kFeatureColdNumber);
    // A stored value outside the plain number's range is replaced by 0 in the section itself: 12.5
    // becomes 0, while -10 is kept because the limit is inclusive. This comes before the copy is
    // taken, so that both start out equal.
    if (m_bColdNumber && std::fabs(m_pSection->m_cold.Get()) > kFsColdNumberLimit) m_pSection->m_cold.Set(0.0);
    m_dColdNumber = m_pSection->m_cold.Get();
    CreateFields();
    AttachFields();
    if (features.IsEnabled(kFeatureSystemLabels)) {
        ui::Window* window = GetWindow();
        ui::Window* warm = window ? window->GetDlgItem(res::IDC_FS_WARM_LABEL) : nullptr;
        // In plain-number mode the cold label keeps the template's text, so its window is not even
        // looked up.
        ui::Window* cold = window && !m_bColdNumber ? window->GetDlgItem(res::IDC_FS_COLD_LABEL) : nullptr;
        if (warm) warm->SetWindowText(CStr(res::IDS_FS_WARM_SYSTEM).Str());
        if (cold) cold->SetWindowText(CStr(res::IDS_FS_COLD_SYSTEM).Str());
    }
    std::uint16_t status = 0;
    // The lock comes last because it works on the fields registered during CreateFields. If the
    // status query is not handled, no lock is applied here.
    if (QuerySectionFileStatus(*this, status) == VHI_HANDLED) ApplyFileStateLock(status, true);
}

// Creates a field only after finding its main control in the template, since templates differ in
// what they hold. The type radio has to come first, because whileType links the later fields to it
// and does nothing while m_pType is null.
void CGasAdsFreespaceEditor::CreateFields() {
    const SectionControls controls(*this);
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pSection->GetOwner());
    auto numeric = [&](int id, int label, int unit, TFormattedNumeric<double>* value) -> CVHNumericEditField* {
        return AddTypedField(new CVHNumericEditField(id, value, controls.IdIfPresent(label), controls.IdIfPresent(unit)));
    };
    // The radio spans a continuous range of ids, so its end depends on the template: up to the
    // eighth button if that exists, otherwise up to the fifth.
    const int lastType = controls.Has(res::IDC_FS_TYPE_EIGHTH) ? res::IDC_FS_TYPE_EIGHTH : res::IDC_FS_TYPE_FIFTH;
    if (controls.Has(res::IDC_FS_TYPE_FIRST))
        m_pType = AddTypedField(new CVHRadioField(res::IDC_FS_TYPE_FIRST, lastType, &m_pSection->m_type));
    auto whileType = [&](CVHField* field, int value) {
        // Button ids follow the type values: the button for type n has the id of the first button
        // plus n. Renumbering either side alone would tie fields to the wrong button.
        if (field && m_pType) m_pType->EnableWhenSelected(field, res::IDC_FS_TYPE_FIRST + value, false);
    };
    if (controls.Has(res::IDC_FS_WARM)) {
        m_pWarm = numeric(res::IDC_FS_WARM, res::IDC_FS_WARM_LABEL, res::IDC_FS_WARM_UNIT, &m_pSection->m_warm);
        whileType(m_pWarm, FreeSpaceEntered);
    }
    if (controls.Has(res::IDC_FS_COLD)) {
        if (m_bColdNumber) {
            // The field edits m_dColdNumber and not the section, so each accepted value has to be
            // copied over by the handler subscribed below. Without it the section would stay
            // behind until CommitAll.
            m_pCold = AddTypedField(new CVHNumericEditField(res::IDC_FS_COLD, &m_dColdNumber, FsColdNumberDesc(), 0,
                                                            controls.IdIfPresent(res::IDC_FS_COLD_UNIT)));
            if (m_pCold)
                m_pCold->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                      &CGasAdsFreespaceEditor::OnColdNumberAccepted);
        } else {
            m_pCold = numeric(res::IDC_FS_COLD, res::IDC_FS_COLD_LABEL, res::IDC_FS_COLD_UNIT, &m_pSection->m_cold);
        }
        whileType(m_pCold, FreeSpaceEntered);
    }
    if (controls.Has(res::IDC_FS_MEASURE)) {
        m_pMeasure = AddTypedField(new CVHCheckField(res::IDC_FS_MEASURE, &m_pSection->m_measure));
        m_pEvacuation = numeric(res::IDC_FS_EVACUATION, res::IDC_FS_EVACUATION_LABEL, res::IDC_FS_EVACUATION_UNIT,
                                &m_pSection->m_evacuationTime);
        whileType(m_pMeasure, FreeSpaceMeasured);
        whileType(m_pEvacuation, FreeSpaceMeasured);
    }
    if (controls.Has(res::IDC_FS_OUTGAS)) {
        m_pOutgas = AddTypedField(new CVHCheckField(res::IDC_FS_OUTGAS, &m_pSection->m_outgasTest));
        m_pOutgasDuration = numeric(res::IDC_FS_OUTGAS_DURATION, res::IDC_FS_OUTGAS_LABEL, res::IDC_FS_OUTGAS_UNIT,
                                    &m_pSection->m_outgasDuration);
        whileType(m_pOutgas, FreeSpaceMeasured);
        // The duration depends on the outgas check box and is not linked to the type radio
        // directly.
        if (m_pOutgas && m_pOutgasDuration) m_pOutgas->EnableWhenChecked(m_pOutgasDuration, false);
    }
    CVHNumericEditField* second[3] = {};
    if (features.IsEnabled(kFeatureSecondMethod)) {
        // Label and unit ids are derived from the edit's id, one below and one above, so the
        // resource ids must stay in consecutive threes.
        second[0] = numeric(res::IDC_FS_SECOND_EVACUATION, res::IDC_FS_SECOND_EVACUATION - 1,
                            res::IDC_FS_SECOND_EVACUATION + 1, &m_pSection->m_secondEvacuationTime);
        second[1] = numeric(res::IDC_FS_SECOND_WARM, res::IDC_FS_SECOND_WARM - 1, res::IDC_FS_SECOND_WARM + 1,
                            &m_pSection->m_secondWarm);
        second[2] = numeric(res::IDC_FS_SECOND_COLD, res::IDC_FS_SECOND_COLD - 1, res::IDC_FS_SECOND_COLD + 1,
                            &m_pSection->m_secondCold);
        // Entries may be null here; whileType skips them.
        for (CVHNumericEditField* field : second) whileType(field, FreeSpaceMeasuredSecondMethod);
    }
    // Every field but the outgas duration follows the file's state.
    for (CVHField* field : {static_cast<CVHField*>(m_pType), static_cast<CVHField*>(m_pWarm),
                            static_cast<CVHField*>(m_pCold), static_cast<CVHField*>(m_pMeasure),
                            static_cast<CVHField*>(m_pEvacuation), static_cast<CVHField*>(m_pOutgas),
                            static_cast<CVHField*>(second[0]), static_cast<CVHField*>(second[1]),
                            static_cast<CVHField*>(second[2])})
        if (field) AddFileStateLockedField(field, m_nLockMask);
}

void CGasAdsFreespaceEditor::SetModified(bool modified) {
    // A null file key means there is no file to report on, so the hub is left out and only the
    // base class is told.
    if (modified)
        if (CVHIHub* hub = CVHIHub::GetInstance(); hub && !GetFileKey().IsNull()) hub->NotifyChanged(this, GetFileKey(), 0);
    CVHEditor::SetModified(modified);
}

bool CGasAdsFreespaceEditor::CommitAll() {
    // The base class must commit first: that brings the text still in the cold field into
    // m_dColdNumber, which is then stored. The other way round, the section would receive the
    // previous number.
    const bool all = CVHEditor::CommitAll();
    StoreColdNumber();
    return all;
}

int CGasAdsFreespaceEditor::OnColdNumberAccepted(zEvent*) {
    StoreColdNumber();
    return 0;
}

void CGasAdsFreespaceEditor::StoreColdNumber() {
    // Does nothing when the field edits m_cold directly, since m_dColdNumber is then just the
    // value read at construction and would overwrite newer input.
    if (m_bColdNumber && m_pCold) m_pSection->m_cold.Set(m_dColdNumber);
}
