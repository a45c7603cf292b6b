/*
 * Lets an information page open the sample tube's editor in a pane, take over another file's
 * sections and add a log note. CSmpInfoTubeHost needs Create first, then RememberFieldState once
 * the page's window exists; opening the editor disables the file field and the editor's callback
 * gives it back. The takeover goes from the file choice to a snapshot, a load, and then either a
 * refresh or a restore. A page is marked modified only after the operation reports success.
 */
#include "sampledocument/editors/SmpInfoEditorParts.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "conditions/CGasAdsAnalysisCond.h"
#include "degas/CDegasCond.h"
#include "foundation/CContainerSnapshot.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportTypeBase.h"
#include "sample/CReportOptionsSubset.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleLog.h"
#include "datafiles/CSubsetFile.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "editor/containers/IContainerHost.h"
#include "editor/fields/CVHButtonField.h"
#include "foundation/LogDispatch.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Window.h"
#include "resources/ids/SampleInfoEditors.h"
#include "sample/CGasAdsSmpInfo.h"
#include "sample/CSampleTube.h"
#include "sampledocument/CGasAdsSample.h"
#include "sampledocument/editors/CNoviceSampleTubeEditor.h"
#include "sampledocument/editors/CSampleTubeEditor.h"

namespace {
constexpr std::int32_t kInfoSampleBrowseKind = 3;
constexpr std::int32_t kInfoSampleDirectoryKind = 1;
constexpr unsigned kInfoBrowseTitle = 1613;
constexpr unsigned kInfoBrowsePrompt = 2429;

// The sample or method file whose sections button 500 takes; empty when cancelled.
CFileSpec ChooseSectionsSource(ui::Window* owner) {
    SBrowseInfo request = GetFileTypeBrowseInfo(kInfoSampleBrowseKind);
    SetBrowseTitle(request, kInfoBrowseTitle);
    SetBrowsePrompt(request, kInfoBrowsePrompt);
    SetBrowseMultiSelect(request, false);
    SetBrowseMustExist(request, true);
    CFileSubsystem* files = GetFileSubsystem();
    // FindDirectoryInfo is asked only once HasDirectoryInfo has confirmed the entry. Without one
    // the record stays null, the start path gets no folder, and the selector still runs.
    CFileSelectorInfo* record = files && files->HasDirectoryInfo(kInfoSampleDirectoryKind)
                                    ? &files->FindDirectoryInfo(kInfoSampleDirectoryKind)
                                    : nullptr;
    CFileSpec start;
    if (record) start.SetFolderPath(record->GetFolder());
    start.SetFileName(CStr(u"*.SMP"));
    CFileSelector selector(&request, start.GetFullPath(), record, 0, CStr(), owner);
    selector.AddFileType(1);
    selector.AddFileType(2);
    // Files of the applications of analysis conditions (1) and of samples (5) stay out.
    selector.AddApplicationCriteria(1);
    selector.AddApplicationCriteria(5);
    if (!selector.Run()) return {};
    const CStr chosen = selector.GetSelectedFile();
    return chosen.IsEmpty() ? CFileSpec() : CFileSpec(chosen);
}
} // namespace

// The editor's callback captures this object, so it is cleared first; otherwise closing the tube
// editor after the page is gone would call into a destroyed host.
CSmpInfoTubeHost::~CSmpInfoTubeHost() {
    if (m_pTubeEditor) m_pTubeEditor->SetEditorCallback(nullptr);
    if (IContainerHost* host = IContainerHost::Get(); host && m_pTubePane) host->UnregisterModeless(m_pTubePane);
}

// The tube is remembered even when the controls are hidden. The cast may leave the picker null;
// the button then still opens the editor, but RememberFieldState yields false and the close leaves
// the field alone.
void CSmpInfoTubeHost::Create(CSampleTube* tube, bool tubeFeature) {
    m_pTube = tube;
    if (tubeFeature && tube) {
        m_pPicker = dynamic_cast<CNoviceSampleTubeEditor*>(tube->AddNoviceSubEditor(&m_page, res::IDC_SMP_TUBE_FILE));
        m_page.AddField(new CVHButtonField(res::IDC_SMP_OPEN_TUBE, this, &CSmpInfoTubeHost::OnOpenClicked));
        return;
    }
    for (int id : {res::IDC_SMP_TUBE_AREA, res::IDC_SMP_TUBE_FILE, res::IDC_SMP_OPEN_TUBE}) m_page.ShowControl(id, false);
}

int CSmpInfoTubeHost::OnOpenClicked(zEvent*) {
    OpenTubeEditor();
    return 1;
}

// Without a window, a picker or the control the result is false, whatever the member's initial
// true. Call it before the tube editor opens, since opening disables the field and a later call
// would record that.
void CSmpInfoTubeHost::RememberFieldState() {
    ui::Window* window = m_page.GetWindow();
    ui::Window* field = window ? window->GetDlgItem(res::IDC_SMP_TUBE_FILE) : nullptr;
    m_fieldEnabled = m_pPicker && field && field->IsWindowEnabled();
}

// The pane is looked up by template id, so an existing one is shown and no second editor is built.
// Otherwise the order is template, pane, editor, and the members are set only when all three
// succeeded.
void CSmpInfoTubeHost::OpenTubeEditor() {
    CContainer* container = m_page.GetContainer();
    if (!container || !m_pTube) return;
    const unsigned templateId = m_pTube->GetEditorTemplate();
    const int existing = container->FindPane(static_cast<int>(templateId));
    if (existing >= 0) {
        container->ShowPane(existing, ui::SW_SHOW);
        return;
    }
    if (!ui::DialogTemplate::Load(templateId)) return;
    const int index = container->AddPane(this, m_pTube);
    if (index < 0) return;
    CContainer* pane = container->GetPaneWnd(index);
    CSampleTubeEditor* editor = MakeSampleTubeEditor(*m_pTube, pane);
    if (!editor) {
        // The pane was added before the editor failed, so it is taken down again and no empty pane
        // stays behind.
        container->DestroyPane(index);
        return;
    }
    m_page.EnableControl(res::IDC_SMP_TUBE_FILE, false);
    m_pTubeEditor = editor;
    m_pTubePane = pane;
    editor->SetEditorCallback([this] { OnTubeEditorClosed(); });
    container->FitPane(index);
    container->ShowPane(index, ui::SW_SHOW);
    if (IContainerHost* host = IContainerHost::Get()) host->RegisterModeless(pane);
}

// Does nothing when no editor is recorded, so a second call has no effect. The pane is
// unregistered before its pointer is cleared. A field that was disabled before the editor opened
// stays disabled.
void CSmpInfoTubeHost::OnTubeEditorClosed() {
    if (!m_pTubeEditor) return;
    if (IContainerHost* host = IContainerHost::Get(); host && m_pTubePane) host->UnregisterModeless(m_pTubePane);
    m_pTubeEditor = nullptr;
    m_pTubePane = nullptr;
    if (!m_pPicker || !m_fieldEnabled) return;
    m_page.EnableControl(res::IDC_SMP_TUBE_FILE, true);
    if (m_pTube) m_pPicker->SetFileText(m_pTube->GetComment());
}

void KeepTakenSections(CGasAdsSample& sample, CContainerSnapshot& kept) {
    if (CGasAdsSmpInfo* info = sample.GetGasAdsSampleInformation()) kept.Add(*info);
    if (CSampleTube* tube = sample.GetSampleTube()) kept.Add(*tube);
    if (CDegasCond* degas = sample.GetDegasConditions()) kept.Add(*degas);
    if (CGasAdsAnalysisCond* conditions = sample.GetAnalysisConditions()) {
        kept.Add(*conditions);
        kept.Add(conditions->GetPrepBackfillAdsorptive());
        kept.Add(conditions->GetPsatAdsorptive());
        kept.Add(conditions->GetTermBackfillAdsorptive());
        kept.Add(conditions->GetAnalysisAdsorptive());
    }
    if (CReportOptionsSubset* options = sample.GetReportOptions()) {
        kept.Add(*options);
        CReportListBase& kinds = options->GetReportList();
        for (std::uint16_t i = 0; i < kinds.GetCount(); ++i)
            if (CReportTypeBase* kind = kinds.GetAt(i)) kept.Add(*kind);
    }
    kept.Add(sample.GetNumbering());
}

bool TakeSectionsFrom(CVHEditor& page, CGasAdsSample* target, const CGasAdsSmpInfo& info, const CFileSpec& file) {
    // A load that stops half way has read, or reset, the sections before the one that failed.
    CContainerSnapshot kept;
    if (target) KeepTakenSections(*target, kept);
    // LoadConditionsFrom answers nonzero for success. A null target skips the load and ends in the
    // error branch with an empty snapshot, so there is nothing to put back.
    if (target && target->LoadConditionsFrom(file, false) != 0) {
        if (CContainer* container = page.GetContainer()) container->ClearStatusAndRefresh();
        else page.RefreshFields();
        page.SetModified(true);
        return true;
    }
    // Read before the restore, because `info` may be one of the sections put back and its error
    // number could then be replaced. With 0 the report falls back to kSectionMissing.
    const int error = info.GetFileError();
    kept.Restore();
    ReportErrorNumber(error != 0 ? error : subseterror::kSectionMissing, file.GetFullPath(), 2);
    return false;
}

void LoadSectionsFromSampleFile(CVHEditor& page, CGasAdsSample* target, const CGasAdsSmpInfo& info) {
    const CFileSpec file = ChooseSectionsSource(page.GetWindow());
    if (!file.IsEmpty()) TakeSectionsFrom(page, target, info, file);
}

void AddSampleLogNote(CVHEditor& page, const CGasAdsSmpInfo& info) {
    const std::shared_ptr<CSampleLog>& log = info.GetSampleLog();
    if (log && log->AddUserEntry(page.GetWindow())) page.SetModified(true);
}
