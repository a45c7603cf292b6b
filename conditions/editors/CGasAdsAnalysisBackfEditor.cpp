/*
 * Binds the section's two switches to check fields and offers the gas through one of two controls,
 * whichever the template holds: an adsorptive selector or a plain list of names. The constructor
 * creates and attaches the fields, sets the selector's state, fills the list and only then applies
 * the file's state lock. Later changes arrive through the event handlers; those of the switches
 * read the section's members, so the section must hold the new value by the time they run.
 */
#include "conditions/editors/CGasAdsAnalysisBackfEditor.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasAdsAnalysisBackf.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/AdsorptiveFileCache.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "resources/ids/ConditionsEditors.h"

namespace {
constexpr std::uint16_t kBackfStatusSelectorLocked = 2;
constexpr std::int16_t kBackfPublicAttribute = 10;  // "0" on the adsorptive files every product offers
const char16_t* const kBackfHelium = u"He";

CFileSpec BackfOwnerFile(const CGasAdsAnalysisBackf* section) {
    const CCoordSubset* owner = section ? section->GetOwner() : nullptr;
    return owner ? owner->GetFileSpec() : CFileSpec();
}

bool BackfSameName(const CStr& a, const CStr& b) { return a.CompareNoCase(b) == 0; }
} // namespace

CGasAdsAnalysisBackfEditor::CGasAdsAnalysisBackfEditor(int templateId, CGasAdsAnalysisBackf* section,
                                                       CContainer* container)
    : CVHEditor(templateId, container, section, BackfOwnerFile(section)), m_pSection(section) {
    if (!m_pSection) return;
    // Settled before CreateFields, which registers the fields with it. The feature drops bit 2
    // from the mask: 7 (binary 111) becomes 5 (binary 101).
    m_nLockMask = GetOwnerFeatureSet(m_pSection->GetOwner()).IsEnabled(kFeatureLockMask) ? 5 : 7;
    CreateFields();
    AttachFields();
    UpdateSelector();
    if (m_pGas) FillBackfillGasList();
    std::uint16_t status = 0;
    if (QuerySectionFileStatus(*this, status) == VHI_HANDLED) ApplyFileStateLock(status, true);
}

void CGasAdsAnalysisBackfEditor::CreateFields() {
    const SectionControls controls(*this);
    const auto accepted = CEventServer::EV_VALUE_ACCEPTED;
    if (controls.Has(res::IDC_BACKFILL)) {
        m_pBackfill = AddCheckField(&m_pSection->m_backfill, res::IDC_BACKFILL);
        if (m_pBackfill) {
            AddFileStateLockedField(m_pBackfill, m_nLockMask);
            m_pBackfill->GetChangedServer().Subscribe(this, accepted, 0, 0, &CGasAdsAnalysisBackfEditor::OnBackfillChanged);
            SetFirstFocusField(m_pBackfill);
        }
    }
    m_pTerminal = AddCheckField(&m_pSection->m_terminalBackfill, res::IDC_TERMINAL_BACKFILL);
    CVHStaticField* label = AddStaticField(res::IDC_BACKFILL_GAS_LABEL);
    if (m_pTerminal) {
        AddFileStateLockedField(m_pTerminal, m_nLockMask);
        m_pTerminal->GetChangedServer().Subscribe(this, accepted, 0, 0, &CGasAdsAnalysisBackfEditor::OnTerminalChanged);
        if (label) m_pTerminal->EnableWhenChecked(label, false);
    }
    if (label) AddFileStateLockedField(label, m_nLockMask);
    // The selector needs both its control and an adsorptive in the section. If either is missing,
    // the name list is used where the template has it, so at most one of m_pSelector and m_pGas is
    // set.
    CTermBackfillAdsorptiveData* adsorptive = m_pSection->GetAdsorptive();
    if (controls.Has(res::IDC_BACKFILL_ADSORPTIVE) && adsorptive) {
        m_pSelector = AddTypedField(new CLocalAdsorptiveCombo(res::IDC_BACKFILL_ADSORPTIVE, *adsorptive));
        if (m_pSelector) {
            if (!GetOwnerFeatureSet(m_pSection->GetOwner()).IsEnabled(kFeatureAllAdsorptives))
                m_pSelector->AddAttributeFilter(kBackfPublicAttribute, CStr(u"0"), true);
            m_pSelector->SetResetCompressibility(true);
            // The selector keeps the fixed mask 7 even where the feature has reduced the other
            // fields to 5.
            AddFileStateLockedField(m_pSelector, kSelectorLockMask);
        }
    } else if (controls.Has(res::IDC_BACKFILL_GAS)) {
        m_pGas = AddTypedField(new CVHComboBoxTypedField<int>(res::IDC_BACKFILL_GAS, &m_nGasIndex));
        if (m_pGas) {
            AddFileStateLockedField(m_pGas, m_nLockMask);
            m_pGas->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                    &CGasAdsAnalysisBackfEditor::OnGasSelected);
        }
    }
}

void CGasAdsAnalysisBackfEditor::FillBackfillGasList() { FillBackfillGasList(GetAdsorptiveFileCache()); }

void CGasAdsAnalysisBackfEditor::FillBackfillGasList(const std::vector<SAdsorptiveFileRecord>& files) {
    if (!m_pGas) return;
    // Notifications stay off while the list is rebuilt, so that OnGasSelected does not write a
    // passing selection into the section. The earlier setting is put back at the end.
    const bool notify = m_pGas->SetNotifyChanges(false);
    m_pGas->ResetContent();
    // With "N2" stored and files named "he", "n2" and "Ar", the list becomes He, N2, Ar and index
    // 1 is selected.
    std::vector<CStr> names{CStr(kBackfHelium)};
    if (!BackfSameName(m_pSection->m_gasName, names.front())) names.push_back(m_pSection->m_gasName);
    for (const SAdsorptiveFileRecord& file : files) {
        if (file.mnemonic.IsEmpty()) continue;
        bool listed = false;
        for (const CStr& name : names) listed = listed || BackfSameName(name, file.mnemonic);
        if (!listed) names.push_back(file.mnemonic);
    }
    // The stored name is in the list by now, either as helium or as its own entry, so the loop
    // finds it.
    int selected = 0;
    for (std::size_t i = 0; i < names.size(); ++i) {
        m_pGas->AddItem(names[i], static_cast<std::int32_t>(i), false);
        if (BackfSameName(names[i], m_pSection->m_gasName)) selected = static_cast<int>(i);
    }
    m_pGas->SetCurSel(selected, true);
    m_nGasIndex = selected;
    m_pGas->SetNotifyChanges(notify);
}

int CGasAdsAnalysisBackfEditor::OnGasSelected(zEvent*) {
    // The section keeps the gas by name, because a position in the list changes with the files
    // present. A negative index means no selection and leaves the stored name alone.
    const int index = m_pGas ? m_pGas->GetCurSel() : -1;
    if (index >= 0) m_pSection->m_gasName = m_pGas->GetItemText(index);
    return 0;
}

int CGasAdsAnalysisBackfEditor::OnBackfillChanged(zEvent*) {
    // Only switching off asks for confirmation. The flag keeps out a change event that arrives
    // while the question is open or while RefreshFields shows the switch put back on.
    if (m_bAsking || m_pSection->m_backfill != 0) return 0;
    m_bAsking = true;
    SLogAnswer answer = kAnswerNotAsked;
    if (AnswerIsSecond(AskYesNoId(answer, res::IDS_BACKFILL_SWITCH_OFF, GetWindow()))) {
        m_pSection->m_backfill = 1;
        RefreshFields();
    }
    m_bAsking = false;
    return 0;
}

int CGasAdsAnalysisBackfEditor::OnTerminalChanged(zEvent*) {
    UpdateSelector();
    return 0;
}

void CGasAdsAnalysisBackfEditor::UpdateSelector() {
    if (!m_pSelector) return;
    std::uint16_t status = 0;
    // While status bit 2 is set, or when the query is not handled, the selector's state is left as
    // it is; otherwise the terminal switch could enable a selector that the file's state has
    // locked.
    if (QuerySectionFileStatus(*this, status) != VHI_HANDLED || (status & kBackfStatusSelectorLocked) != 0) return;
    m_pSelector->Enable(m_pSection->m_terminalBackfill != 0);
}

void CGasAdsAnalysisBackfEditor::RestoreTrackedData() {
    CVHEditor::RestoreTrackedData();
    if (m_pSelector) m_pSelector->LoadControl();
}
