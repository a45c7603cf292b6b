/*
 * Builds the main conditions page and governs which section pages may stand open beside it. The
 * fields are bound to the shared conditions object, and each section button has m_panes open a
 * page that edits a part of that same object. The editor pointers handed to m_panes let the
 * absolute-pressure switch and file changes reach those pages. A change of collection type closes
 * the pages of the other type, asking first if they hold changes. The file's status decides what
 * can be edited, at construction and again in OnFileChanged.
 */
#include "conditions/editors/CGasAdsAnalysisCondEditor.h"

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/editors/CCombinedPoAndTEditor.h"
#include "conditions/editors/CGasAdsAnalysisEquilEditor.h"
#include "conditions/editors/CGasAdsDoseOptEditor.h"
#include "conditions/editors/CGasAdsPressTableEditor.h"
#include "conditions/editors/CGasAdsPressureOptEditor.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHRadioField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "resources/ids/ConditionsEditors.h"
#include "resources/ids/GasCollection.h"

namespace {
constexpr std::int32_t kAncFileType = 4;  // "*.ANC", category 1
constexpr std::uint32_t kAncFieldMask = 7;
constexpr std::uint32_t kAncButtonMask = 4;
constexpr std::uint32_t kAncFileMask = 3;
constexpr std::uint16_t kAncRunStatus = 4;

// Without a file subsystem the default record is used, so the combo can still be built.
CFileSelectorInfo& ConditionsFilesRecord() {
    CFileSubsystem* files = GetFileSubsystem();
    return files ? files->FindDirectoryInfoForFileType(kAncFileType) : CFileSelectorInfo::GetDefaultRecord();
}
} // namespace

CFileSelectComboField* NewConditionsFileCombo(int controlId, CStr& title) {
    auto* combo = new CFileSelectComboField(controlId, ConditionsFilesRecord(), title, u"*.ANC", true, CStr());
    // Only a load that succeeds marks the page modified.
    combo->DisableModifyMarking();
    return combo;
}

// The conditions are required, since m_panes is bound to them by reference. Feature reads
// m_pConditions while the template ids are being initialised, so that member must stay declared
// ahead of them.
CGasAdsAnalysisCondEditor::CGasAdsAnalysisCondEditor(int templateId, CGasAdsAnalysisCond* conditions, CContainer* container)
    : CVHEditor(templateId, container, conditions, conditions ? conditions->GetFileSpec() : CFileSpec()),
      m_pConditions(conditions),
      m_pressureOptionsTemplate(Feature(kFeatureLongForms) ? res::IDD_DOSE_LIST : res::IDD_DOSE_OPTIONS),
      m_dosingTemplate(Feature(kFeatureLongForms) ? res::IDD_ANC_DOSING_LIST : res::IDD_ANC_DOSING),
      m_pressureTableTemplate(res::IDD_PTABLE_PAGE),
      m_panes(*this, *conditions) {
    CreateFields();
    AttachFields();
    m_panes.CaptionPoButton();
    LockByFileStatus();
    // Taken after the locks, so it records whether the file's status left the combo usable.
    // OnEditAdsorptive passes this starting state on when it opens the adsorptive's editor.
    m_adsorptiveComboEnabled = m_pAdsorptiveCombo && m_pAdsorptiveCombo->IsEnabled();
}

bool CGasAdsAnalysisCondEditor::Feature(std::int32_t id) const {
    return m_pConditions && m_pConditions->GetFeatureSet().IsEnabled(id);
}

void CGasAdsAnalysisCondEditor::CreateFields() {
    const SectionControls controls(*this);
    const auto click = CEventServer::EV_CLICK;
    using Self = CGasAdsAnalysisCondEditor;
    // A template without this control has no choice of collection type: m_pCollectType stays null,
    // the dosing button is hidden, and the code that depends on the type is skipped.
    if (controls.Has(res::IDC_ANC_BY_TABLE)) {
        m_pCollectType = AddTypedField(new CVHRadioField(res::IDC_ANC_BY_TABLE, res::IDC_ANC_BY_DOSING, &m_pConditions->m_collectType));
        AddFileStateLockedField(m_pCollectType, kAncFieldMask);
        m_pCollectType->GetClickedServer().Subscribe(this, click, 0, 0, &Self::OnCollectTypeChanged);
    }
    if (controls.Has(res::IDC_ANC_ABSOLUTE)) {
        m_pAbsolute = AddCheckField(&m_pConditions->m_absolutePressures, res::IDC_ANC_ABSOLUTE);
        AddFileStateLockedField(m_pAbsolute, kAncFieldMask);
        m_pAbsolute->GetClickedServer().Subscribe(this, click, 0, 0, &Self::OnAbsolutePressuresChanged);
    }
    if (controls.Has(res::IDC_ANC_SWITCH_8682)) {
        m_pSwitch8682 = AddCheckField(&m_pConditions->m_switch8682, res::IDC_ANC_SWITCH_8682);
        AddFileStateLockedField(m_pSwitch8682, kAncFieldMask);
    }
    // Yields null and hides the control where the section is not offered, so callers must check
    // the result where that can happen. Buttons are registered with mask 4, a single status bit,
    // while the data fields use 7, which covers three.
    auto button = [&](int id, int (Self::*handler)(zEvent*), bool present) -> CVHButtonField* {
        if (!present) {
            ShowControl(id, false);
            return nullptr;
        }
        CVHButtonField* field = AddTypedField(new CVHButtonField(id, this, handler));
        AddFileStateLockedField(field, kAncButtonMask);
        return field;
    };
    CVHButtonField* table = button(res::IDC_ANC_OPEN_TABLE, &Self::OpenPressureTable, true);
    CVHButtonField* options = button(res::IDC_ANC_OPEN_PRESSURE_OPTIONS, &Self::OpenPressureOptions, true);
    CVHButtonField* dosing = button(res::IDC_ANC_OPEN_DOSING, &Self::OpenDosing, m_pCollectType != nullptr);
    button(res::IDC_ANC_OPEN_PREPARATION, &Self::OpenPreparation, true);
    button(res::IDC_ANC_OPEN_FREE_SPACE, &Self::OpenFreeSpace, true);
    button(res::IDC_ANC_OPEN_PO_AND_T, &Self::OpenPoAndT, true);
    button(res::IDC_ANC_OPEN_EQUILIBRATION, &Self::OpenEquilibration, true);
    button(res::IDC_ANC_OPEN_BACKFILL, &Self::OpenBackfill, controls.Has(res::IDC_ANC_OPEN_BACKFILL));
    m_pFileCombo = AddTypedField(NewConditionsFileCombo(res::IDC_ANC_FILE, m_pConditions->m_title));
    AddFileStateLockedField(m_pFileCombo, kAncFileMask);
    m_pFileCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &Self::OnConditionsFileSelected);
    SetFirstFocusField(m_pFileCombo);
    m_pAdsorptiveCombo = AddTypedField(new CLocalAdsorptiveCombo(res::IDC_ANC_ADSORPTIVE, m_pConditions->GetAnalysisAdsorptive()));
    AddFileStateLockedField(m_pAdsorptiveCombo, kAncFieldMask);
    // Unlike the section buttons, this one is not registered for the file-state lock.
    AddTypedField(new CVHButtonField(res::IDC_ANC_EDIT_ADSORPTIVE, this, &Self::OnEditAdsorptive));
    // Each button is tied to the radio button of the opposite type: selecting dosing turns off the
    // table and pressure options buttons, and selecting the table turns off the dosing button.
    if (m_pCollectType) {
        m_pCollectType->EnableWhenNotSelected(table, res::IDC_ANC_BY_DOSING, false);
        m_pCollectType->EnableWhenNotSelected(options, res::IDC_ANC_BY_DOSING, false);
        if (dosing) m_pCollectType->EnableWhenNotSelected(dosing, res::IDC_ANC_BY_TABLE, false);
    }
}

void CGasAdsAnalysisCondEditor::LockByFileStatus() {
    std::uint16_t status = 0;
    // A handled query locks by the reported status and a refused one applies no lock at all. Any
    // other answer still applies the lock, with status at 0 unless the query changed it, and with
    // the last argument true.
    const EVHIResponse answer = QuerySectionFileStatus(*this, status);
    if (answer == VHI_HANDLED) ApplyFileStateLock(status, false);
    else if (answer != VHI_REFUSE) ApplyFileStateLock(status, true);
    // Must follow ApplyFileStateLock, which could otherwise leave the buttons of the unused
    // collection type enabled. With dosing chosen, the table and pressure options buttons go off.
    // Status 4 skips this step.
    if (status != kAncRunStatus && m_pCollectType) {
        if (m_pConditions->m_collectType == CGasAdsAnalysisCond::eCollectByPressureTable) {
            EnableControl(res::IDC_ANC_OPEN_DOSING, false);
        } else {
            EnableControl(res::IDC_ANC_OPEN_TABLE, false);
            EnableControl(res::IDC_ANC_OPEN_PRESSURE_OPTIONS, false);
        }
    }
    // Conditions taken from the fluid library keep their gas and their file.
    const CStr& title = m_pConditions->m_title;
    // Both texts must occur in the title, at any position, because FindLast gives a negative
    // result for a missing one. A title with only "NIST" in it does not match, and neither does a
    // full match under a status other than 4.
    if (status == kAncRunStatus && title.FindLast(CStr(res::IDS_GC_FLUID_LIBRARY_KIND).Str().c_str()) >= 0 && title.FindLast(u"NIST") >= 0) {
        m_pFileCombo->Enable(false);
        m_pAdsorptiveCombo->Enable(false);
    }
}

int CGasAdsAnalysisCondEditor::OpenPreparation(zEvent*) {
    m_panes.OpenPreparation();
    return 1;
}

int CGasAdsAnalysisCondEditor::OpenFreeSpace(zEvent*) {
    m_panes.OpenFreeSpace();
    return 1;
}

int CGasAdsAnalysisCondEditor::OpenEquilibration(zEvent*) {
    m_panes.OpenEquilibration(&m_pEquilibrationEditor);
    return 1;
}

int CGasAdsAnalysisCondEditor::OpenBackfill(zEvent*) {
    m_panes.OpenBackfill(Feature(1046) ? res::IDD_BACKFILL_ADSORPTIVE : res::IDD_BACKFILL);
    return 1;
}

int CGasAdsAnalysisCondEditor::OpenPressureOptions(zEvent*) {
    const int id = m_pressureOptionsTemplate;
    const bool absolute = m_pConditions->m_absolutePressures != 0;
    // The factory captures locals by reference, so it may run only during this call of Open and
    // must not be kept for later. The same holds for the other pages opened this way.
    m_panes.Open(id, [&](CContainer* pane) { return new CGasAdsPressureOptEditor(id, &m_pConditions->m_pressureOptions, pane, absolute); },
                 nullptr);
    return 1;
}

int CGasAdsAnalysisCondEditor::OpenPressureTable(zEvent*) {
    const int id = m_pressureTableTemplate;
    m_panes.Open(id, [&](CContainer* pane) { return new CGasAdsPressTableEditor(id, &m_pConditions->m_pressureTable, pane, m_pConditions); },
                 &m_pPressureTableEditor);
    return 1;
}

int CGasAdsAnalysisCondEditor::OpenDosing(zEvent*) {
    const int id = m_dosingTemplate;
    const bool absolute = m_pConditions->m_absolutePressures != 0;
    m_panes.Open(id, [&](CContainer* pane) { return new CGasAdsDoseOptEditor(id, &m_pConditions->m_dosing, pane, absolute); },
                 &m_pDosingEditor);
    return 1;
}

int CGasAdsAnalysisCondEditor::OpenPoAndT(zEvent*) {
    if (CGasAdsAnalysisCond::CheckInstrumentModel(*m_pConditions)) return 0;
    // The features are tested in this order and the first one enabled wins: with 1024 and 1053
    // both on, the template for 1024 is used.
    const int id = Feature(1024)   ? res::IDD_POT_SEPARATE_LOCAL
                   : Feature(1029) ? res::IDD_POT_COMBINED_MEASURED
                   : Feature(1053) ? res::IDD_POT_SEPARATE
                                   : res::IDD_POT_COMBINED;
    const bool absolute = m_pConditions->m_absolutePressures != 0;
    m_panes.Open(id, [&](CContainer* pane) { return new CCombinedPoAndTEditor(id, &m_pConditions->m_poAndT, pane, absolute); },
                 &m_pPoAndTEditor);
    return 1;
}

int CGasAdsAnalysisCondEditor::OnCollectTypeChanged(zEvent*) {
    std::vector<int> templates;
    std::uint16_t previous = 0;
    // The member already holds the newly chosen type here. The switch therefore lists the pages
    // that belong to the type being left, and remembers that type in case the user cancels.
    switch (m_pConditions->m_collectType) {
    case CGasAdsAnalysisCond::eCollectByPressureTable:
        templates = {m_dosingTemplate};
        previous = CGasAdsAnalysisCond::eCollectByDosing;
        break;
    case CGasAdsAnalysisCond::eCollectByDosing:
        templates = {m_pressureOptionsTemplate, m_pressureTableTemplate};
        previous = CGasAdsAnalysisCond::eCollectByPressureTable;
        break;
    default:
        return 1;
    }
    std::vector<CContainer*> open;
    for (int id : templates)
        if (CContainer* pane = m_panes.FindPane(id)) open.push_back(pane);
    // With none of those pages open there is nothing to ask about or close, and the new type
    // stands.
    if (open.empty()) return 1;
    bool modified = false;
    for (CContainer* pane : open) modified = modified || pane->IsModified();
    // DestroyPane takes an index, and an index found before another pane was destroyed may no
    // longer fit. Each pane is therefore looked up by its template id right before it is closed.
    auto closeAll = [&] {
        for (int id : templates)
            if (CContainer* container = GetContainer(); container && container->FindPane(id) >= 0)
                container->DestroyPane(container->FindPane(id));
    };
    if (!modified) {
        closeAll();
        return 1;
    }
    SLogAnswer answer{};
    // The pages edit the conditions directly, so answer 0 keeps their edits just by closing them.
    // Answer 1 restores each page's snapshot before closing. Any other answer goes back to the old
    // type and leaves the pages open with their edits.
    switch (AskYesNoCancelId(answer, res::IDS_ANC_CLOSE_PANES, GetWindow(), 2)) {
    case 0:
        closeAll();
        break;
    case 1: {
        // The table page tracks the whole conditions: its snapshot holds the old type too.
        const auto chosen = m_pConditions->m_collectType;
        for (CContainer* pane : open)
            for (CVHEditor* editor : pane->GetEditors()) editor->RestoreTrackedData();
        m_pConditions->m_collectType = chosen;
        closeAll();
        break;
    }
    default:
        // The member is set first, because LoadControl shows what it holds; UpdateDependents then
        // sets the section buttons to suit the restored type.
        m_pConditions->m_collectType = static_cast<CGasAdsAnalysisCond::EIsoCollectType>(previous);
        m_pCollectType->LoadControl();
        m_pCollectType->UpdateDependents();
        break;
    }
    return 1;
}

int CGasAdsAnalysisCondEditor::OnAbsolutePressuresChanged(zEvent*) {
    const bool absolute = m_pConditions->m_absolutePressures != 0;
    for (CVHEditor* page : {m_pPressureTableEditor, m_pEquilibrationEditor, m_pDosingEditor, m_pPoAndTEditor})
        CAnalysisCondPanes::TellAbsolutePressures(page, absolute);
    // This acts on the section itself, so the new mode reaches the Po and T data even when that
    // page is not open.
    m_pConditions->m_poAndT.ForceEnteredPo(absolute);
    return 1;
}

int CGasAdsAnalysisCondEditor::OnConditionsFileSelected(zEvent*) {
    // An unsuccessful load skips both the refresh and the modified mark.
    if (!CAnalysisCondPanes::LoadPickedFile(*m_pConditions, *m_pFileCombo)) return 1;
    if (CContainer* container = GetContainer()) container->ClearStatusAndRefresh();
    SetModified(true);
    return 1;
}

int CGasAdsAnalysisCondEditor::OnEditAdsorptive(zEvent*) {
    m_panes.OpenAdsorptiveEditor(m_pAdsorptiveCombo, m_adsorptiveComboEnabled);
    return 1;
}

void CGasAdsAnalysisCondEditor::OnFileChanged(const SFileKey& key, std::int32_t value) {
    const SFileKey& own = GetFileKey();
    // Only a change to this editor's own file counts: type and file must both match, and an editor
    // with a null key ignores every notice.
    if (own.IsNull() || key.type != own.type || !(key.file == own.file)) return;
    // The cast gives null for a page that is not open, so no separate check is needed.
    if (auto* table = dynamic_cast<CGasAdsPressTableEditor*>(m_pPressureTableEditor)) table->SetReadOnly(true);
    CAnalysisCondPanes::PostClose({m_pPressureTableEditor, m_pEquilibrationEditor, m_pDosingEditor, m_pPoAndTEditor});
    CVHEditor::OnFileChanged(key, value);
    // The value is compared as a file status: 4 puts the page into its run state, and any other
    // value makes the collection type selectable again, where the template has it.
    if (value == kAncRunStatus) m_panes.ApplyRunStatus();
    else if (m_pCollectType) m_pCollectType->Enable(true);
}

// Repeats the captioning done in the constructor, so that the button follows the units now
// selected.
void CGasAdsAnalysisCondEditor::OnUnitSelectionChanged() { m_panes.CaptionPoButton(); }
