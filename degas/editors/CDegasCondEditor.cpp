/*
 * Edits one set of degas conditions in place, on a page whose fields depend on the ramp rate kind.
 * The constructor adds the fields, attaches them to their controls and then applies the lock for
 * the file's state. Most fields point straight at members of m_pCond, so choosing a file or taking
 * over a port copies values into that same object, refreshes the fields and the table, and marks
 * the page modified.
 */
#include "degas/editors/CDegasCondEditor.h"

#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "degas/CDegasCond.h"
#include "degas/editors/DegasFileCombo.h"
#include "degas/editors/CDegasTableEditor.h"
#include "degas/editors/DegasUnitLookup.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CFixedNumericEditField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHNumericEditField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "resources/ids/DegasEditors.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>

namespace {
constexpr int kDegasPortCount = 6;
constexpr std::uint16_t kDegasStateNobody = 8;

// The state is compared as a whole number, not as mask bits: 1, 2 and 32 lock the table, 3 does
// not.
bool DegasStateLocksTable(int state) { return state == 1 || state == 2 || state == 32; }

// A take-over combo: it starts on its first entry and a refresh of the page keeps the choice.
class DegasTakeOverCombo : public CVHComboBoxField {
public:
    using CVHComboBoxField::CVHComboBoxField;
    void LoadControl() override {
        if (GetWnd() && GetCurSel() < 0) SetCurSel(0, true);
    }
};

// A value inside its limits as displayed is moved onto them; one outside is left as computed.
double DegasSnap(double value, const TNumericDesc<double>& desc) {
    return desc.IsWithinLimits(value) ? std::clamp(value, desc.lowerLimit, desc.upperLimit) : value;
}
} // namespace

CDegasCondEditor::CDegasCondEditor(int templateId, CDegasCond* cond, CContainer* container)
    : CVHEditor(templateId, container, cond, cond ? cond->GetFileSpec() : CFileSpec()), m_pCond(cond) {
    // Without conditions there is nothing for the fields to point at, so the page gets none and no
    // file state is asked for.
    if (!m_pCond) return;
    const std::uint16_t kind = m_pCond->GetRampRateKind();
    const CSubsetOptions& features = GetOwnerFeatureSet(m_pCond);
    const bool standardVacuum = features.IsEnabled(CDegasCond::kFeatureStandardVacuum);

    m_fileComboText = m_pCond->GetComment();
    m_pFileCombo = AddTypedField(NewDegasFileCombo(res::IDC_DEGAS_FILE_COMBO, m_fileComboText));
    AddFileStateLockedField(m_pFileCombo, kHeaderLockedMask);
    // The full id range is accepted because this server belongs to the one combo; the take-over
    // combos filter by their own id.
    m_pFileCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0,
                                                 std::numeric_limits<std::uint32_t>::max(), &CDegasCondEditor::OnFileChosen);

    // Kinds 2 and 4 get the table, kind 1 the three soak fields. Evacuation fields go to kinds 1
    // and 2, and to kind 4 in layout variant 2 alone, so kind 4 in another variant shows the table
    // without them. A kind outside these three is left with the file combo.
    if (kind == 2 || kind == 4) {
        m_pTable = new CDegasTableEditor(this, res::IDC_DEGAS_GRID, &m_pCond->GetTable());
        m_pTable->BindRowButtons(res::IDC_DEGAS_GRID_INSERT, res::IDC_DEGAS_GRID_DELETE, res::IDC_DEGAS_GRID_DELETE_ALL,
                                 res::IDC_DEGAS_GRID_APPEND);
    }
    if (kind == 1) {
        AddLocked(new CVHNumericEditField(res::IDC_DEGAS_SOAK_RAMP, &m_pCond->m_soakRampRate, 218, 220));
        AddLocked(new CVHNumericEditField(res::IDC_DEGAS_SOAK_TEMP, &m_pCond->m_soakTempTarget, 221, 223));
        AddLocked(new CFixedNumericEditField(res::IDC_DEGAS_SOAK_TIME, &m_pCond->m_soakTime, 224, 226));
    }
    // The take-over is offered only where the template has both controls, so a layout without them
    // leaves both combo pointers unused.
    if (kind == 4 && Exists() && GetDlgItem(res::IDC_DEGAS_TAKE_UNIT) && GetDlgItem(res::IDC_DEGAS_TAKE_PORT))
        BuildTakeOverCombos();
    if (kind == 1 || kind == 2 || (kind == 4 && m_pCond->GetLayoutVariant() == 2)) BuildEvacuationFields();

    // Comes after the last field is added, so that the whole set is attached. Showing, selecting
    // and disabling controls follow it, and the file state comes last so that its locks act on the
    // finished page.
    AttachFields();
    if (kind == 4 && !standardVacuum) ShowControl(res::IDC_DEGAS_VACUUM_NOTE, false);
    if (m_pUnitCombo) m_pUnitCombo->SetCurSel(0, true);
    if (m_pPortCombo) m_pPortCombo->SetCurSel(0, true);
    if (m_bTakeOverDisabled)
        for (int id : {res::IDC_DEGAS_TAKE_UNIT, res::IDC_DEGAS_TAKE_PORT, res::IDC_DEGAS_TAKE_UNIT_LABEL,
                       res::IDC_DEGAS_TAKE_PORT_LABEL})
            EnableControl(id, false);
    ApplyFileState();
}

CDegasCondEditor::~CDegasCondEditor() = default;

void CDegasCondEditor::AddLocked(CVHField* field, std::uint32_t mask) {
    // The result of AddField is tested because a field that was not added cannot be registered for
    // locking.
    if (CVHField* added = AddField(field)) AddFileStateLockedField(added, mask);
}

void CDegasCondEditor::BuildTakeOverCombos() {
    m_pUnitCombo = AddTypedField<CVHComboBoxField>(new DegasTakeOverCombo(res::IDC_DEGAS_TAKE_UNIT));
    m_pPortCombo = AddTypedField<CVHComboBoxField>(new DegasTakeOverCombo(res::IDC_DEGAS_TAKE_PORT));
    m_pPortCombo->AddItem(CStr(res::IDS_DEGAS_TAKE_NONE), 0, false);
    const CDegasUnitLookup* lookup = GetDegasUnitLookup();
    const std::vector<int> units = lookup ? lookup->GetUnitsWithSystem() : std::vector<int>{};
    if (units.empty()) {
        m_pUnitCombo->AddItem(CStr(res::IDS_DEGAS_TAKE_NONE), -1, false);
        m_bTakeOverDisabled = true;
        return;
    }
    // One handler serves both combos, since it reads the unit and the port together whichever of
    // them changed.
    for (CVHComboBoxField* combo : {m_pUnitCombo, m_pPortCombo}) {
        const auto id = static_cast<std::uint32_t>(combo->GetControlId());
        combo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, id, id, &CDegasCondEditor::OnPortChosen);
    }
    for (int unit : units) m_pUnitCombo->AddItem(CStr::FromUtf8(std::to_string(unit + 1)), unit, false);
    for (int port = 1; port <= kDegasPortCount; ++port) m_pPortCombo->AddItem(CStr::FromUtf8(std::to_string(port)), port, false);
}

void CDegasCondEditor::BuildEvacuationFields() {
    CDegasCond& c = *m_pCond;
    AddLocked(new CVHNumericEditField(res::IDC_DEGAS_EVAC_RAMP, &c.m_evacRampRate, 200, 202));
    AddLocked(new CVHNumericEditField(res::IDC_DEGAS_EVAC_TEMP, &c.m_evacTempTarget, 203, 205));
    AddLocked(new CVHNumericEditField(res::IDC_DEGAS_EVAC_RATE, &c.m_evacRate, 206, 208));
    AddLocked(new CVHNumericEditField(res::IDC_DEGAS_UNRESTRICTED, &c.m_unresEvac, 209, 211));
    if (GetOwnerFeatureSet(m_pCond).IsEnabled(CDegasCond::kFeatureHeaterB)) {
        // The layout of these units shows the set-point as a vacuum level.
        m_vacLevel.Set(c.m_vacSetPoint.Get() * 1000.0);
        // This field edits m_vacLevel and not the conditions, so an accepted value has to be
        // carried back by OnVacuumLevelChanged. A set-point of 0.02 shows as 20.
        auto* level = new CVHNumericEditField(res::IDC_DEGAS_VACUUM, &m_vacLevel, 212, 214);
        AddLocked(level);
        level->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, res::IDC_DEGAS_VACUUM,
                                            res::IDC_DEGAS_VACUUM, &CDegasCondEditor::OnVacuumLevelChanged);
    } else {
        AddLocked(new CVHNumericEditField(res::IDC_DEGAS_VACUUM, &c.m_vacSetPoint, 212, 214));
    }
    AddLocked(new CVHNumericEditField(res::IDC_DEGAS_EVAC_TIME, &c.m_evacTime, 215, 217));
    AddLocked(new CVHNumericEditField(res::IDC_DEGAS_HOLD, &c.m_holdPress, 227, 229));
    m_pBackfill = new CVHCheckField(res::IDC_DEGAS_BACKFILL, &c.m_backfill);
    AddLocked(m_pBackfill);
    const std::uint16_t kind = c.GetRampRateKind();
    // Kind 1 has no choice of backfill gas, which is why LockForFileState tests m_pBackfillType
    // before using it.
    if (kind == 2 || kind == 4) {
        m_pBackfillType = new CVHRadioField(res::IDC_DEGAS_BACKFILL_GAS, res::IDC_DEGAS_BACKFILL_AIR, &c.m_backfillType);
        AddLocked(m_pBackfillType);
        m_pBackfill->EnableWhenChecked(m_pBackfillType, false);
    }
}

void CDegasCondEditor::ApplyFileState() {
    // State 8 stands when there is no hub, the file key is null or the hub gives no answer of its
    // own. A refusal is different: it returns before any lock is applied and leaves m_nFileState
    // as it was.
    std::uint16_t state = kDegasStateNobody;
    if (CVHIHub* hub = CVHIHub::GetInstance(); hub && !GetFileKey().IsNull()) {
        std::uint16_t answered = 0;
        const EVHIResponse answer = hub->QueryFileStatus(this, GetFileKey(), answered);
        if (answer == VHI_REFUSE) return;
        if (answer == VHI_HANDLED) state = answered;
    }
    LockForFileState(state);
}

void CDegasCondEditor::LockForFileState(std::uint16_t state) {
    m_nFileState = state;
    ApplyFileStateLock(state, true);
    // Has to follow ApplyFileStateLock, which works on the registered fields by state alone and
    // knows nothing of the backfill check; the gas choice stays disabled while backfill is off.
    if (m_pBackfillType && m_pCond->m_backfill == 0) m_pBackfillType->Disable();
    if (m_pTable && DegasStateLocksTable(state)) m_pTable->SetReadOnlyMode(true);
}

int CDegasCondEditor::OnFileChosen(zEvent*) {
    CFileSpec file;
    if (!m_pFileCombo || !m_pFileCombo->GetSelectedFile(file)) return 1;
    std::unique_ptr<CDegasCond> chosen = NewDegasCond(file, VHI_SHARE);
    // A file whose conditions cannot be read gives nothing: defaults taken in silence would
    // look like the file's values.
    if (!chosen || !chosen->IsOpen()) {
        if (chosen) chosen->ReportOpenError();
        else ReportErrorNumber(subseterror::kSectionMissing, file.GetFullPath(), 2);
        return 1;
    }
    // A file can open and still carry an error. Both tests come before CopyValues, so a failed
    // choice leaves the current conditions untouched.
    if (const int error = chosen->GetFileError(); error != 0) {
        ReportErrorNumber(error, file.GetFullPath(), 2);
        return 1;
    }
    m_pCond->CopyValues(*chosen);
    if (CContainer* container = GetContainer()) container->ClearStatusAndRefresh();
    RefreshFields();
    if (m_pTable) m_pTable->Update();
    SetModified(true);
    return 1;
}

// No selection in the unit combo counts as its first line. Position 0 or none in the port combo
// forgets the taken port but keeps the values already copied.
int CDegasCondEditor::OnPortChosen(zEvent*) {
    if (!m_pUnitCombo || !m_pPortCombo) return 1;
    const int unitLine = std::max(0, m_pUnitCombo->GetCurSel());
    const int position = m_pPortCombo->GetCurSel();
    if (position <= 0) {
        m_nTakenPort = 0;
        return 1;
    }
    const CDegasUnitLookup* lookup = GetDegasUnitLookup();
    if (!lookup) return 1;
    const std::shared_ptr<CDegasCond> port = lookup->GetPortConditions(m_pUnitCombo->GetItemValue(unitLine), position - 1);
    if (!port) return 1;
    // The taken-over values become what Cancel returns to.
    UntrackDataContainer(*m_pCond, false);
    m_pCond->CopyValues(*port);
    TrackDataContainer(*m_pCond);
    // m_vacLevel is a separate copy, so it has to follow the new set-point before the fields are
    // refreshed.
    if (m_vacLevel.GetDesc().lowerLimit > 0) m_vacLevel.Set(m_pCond->m_vacSetPoint.Get() * 1000.0);
    RefreshFields();
    if (m_pTable) m_pTable->Update();
    SetModified(true);
    // Set only after the copy, so a failed lookup keeps the port taken before.
    m_nTakenPort = position;
    return 1;
}

int CDegasCondEditor::OnVacuumLevelChanged(zEvent*) {
    const TNumericDesc<double>& desc = m_pCond->m_vacSetPoint.GetDesc();
    // Scaling by 0.001 can put a level typed at its limit a rounding error beyond the set-point's
    // own limit. DegasSnap moves such a value back onto the limit, while one that is really
    // outside goes to Set unchanged.
    m_pCond->m_vacSetPoint.Set(DegasSnap(m_vacLevel.Get() * 0.001, desc));
    return 1;
}
