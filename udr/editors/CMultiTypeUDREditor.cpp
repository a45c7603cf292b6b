#include "udr/editors/CMultiTypeUDREditor.h"

#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/DataObjectRegistry.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/DocumentReports.h"
#include "foundation/LogDispatch.h"
#include "resources/ids/ScriptedReports.h"
#include "udr/UserReportFiles.h"
#include "udr/editors/CUDRScriptListEdit.h"

namespace {
constexpr std::int32_t kDocumentCategory = 1;
constexpr std::int32_t kScriptFolderKind = 16;
constexpr std::int32_t kNewDocumentAccess = 3;
} // namespace

CMultiTypeUDREditor::CMultiTypeUDREditor(NMultiType::CUDRType& document, CContainer* container)
    : CVHEditor(static_cast<int>(res::IDD_UDR_CONTROLS), container, &document, document.GetFileSpec()), m_Document(document) {
    if (!document.GetScriptName().IsEmpty()) SetTitle(document.GetScriptName());
    m_Document.SetControlsPage(this);
    AttachControls();
}

CMultiTypeUDREditor::~CMultiTypeUDREditor() { m_Document.SetControlsPage(nullptr); }

void CMultiTypeUDREditor::AttachControls() {
    if (const auto& job = m_Document.GetJob()) job->GetMainControlSet().Attach(this, this);
    AttachFields();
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
    auto* document = new NMultiType::CUDRType(file, kNewDocumentAccess);
    document->SetScript(pairs.front().second, pairs.front().first);
    return document;
}
