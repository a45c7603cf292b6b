/*
 * Carries a tube gas choice from the combo into the section and from there onto the page.
 * Selecting a record copies its names, saturation-pressure table and manifold pressure over the
 * section's own, then the short name and the two range labels are redrawn from the section.
 * SaveTubeGas has to run before a choice can be made, because the current-name line restores from
 * its copies. The label updates do nothing when the page has no window or lacks the control.
 */
#include "conditions/editors/CPoAndTEditor.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/PoAndTChoices.h"
#include "conditions/PoAndTDC.h"
#include "conditions/editors/CAdsorptiveComboBox.h"
#include "conditions/editors/PoAndTPages.h"
#include "datafiles/CCoordSubset.h"
#include "editor/containers/CContainer.h"
#include "foundation/CEventServer.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "platform/ui/Window.h"
#include "resources/ids/AdsorptiveEditors.h"
#include "resources/ids/ConditionsEditors.h"

#include <boost/format.hpp>

namespace {
// Runs inside the constructor's base initializer, so it has to cope with a null section itself. A
// null section or a missing owner gives an empty CFileSpec.
CFileSpec PoTOwnerFile(const PoAndTDC* section) {
    const CCoordSubset* owner = section ? section->GetOwner() : nullptr;
    return owner ? owner->GetFileSpec() : CFileSpec();
}
} // namespace

CPoAndTEditor::CPoAndTEditor(int templateId, PoAndTDC* section, CContainer* container)
    : CVHEditor(templateId, container, section, PoTOwnerFile(section)), m_pSection(section) {}

void CPoAndTEditor::OnRelatedDataChanged(const SFileKey& key) {
    CVHEditor::OnRelatedDataChanged(key);
    OnUnitsChanged();
}

CAdsorptiveComboBox* CPoAndTEditor::AddTubeGasCombo(std::uint32_t lockMask) {
    m_pCombo = AddTypedField(new CAdsorptiveComboBox(res::IDC_POT_TUBE_GAS, m_pSection->m_longName));
    // m_pCombo stays null when the field could not be added; the selection and table handlers test
    // for that.
    if (!m_pCombo) return nullptr;
    AddFileStateLockedField(m_pCombo, lockMask);
    m_pCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CPoAndTEditor::OnTubeGasSelected);
    return m_pCombo;
}

void CPoAndTEditor::SaveTubeGas() {
    // These four values are one set with the restoring branch of OnTubeGasSelected: a value added
    // here has to be added there too.
    m_savedShortName = m_pSection->m_shortName;
    m_savedLongName = m_pSection->m_longName;
    m_savedTable = m_pSection->m_psatTable;
    m_savedManifold = m_pSection->m_manifoldPressure;
}

// With neither a record nor the current-name line selected, the section keeps its values and the
// labels are still refreshed.
int CPoAndTEditor::OnTubeGasSelected(zEvent*) {
    if (!m_pCombo) return 0;
    if (CGasAdsAdsorptiveData* record = m_pCombo->GetSelectedAdsorptive()) {
        m_pSection->m_shortName = record->GetSecondName();
        m_pSection->m_longName = record->GetComment();
        m_pSection->m_psatTable = record->GetPsatVsT();
        m_pSection->m_manifoldPressure = record->GetData().ManifoldPressure.Get();
    } else if (m_pCombo->IsCurrentNameSelected()) {
        m_pSection->m_shortName = m_savedShortName;
        m_pSection->m_longName = m_savedLongName;
        m_pSection->m_psatTable = m_savedTable;
        m_pSection->m_manifoldPressure = m_savedManifold;
    }
    if (ui::Window* w = GetWindow(); w && w->GetDlgItem(res::IDC_POT_TUBE_SHORT))
        w->GetDlgItem(res::IDC_POT_TUBE_SHORT)->SetWindowText(m_pSection->m_shortName.Str());
    ShowTablePressureRange();
    ShowTableTemperatureRange();
    return 0;
}

int CPoAndTEditor::OpenPsatTable(zEvent*) {
    ui::Window* page = GetWindow();
    if (!page || !page->GetDlgItem(res::IDC_POT_TUBE_SHORT)) return 0;
    CStr title = CStr(res::IDS_POT_UNNAMED_TABLE);
    // A negative index means no selection, so the unnamed title stays.
    if (m_pCombo && m_pCombo->GetCurSel() >= 0) title = m_pCombo->GetItemText(m_pCombo->GetCurSel());
    OpenPsatTablePane(*this, m_pSection->m_psatTable, title);
    return 0;
}

void CPoAndTEditor::ShowTablePressureRange() {
    ui::Window* label = GetWindow() ? GetWindow()->GetDlgItem(res::IDC_POT_PRESSURE_RANGE) : nullptr;
    if (!label) return;
    const CPsatVsTDC& table = m_pSection->m_psatTable;
    // An empty table has no row 0 to read, so the label starts at 0. The range is the first and
    // last row as stored, not a computed minimum and maximum.
    const DPoPress first(table.GetCount() ? table.GetPressure(0) : 0.0);
    const DPoPress last(table.GetLastPressure());
    const CStr text(FormatFromResource(res::IDS_POT_PRESSURE_RANGE) % first.Format() % last.Format() % first.GetUnitLabel());
    label->SetWindowText(text.Str());
}

void CPoAndTEditor::ShowTableTemperatureRange() {
    ui::Window* label = GetWindow() ? GetWindow()->GetDlgItem(res::IDC_POT_TEMPERATURE_RANGE) : nullptr;
    if (!label) return;
    const CPsatVsTDC& table = m_pSection->m_psatTable;
    const DBathTemp first(table.GetCount() ? table.GetTemperature(0) : 0.0);
    const DBathTemp last(table.GetLastTemperature());
    const CStr text(FormatFromResource(res::IDS_POT_TEMPERATURE_RANGE) % first.Format() % last.Format() % first.GetUnitLabel());
    label->SetWindowText(text.Str());
}

void CPoAndTEditor::ShowUnitTitle() { ShowPoUnitTitle(*this); }

// The leading :: reaches the free function; the bare name would find this member, which takes no
// window.
void CPoAndTEditor::ReplaceInChildTexts(const CStr& from, const CStr& to) { ::ReplaceInChildTexts(GetWindow(), from, to); }
