#include "udr/editors/CMultiTypeUDREditor.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/IMainFrame.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/DocumentReports.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Messages.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/KeptControlValues.h"
#include "udr/UserReportFiles.h"
#include "udr/editors/CUDRScriptListEdit.h"

#include <boost/format.hpp>

#include <algorithm>
#include <vector>

namespace {
// The control places of template 1354 (the id pools of a control set; the DFT model's geometry
// and model lists are 2586 and 2587, its label a place of the static pool).
constexpr std::int32_t kFirstTemplateControl = 2550;
constexpr std::int32_t kLastTemplateControl = 2587;
constexpr std::int32_t kDocumentCategory = 1;
constexpr std::int32_t kScriptFolderKind = 16;
constexpr std::int32_t kNewDocumentAccess = 3;

// What the page says before the script has run: that Report runs it (for a document read from
// its file, that the code is the one the file holds, not the scripts folder's of that name), and
// the values the document kept from its last run (read from its file as data, nothing of it run).
CStr NotRunYetText(const NMultiType::CUDRType& document) {
    boost::wformat f = FormatFromResource(document.IsScriptFromFile() ? res::IDS_UDR_PRESS_REPORT_HELD : res::IDS_UDR_PRESS_REPORT);
    f % document.GetScriptName() % document.GetFileSpec().GetFullPath();
    CStr text(f);
    const auto kept = NMultiType::ReadKeptControlValues(document.GetControlValues());
    if (!kept.empty()) text += u"\n\n" + CStr(res::IDS_UDR_KEPT_VALUES);
    for (const auto& [id, value] : kept) text += u"\n" + id + u": " + value;
    return text;
}
} // namespace

CMultiTypeUDREditor::CMultiTypeUDREditor(NMultiType::CUDRType& document, CContainer* container)
    : CVHEditor(static_cast<int>(res::IDD_UDR_CONTROLS), container, &document, document.GetFileSpec()), m_Document(document) {
    if (!document.GetScriptName().IsEmpty()) SetTitle(document.GetScriptName());
    m_Document.SetControlsPage(this);
    // Only a run declares the controls: the file keeps their values, not the controls. Opening
    // a document runs nothing of it (a document may come from anyone): until Report runs the
    // script, the page shows the values kept and says so.
    AttachControls();
}

CMultiTypeUDREditor::~CMultiTypeUDREditor() { m_Document.SetControlsPage(nullptr); }

CStr CMultiTypeUDREditor::GetUntitledName() const {
    const CContainer* container = GetContainer();
    return container && container->IsUntitled() ? container->GetTitleText() : CStr();
}

void CMultiTypeUDREditor::AttachControls() {
    // The fields of the last run are bound to that run's controls, which go with its job: the
    // new run's controls get fields of their own.
    RemoveFieldsById(kFirstTemplateControl, kLastTemplateControl);
    std::vector<std::int32_t> used;
    if (const auto& job = m_Document.GetJob()) {
        CUDRControlSet& controls = job->GetMainControlSet();
        controls.Attach(this, this);
        AttachFields();
        // Labels and button texts go into the windows the fields were just attached to.
        controls.RefreshDisplay(this);
        used = controls.GetUsedControlIds();
    } else {
        AttachFields();
    }
    // The template offers places for every kind of control: those no control took stay hidden.
    for (std::int32_t id = kFirstTemplateControl; id <= kLastTemplateControl; ++id)
        ShowControl(id, std::find(used.begin(), used.end(), id) != used.end());
    // The template's OK and Cancel serve the nested dialogs; the page is saved and closed by its
    // window's buttons.
    ShowControl(ui::IDOK, false);
    ShowControl(ui::IDCANCEL, false);
    if (ui::Window* notRun = GetDlgItem(res::IDC_UDR_NOT_RUN_TEXT)) {
        if (!m_Document.GetJob()) notRun->SetWindowText(NotRunYetText(m_Document).Str());
        ShowControl(res::IDC_UDR_NOT_RUN_TEXT, !m_Document.GetJob());
    }
    QueryFileStateAndLock(true);
}

void RegisterMultiTypeUDRDocument() {
    RegisterDataObjectType(NMultiType::CUDRType::kSectionId, NMultiType::CreateDocument, kDocumentCategory);
    NMultiType::SetEditorFactory([](NMultiType::CUDRType& document, CContainer* container) -> CVHEditor* {
        return new CMultiTypeUDREditor(document, container);
    });
    SDocumentReportHooks& hooks = DocumentReportHooks();
    hooks.isUserDefinedReport = [](const CCoordSubset& data) {
        return dynamic_cast<const NMultiType::CUDRType*>(&data) != nullptr;
    };
    hooks.runUserDefinedReport = [](CCoordSubset& data, const CFileSpec&) {
        if (auto* document = dynamic_cast<NMultiType::CUDRType*>(&data)) ProduceUserDefinedReport(*document);
    };
}

NMultiType::CUDRType* NewMultiTypeUDRDocument(ui::Window* parent) {
    std::vector<udr::ScriptPair> pairs;
    const int code = SelectScriptFiles(pairs, res::IDS_UDR_ADD_SCRIPTS_TITLE, 1, parent);
    if (const unsigned message = udr::ScriptReadMessageId(code)) ShowMessageId(message, parent);
    if (pairs.empty()) return nullptr;
    CFileSpec file;
    if (const CFileSubsystem* files = GetFileSubsystem()) file.SetFolderPath(files->FindDirectoryInfo(kScriptFolderKind).GetFolder());
    file.SetFileName(CFileSpec(pairs.front().second).GetName() + CFileSpec(NMultiType::CUDRType::kPattern).GetExtension());
    // Both documents would keep their values in the same file and state file.
    if (const IMainFrame* frame = IMainFrame::Get(); frame && frame->FindDocumentByFile(file)) {
        ShowMessage(CStr(FormatFromResource(res::IDS_UDR_DOCUMENT_OPEN) % pairs.front().second % file.GetFullPath()), parent);
        return nullptr;
    }
    auto* document = new NMultiType::CUDRType(file, kNewDocumentAccess);
    document->SetScript(pairs.front().second, pairs.front().first);
    return document;
}
