/*
 * Hosts a pressure table grid as a sub-editor and decides when its rows and buttons may be used.
 * The constructor builds the grid, applies the absolute-pressure setting, then asks for the file's
 * status and locks the page accordingly. Later refreshes repeat the absolute-mode step and query
 * the status anew.
 */
#include "conditions/editors/CGasAdsPressTableEditor.h"

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/CPressureTableBase.h"
#include "conditions/editors/CPTable.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CSubsetOptions.h"
#include "editor/containers/CContainer.h"
#include "editor/grid/CVHGridField.h"
#include "resources/ids/ConditionsEditors.h"

namespace {
constexpr std::uint16_t kPTableStatusKeptByFeature = 2;
constexpr std::uint16_t kPTableStatusKeptByFeatureToo = 32;
constexpr std::uint16_t kPTableStatusNoButtons = 4;

CFileSpec PTableOwnerFile(const CGasAdsAnalysisCond* conditions) { return conditions ? conditions->GetFileSpec() : CFileSpec(); }
} // namespace

CGasAdsPressTableEditor::CGasAdsPressTableEditor(int templateId, CPressureTableBase* table, CContainer* container,
                                                 CGasAdsAnalysisCond* conditions)
    : CVHEditor(templateId, container, conditions, PTableOwnerFile(conditions)), m_pConditions(conditions) {
    // With no table m_pTable stays null, which SetReadOnly and RefreshAbsoluteMode both check for.
    if (!table) return;
    const bool highRange = m_pConditions && Features().IsEnabled(kFeatureHighRange);
    m_pTable = new CPTable(this, res::IDC_PTABLE_GRID, m_pConditions ? PTableAnalysis : PTableRelative, table, true, highRange);
    m_pTable->SetShowRangeColumns(Features().IsEnabled(kFeatureRangeColumns));
    AddSubEditor(m_pTable);
    m_pTable->BindRowButtons(res::IDC_GRID_INSERT, res::IDC_GRID_DELETE, res::IDC_GRID_CLEAR, res::IDC_GRID_APPEND);
    AttachFields();
    if (m_pConditions) RefreshAbsoluteMode(m_pConditions->m_absolutePressures != 0);
    std::uint16_t status = 0;
    const EVHIResponse answer = QueryStatus(status);
    // A refused query leaves m_status at kStatusUnanswered and applies no lock. An answer that is
    // neither refused nor handled also gives 8, but does go through the lock.
    if (answer == VHI_REFUSE) return;
    m_status = answer == VHI_HANDLED ? status : kStatusUnanswered;
    ApplyFileStateLock(m_status, true);
    // SetReadOnly can still decline: with the lock-mask feature on, status 2 leaves the grid as it
    // is, while 1 and 4 make it read-only.
    if (m_status == 1 || m_status == 2 || m_status == 4) SetReadOnly(true);
}

const CSubsetOptions& CGasAdsPressTableEditor::Features() const { return GetOwnerFeatureSet(m_pConditions); }

EVHIResponse CGasAdsPressTableEditor::QueryStatus(std::uint16_t& status) { return QuerySectionFileStatus(*this, status); }

void CGasAdsPressTableEditor::SetReadOnly(bool readOnly) {
    if (!m_pTable) return;
    if (m_pConditions && Features().IsEnabled(kFeatureLockMask)) {
        std::uint16_t status = 0;
        // The status is queried afresh and not taken from m_status. The early return ignores the
        // argument, so in these statuses neither true nor false changes the grid's mode.
        if (QueryStatus(status) == VHI_HANDLED && (status == kPTableStatusKeptByFeature || status == kPTableStatusKeptByFeatureToo))
            return;
    }
    m_pTable->SetReadOnlyMode(readOnly);
}

void CGasAdsPressTableEditor::RefreshAbsoluteMode(bool absolute) {
    if (!m_pTable) return;
    m_pTable->SetAbsoluteMode(absolute);
    // The container is told only while the page has no errors.
    if (!HasErrors())
        if (CContainer* container = GetContainer()) container->UpdateEditorState(this);
    // Buttons are left untouched for a read-only grid, an unhandled query or status 4, so this
    // step cannot switch them back on there.
    if (m_pTable->IsReadOnly()) return;
    std::uint16_t status = 0;
    if (QueryStatus(status) != VHI_HANDLED || status == kPTableStatusNoButtons) return;
    for (int id : {res::IDC_GRID_INSERT, res::IDC_GRID_APPEND, res::IDC_GRID_CLEAR}) EnableControl(id, true);
    // Delete only away from the last grid row.
    const CVHGridField* grid = m_pTable->GetGrid();
    const int row = grid ? grid->GetStoredFocusCell().row : -1;
    const int last = grid ? grid->GetRowCount() - 1 : -1;
    // With five rows the last index is 4: focus on row 2 enables Delete, focus on row 4 disables
    // it. Without a grid or focus the row is -1, which also disables it.
    EnableControl(res::IDC_GRID_DELETE, row >= 0 && row != last);
}

void CGasAdsPressTableEditor::RefreshFields() {
    // The base refresh does not replace the absolute-mode step, which reads the switch again in
    // case it has changed.
    CVHEditor::RefreshFields();
    if (m_pConditions) RefreshAbsoluteMode(m_pConditions->m_absolutePressures != 0);
}
