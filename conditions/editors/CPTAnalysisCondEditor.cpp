/*
 * Edits the analysis conditions around a pressure table and opens their other parts as panes. The
 * constructor creates and attaches the fields, then applies the file lock and read-only state.
 * Feature flags decide which buttons are present and which template and editor class a pane gets.
 * The openers for equilibration, Po and temperature, dosing and pressure options leave the editor
 * in a member pointer, through which a change of the absolute-pressure switch or of the file's
 * status later reaches those pages.
 */
#include "conditions/editors/CPTAnalysisCondEditor.h"

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/editors/CCombinedPoAndTEditor.h"
#include "conditions/editors/CGasAdsAnalysisCondEditor.h"
#include "conditions/editors/CGasAdsAnalysisEquilEditor.h"
#include "conditions/editors/CGasAdsDoseOptEditor.h"
#include "conditions/editors/CGasAdsPressureOptEditor.h"
#include "conditions/editors/CSeparatePoAndTEditor.h"
#include "conditions/editors/SectionEditorSupport.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CVHIHub.h"
#include "editor/containers/CContainer.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/lists/CFileSelectComboField.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "foundation/CEventServer.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Window.h"
#include "resources/ids/ConditionsEditors.h"

#include <boost/format.hpp>

namespace {
constexpr std::uint32_t kPtaFieldMask = 7;
// Lacks the bit of value 4 that the field mask 7 has, so the file picker and the other fields can
// lock under different file states.
constexpr std::uint32_t kPtaFileMask = 3;
constexpr std::uint16_t kPtaRunStatus = 4;
// Used by OpenPoAndT when the features name no other template: 5510 if 1043 is on, 5216 if none of
// the tested features is.
constexpr int kPoTemplateUnbuiltSeparate = 5510;
constexpr int kPoTemplateUnbuiltCombined = 5216;
} // namespace

// The conditions are dereferenced in the initialiser list, before the body could test them, so
// they must not be null.
CPTAnalysisCondEditor::CPTAnalysisCondEditor(int templateId, CGasAdsAnalysisCond* conditions, CContainer* container)
    : CGasAdsPressTableEditor(templateId, &conditions->m_pressureTable, container, conditions),
      m_pConditions(conditions),
      m_panes(*this, *conditions) {
    CreateFields();
    AttachFields();
    QueryFileStateAndLock(false);
    std::uint16_t status = 0;
    // The status counts only when the query was handled. Values 1 and 2 then make the whole page
    // read-only, on top of the locks of single fields.
    if (QuerySectionFileStatus(*this, status) == VHI_HANDLED && (status == 1 || status == 2)) SetReadOnly(true);
    m_panes.CaptionPoButton();
    // Read after the locking above, so it records whether the adsorptive could be changed when the
    // page opened. OnEditAdsorptive hands this on.
    m_adsorptiveComboEnabled = m_pAdsorptiveCombo && m_pAdsorptiveCombo->IsEnabled();
}

bool CPTAnalysisCondEditor::Feature(std::int32_t id) const { return m_pConditions->GetFeatureSet().IsEnabled(id); }

void CPTAnalysisCondEditor::CreateFields() {
    const SectionControls controls(*this);
    using Self = CPTAnalysisCondEditor;
    m_pFileCombo = AddTypedField(NewConditionsFileCombo(res::IDC_ANC_PT_FILE, m_pConditions->m_title));
    AddFileStateLockedField(m_pFileCombo, kPtaFileMask);
    m_pFileCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &Self::OnConditionsFileSelected);
    SetFirstFocusField(m_pFileCombo);
    m_pAdsorptiveCombo = AddTypedField(new CLocalAdsorptiveCombo(res::IDC_ANC_ADSORPTIVE, m_pConditions->GetAnalysisAdsorptive()));
    AddFileStateLockedField(m_pAdsorptiveCombo, kPtaFieldMask);
    AddTypedField(new CVHButtonField(res::IDC_ANC_EDIT_ADSORPTIVE, this, &Self::OnEditAdsorptive));
    if (controls.Has(res::IDC_ANC_PT_NOTE)) AddFileStateLockedField(AddStaticField(res::IDC_ANC_PT_NOTE), kPtaFieldMask);
    CVHCheckField* absolute = AddCheckField(&m_pConditions->m_absolutePressures, res::IDC_ANC_ABSOLUTE);
    AddFileStateLockedField(absolute, kPtaFieldMask);
    absolute->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &Self::OnAbsolutePressuresChanged);
    if (controls.Has(res::IDC_ANC_SWITCH_8682))
        AddFileStateLockedField(AddCheckField(&m_pConditions->m_switch8682, res::IDC_ANC_SWITCH_8682), kPtaFieldMask);
    // A button that does not apply is hidden instead of being created, so no control is left on
    // the page without a handler. Equilibration depends on the template having the control,
    // backfill and dosing on features.
    auto button = [&](int id, int (Self::*handler)(zEvent*), bool present) {
        if (present) AddTypedField(new CVHButtonField(id, this, handler));
        else ShowControl(id, false);
    };
    button(res::IDC_ANC_OPEN_PREPARATION, &Self::OpenPreparation, true);
    button(res::IDC_ANC_OPEN_FREE_SPACE, &Self::OpenFreeSpace, true);
    button(res::IDC_ANC_OPEN_PO_AND_T, &Self::OpenPoAndT, true);
    button(res::IDC_ANC_OPEN_EQUILIBRATION, &Self::OpenEquilibration, controls.Has(res::IDC_ANC_OPEN_EQUILIBRATION));
    button(res::IDC_ANC_OPEN_BACKFILL, &Self::OpenBackfill, Feature(1027));
    button(res::IDC_ANC_OPEN_DOSING, &Self::OpenDosingOrPressureOptions, Feature(8204));
    // Without the full list only the maker's public adsorptive files are offered.
    if (!Feature(kFeatureAllAdsorptives)) m_pAdsorptiveCombo->AddAttributeFilter(kPublicAttribute, CStr(u"0"), true);
}

int CPTAnalysisCondEditor::OpenPreparation(zEvent*) {
    m_panes.OpenPreparation();
    return 1;
}

int CPTAnalysisCondEditor::OpenFreeSpace(zEvent*) {
    m_panes.OpenFreeSpace();
    return 1;
}

int CPTAnalysisCondEditor::OpenEquilibration(zEvent*) {
    // The pane helper gets the address of the member, so that this page can reach the
    // equilibration editor later.
    m_panes.OpenEquilibration(&m_pEquilibrationEditor);
    return 1;
}

int CPTAnalysisCondEditor::OpenPoAndT(zEvent*) {
    // A nonzero answer from the instrument check ends the call with 0 and no pane is opened.
    if (CGasAdsAnalysisCond::CheckInstrumentModel(*m_pConditions)) return 0;
    int id = kPoTemplateUnbuiltCombined;
    // The first match wins, so 1048 hides the tests below it, and 1053 matters only together with
    // 1048. For example, 1048 alone gives the combined template even if 1032 is on too.
    if (Feature(1048)) id = Feature(1053) ? res::IDD_POT_SEPARATE : res::IDD_POT_COMBINED;
    else if (Feature(1032)) id = res::IDD_POT_COMBINED_MEASURED;
    else if (Feature(1024)) id = res::IDD_POT_SEPARATE_LOCAL;
    else if (Feature(1043)) id = kPoTemplateUnbuiltSeparate;
    // The editor class depends on 1043 alone, independently of the template picked above.
    const bool separate = Feature(1043);
    const bool absolute = m_pConditions->m_absolutePressures != 0;
    m_panes.Open(
        id,
        [&](CContainer* pane) -> CVHEditor* {
            // The lambda borrows this method's local variables, so it must be called before Open
            // returns. The absolute flag passed here is only the starting state;
            // OnAbsolutePressuresChanged sends later changes.
            if (separate) return new CSeparatePoAndTEditor(id, &m_pConditions->m_poAndT, pane, absolute);
            return new CCombinedPoAndTEditor(id, &m_pConditions->m_poAndT, pane, absolute);
        },
        &m_pPoAndTEditor);
    // Has to come after Open, which supplies the editor pointer whose window is labelled.
    LabelPoAndTPage();
    return 1;
}

void CPTAnalysisCondEditor::LabelPoAndTPage() {
    ui::Window* page = m_pPoAndTEditor ? m_pPoAndTEditor->GetWindow() : nullptr;
    // Only a page with this control gets the text; on other templates the lookup finds nothing and
    // the method leaves.
    ui::Window* label = page ? page->GetDlgItem(res::IDC_POSEL_MEASURED_LAST) : nullptr;
    if (!label) return;
    const CStr text(FormatFromResource(res::IDS_ANC_PO_LABEL) % UT_GasPo().GetLabel() % CStr(u"p") % CStr(u"t"));
    label->SetWindowText(text.Str());
}

int CPTAnalysisCondEditor::OpenBackfill(zEvent*) {
    m_panes.OpenBackfill(Feature(1047) ? res::IDD_BACKFILL_ADSORPTIVE : res::IDD_BACKFILL);
    return 1;
}

int CPTAnalysisCondEditor::OpenDosingOrPressureOptions(zEvent*) {
    const bool absolute = m_pConditions->m_absolutePressures != 0;
    auto options = [&](int id) {
        m_panes.Open(id, [&](CContainer* pane) { return new CGasAdsPressureOptEditor(id, &m_pConditions->m_pressureOptions, pane, absolute); },
                     &m_pPressureOptionsEditor);
    };
    // Feature 1046 is tested first, then 1040 or 8208, and pressure options are the fallback. The
    // same IDD_DOSE_LIST template serves two editors: with 1040 but not 8208 it edits m_dosing,
    // with none of the three it edits m_pressureOptions. The template id therefore does not tell
    // which data is being edited.
    if (Feature(1046)) {
        options(res::IDD_ANC_PRESSURE_OPTIONS_RANGES);
    } else if (Feature(1040) || Feature(8208)) {
        const int id = Feature(8208) ? res::IDD_DOSE_OPTIONS : res::IDD_DOSE_LIST;
        m_panes.Open(id, [&](CContainer* pane) { return new CGasAdsDoseOptEditor(id, &m_pConditions->m_dosing, pane, absolute); },
                     &m_pDosingEditor);
    } else {
        options(res::IDD_DOSE_LIST);
    }
    return 1;
}

int CPTAnalysisCondEditor::OnConditionsFileSelected(zEvent*) {
    // If no file was loaded the conditions are left as they were, so the page is neither refreshed
    // nor marked as modified.
    if (!CAnalysisCondPanes::LoadPickedFile(*m_pConditions, *m_pFileCombo)) return 1;
    if (CContainer* container = GetContainer()) container->ClearStatusAndRefresh();
    SetModified(true);
    return 1;
}

int CPTAnalysisCondEditor::OnAbsolutePressuresChanged(zEvent*) {
    const bool absolute = m_pConditions->m_absolutePressures != 0;
    // This page's own table switches first, then the four pages that show pressures in the chosen
    // mode. A pointer in the list may be null when its page has not been opened. A new pane that
    // depends on this mode has to be added here.
    RefreshAbsoluteMode(absolute);
    for (CVHEditor* page : {m_pEquilibrationEditor, m_pPoAndTEditor, m_pDosingEditor, m_pPressureOptionsEditor})
        CAnalysisCondPanes::TellAbsolutePressures(page, absolute);
    return 1;
}

int CPTAnalysisCondEditor::OnEditAdsorptive(zEvent*) {
    m_panes.OpenAdsorptiveEditor(m_pAdsorptiveCombo, m_adsorptiveComboEnabled);
    return 1;
}

void CPTAnalysisCondEditor::OnFileChanged(const SFileKey& key, std::int32_t value) {
    const SFileKey& own = GetFileKey();
    // Only changes to this page's own file count. Without a file key of its own the page ignores
    // every notice.
    if (own.IsNull() || key.type != own.type || !(key.file == own.file)) return;
    // Done for any new status value, before the branch below, so the four pages do not stay open
    // under the previous state.
    CAnalysisCondPanes::PostClose({m_pEquilibrationEditor, m_pDosingEditor, m_pPressureOptionsEditor, m_pPoAndTEditor});
    // Status 4 brings the page to its run state and makes it read-only; any other value lifts the
    // read-only state. The base class handles the same notice afterwards.
    if (value == kPtaRunStatus) {
        m_panes.ApplyRunStatus();
        SetReadOnly(true);
    } else {
        SetReadOnly(false);
    }
    CVHEditor::OnFileChanged(key, value);
}

// The Po button's caption is set again by the same call the constructor uses, so both give the
// same text for a given unit.
void CPTAnalysisCondEditor::OnUnitSelectionChanged() { m_panes.CaptionPoButton(); }
