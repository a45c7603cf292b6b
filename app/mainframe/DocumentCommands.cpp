// The main frame's document commands: new, open (by dialog, drop or request), a kind's template,
// save as with conversion between the kinds of a family, and the File menu's state.
#include "app/mainframe/CMainFrameBase.h"

#include "app/mainframe/DocumentHelpers.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/LibraryFolders.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFAttrGroup.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFileTypeData.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CSampleInformationBase.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetFileQuietErrors.h"
#include "foundation/ErrorNumberText.h"
#include "datafiles/CUserAccountInfo.h"
#include "datafiles/DataObjectRegistry.h"
#include "editor/CVHMenu.h"
#include "editor/containers/CContainer.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Menu.h"
#include "resources/ids/App.h"

#include <boost/format.hpp>

#include <algorithm>
#include <set>

namespace {
constexpr unsigned kCannotShowId = 1397;       // (file name)
constexpr unsigned kCannotReadId = 2719;       // (compact path)
constexpr unsigned kOpenTitleId = 1613;
constexpr unsigned kCombinedFilterId = 1330;
constexpr std::int32_t kAccess = 3;
constexpr std::int32_t kSampleRecord = 1;
constexpr std::int16_t kStatusAttribute = 3;
constexpr int kCompactLength = 54;

// The template fills a new sample's defaults and its information starts afresh.
void DocFillFromTemplate(CSampleBase& sample) {
    // Without a file subsystem or a template for this type the sample keeps the settings it has;
    // the reset of its information below still runs.
    if (const CFileSubsystem* files = GetFileSubsystem())
        if (const CCoordSubset* templateObject = files->GetTypeSubset(sample.GetSubsetId()))
            sample.ApplyTemplateSettings(templateObject->GetFileSpec(), false);
    if (CSampleInformationBase* info = sample.GetSampleInformation()) info->Reset();
}
} // namespace

// ---- new and show ----

CCoordSubset* CMainFrameBase::NewDocument(std::int32_t kind) {
    CFileSpec file;
    // The folder comes from the sample directory record whatever the kind is; the kind only enters
    // with the name search below.
    file.SetFolderPath(DocumentDirectoryRecord(kSampleRecord).GetFolder());
    file.SetFileName(u"*.SMP");
    MakeNextSampleFileNameFor(file, static_cast<std::uint16_t>(kind));
    if (const CFileSubsystem* files = GetFileSubsystem())
        if (CCoordSubset* templateObject = files->GetTypeSubset(static_cast<std::uint16_t>(kind))) templateObject->Reload();
    CCoordSubset* object = CreateDataObject(static_cast<std::uint16_t>(kind), file, kAccess, true);
    // An object that is not a sample, or that did not open, skips this step and is still returned,
    // so a caller has to check IsOpen or pass it to ShowDocument.
    if (auto* sample = dynamic_cast<CSampleBase*>(object); sample && sample->IsOpen()) {
        DocFillFromTemplate(*sample);
        // The ID is the one the file was named by: the type template's counter, which the name
        // search advanced past the samples already open, not the counter the new file starts from.
        if (const CFileSubsystem* files = GetFileSubsystem())
            if (const auto* type = dynamic_cast<const CSampleBase*>(files->GetTypeSubset(static_cast<std::uint16_t>(kind))))
                sample->TakeNumberingFrom(type->GetNumbering());
        // This comes last because the placeholders depend on the template settings and the
        // numbering taken over just above.
        sample->FillIdPlaceholders(CStr());
    }
    // Only a null result is reported here. An object that exists but is not open gets the same
    // message from ShowDocument, so the user sees it once.
    if (!object) ShowMessage(DocumentMessage(kCannotShowId, file.GetFileName()), nullptr, 2);
    return object;
}

// Takes over the object: when no container can be made it is deleted here, and after a null result
// the caller must not touch its pointer again.
CContainer* CMainFrameBase::ShowDocument(CCoordSubset* object) {
    if (!object) return nullptr;
    // This is a copy because the message below names the file after the object has been deleted.
    const CFileSpec file = object->GetFileSpec();
    CContainer* container = nullptr;
    if (object->IsOpen()) {
        // The pending attributes go in before the container is created, so the editor is built on
        // a document that already has them.
        if (CSubsetFile* subsetFile = object->GetSubsetFile()) AddPendingAttributes(file, subsetFile->GetAttributeGroup());
        container = object->CreateContainer();
    }
    if (!container) {
        delete object;
        ShowMessage(DocumentMessage(kCannotShowId, file.GetFileName()), nullptr, 2);
        return nullptr;
    }
    // OpenFiles makes its containers without this mark, even for a file that did not exist before.
    container->SetUntitled(true);
    return container;
}

CContainer* CMainFrameBase::CreateNewDocument(std::int32_t kind) {
    CCoordSubset* object = NewDocument(kind);
    return object ? ShowDocument(object) : nullptr;
}

// Returns either an open object, which the caller then has to show or delete, or null with nothing
// left to free. No message is shown for a failure.
CCoordSubset* CMainFrameBase::CreateObjectForNewFile(std::int32_t kind, const CFileSpec& file) {
    CCoordSubset* object = CreateDataObject(static_cast<std::uint16_t>(kind), file, kAccess, true);
    if (!object) return nullptr;
    if (!object->IsOpen()) {
        delete object;
        return nullptr;
    }
    if (CSubsetFile* subsetFile = object->GetSubsetFile()) AddPendingAttributes(file, subsetFile->GetAttributeGroup());
    return object;
}

int CMainFrameBase::OnNewDocument(zEvent*) {
    bool chosen = false;
    const std::int32_t kind = ChooseDocumentKind(chosen);
    if (!chosen) {
        // A cancelled choice says nothing; a menu item that can make nothing says why.
        const bool offered = std::any_of(m_kinds.begin(), m_kinds.end(), [](const auto& entry) {
            // Only kinds with the SMP extension count. If m_kinds held nothing but "*.ABC",
            // offered would be false and the message would appear.
            return DocumentHasExtension(CFileSpec(u"*.SMP"), entry.second.pattern);
        });
        if (!offered) ShowMessage(CStr(res::IDS_NEW_DOCUMENT_NO_KIND), nullptr, 2);
        return 0;
    }
    if (CCoordSubset* object = NewDocument(kind)) ShowDocument(object);
    return 1;
}

void CMainFrameBase::ShowTemplateObject(CCoordSubset* templateObject) {
    if (!templateObject || !templateObject->IsOpen()) return;
    // The callers pass the file subsystem's own type object, which NewDocument and OpenFiles go on
    // using. The container must not own it, or closing the window would take the shared template
    // away.
    if (CContainer* container = templateObject->CreateContainer()) container->SetOwnsData(false);
}

// ---- open ----

int CMainFrameBase::OnOpenDocument(zEvent*) {
    // No critical-error boxes on this platform: building the initial file raises none.
    CFileSpec initial = GetDefaultDocumentSpec();
    // This test steers two steps: with the default pattern "*.SMP", in any case, the dialog starts
    // from the next sample name and gets two more filters. With another pattern it starts from the
    // default document as it is.
    const bool samples = m_defaultPattern.GetFileName().CompareNoCaseText(u"*.SMP") == 0;
    if (samples) {
        MakeNextSampleFileNameFor(initial, 0);
        if (const CFileSubsystem* files = GetFileSubsystem()) files->AdvanceSampleFileNames(initial);
    }
    SBrowseInfo request = GetFileTypeBrowseInfo(3);
    request.title = CStr(kOpenTitleId);
    request.extraColumnA = 1;
    request.extraColumnB = 1;
    std::unique_ptr<CFileSelector> selector = MakeFileSelector(&request, initial.GetFullPath(), &DocumentDirectoryRecord(kSampleRecord));
    // A kind gets no filter of its own when no row of the type table has its extension, or when
    // that row is of category 13.
    for (const auto& [id, entry] : m_kinds)
        if (const SFileTypeRecord* type = DocumentFileType(entry.pattern); type && type->category != 13)
            selector->AddFileType(type->typeId);
    if (samples) {
        selector->AddCombinedFilter(CStr(kCombinedFilterId));
        selector->AddAllFilesFilter();
    }
    if (!selector->Run()) return 1;
    OpenFiles(selector->GetSelectedFileSpecs());
    return 1;
}

bool CMainFrameBase::ShowFileInEditor(const CFileSpec& file) {
    if (IEditorContainer* open = FindEditorByFile(file)) {
        open->ActivateFrame();
        return true;
    }
    OpenFiles({file});
    // OpenFiles returns nothing, so success is judged by searching for the editor again. The
    // result is false when, for instance, the file could not be read or no kind was chosen for a
    // missing file.
    return FindEditorByFile(file) != nullptr;
}

// Takes the files in order. One that is already open is activated, a template is shown as the
// shared object, an existing file is read, and a missing one is created once its kind is known. A
// file without a chosen kind is skipped, but one that ends without a container stops the whole
// run: if the second of three cannot be read, the first stays open and the third is not tried.
void CMainFrameBase::OpenFiles(const std::vector<CFileSpec>& files) {
    // Opening just the default document is treated much like making a new one: a sample of the
    // same type as type object 0 is filled from its template further down.
    const bool defaultOnly = files.size() == 1 && files.front() == GetDefaultDocumentSpec();
    CFileSubsystem* subsystem = GetFileSubsystem();
    for (const CFileSpec& file : files) {
        if (IEditorContainer* open = FindEditorByFile(file)) {
            open->ActivateFrame();
            continue;
        }
        CCoordSubset* object = nullptr;
        if (file.Exists()) {
            // Zero stands for "not a template" and also for a missing subsystem, so a nonzero
            // value implies that subsystem can be used below.
            const std::uint16_t templateType = subsystem ? subsystem->GetTemplateTypeOfFile(file) : 0;
            if (templateType != 0) {
                ShowTemplateObject(subsystem->GetTypeSubset(templateType));
                continue;
            }
            // A file that cannot be read is reported once, here, with the data layer's reason;
            // errors of a file that did open are reported as they came.
            int reason = 0;
            {
                // The block limits the life of this object, so it is gone before the message for
                // an unreadable file is shown.
                CSubsetFileQuietErrors quiet;
                object = CreateObjectFromFile(file, kAccess, true);
                // The reason is the first kept error, or else the manager's open error when
                // nothing was kept. If that leaves 0 and there is no object, the missing section
                // is named; if there is an object that is not open, 0 stays and the message gives
                // no reason.
                if (object && object->IsOpen()) quiet.ReportKept();
                else if (!quiet.GetKept().empty()) reason = quiet.GetKept().front().code;
                else if (const CFileManager* manager = CFileManager::GetInstance()) reason = manager->GetOpenError();
                // Opened, but nothing in it that a document reads: a file cut short loses the
                // sections that reached past its end.
                if (reason == 0 && !object) reason = subseterror::kSectionMissing;
            }
            if (object && object->IsOpen()) {
                CSubsetFile* subsetFile = object->GetSubsetFile();
                // Without a subset file the status is empty and cannot equal "0", so the unchecked
                // uses of subsetFile below are not reached with null.
                CStr status = subsetFile ? subsetFile->GetAttribute(kStatusAttribute) : CStr();
                if (status.Trim() == u"0" &&
                    !DocumentHasExtension(file, u"*.SMP")) {
                    // Opening alone changes such a file: its status goes from "0" to "8" and is
                    // written and committed at once, without waiting for a save.
                    subsetFile->SetAttribute(kStatusAttribute, u"8");
                    subsetFile->WriteAttributes();
                    object->CommitFile();
                }
            } else {
                CStr text = DocumentMessage(kCannotReadId, file.GetCompactPath(kCompactLength));
                if (reason != 0) text += u"\n\n" + ErrorNumberText(reason);
                ShowMessage(text, nullptr, 2);
            }
        } else {
            bool chosen = false;
            const std::int32_t kind = KindForFile(file, chosen);
            // Nothing has been created for this file yet, so the loop can simply go on to the next
            // one.
            if (!chosen) continue;
            object = CreateObjectForNewFile(kind, file);
        }
        auto* sample = dynamic_cast<CSampleBase*>(object);
        if (sample && sample->IsOpen()) {
            if (defaultOnly && subsystem && subsystem->GetTypeSubset(0) &&
                sample->GetSubsetId() == subsystem->GetTypeSubset(0)->GetSubsetId())
                DocFillFromTemplate(*sample);
            // The comparison is by file pattern and not by type number, so any type that shares
            // the pattern of type 338 is left without filled placeholders too.
            if (CDefaults::GetFilePatternForDataType(sample->GetSubsetId()) != CDefaults::GetFilePatternForDataType(338))
                sample->FillIdPlaceholders(CStr());
        }
        // A container ends this file's turn and the object lives on with it. Every other outcome
        // gets to the delete below, which accepts null.
        if (object && object->IsOpen() && object->CreateContainer()) continue;
        if (sample && !sample->IsOpenRefused())
            ShowMessage(DocumentMessage(kCannotShowId, file.GetFileName()), nullptr, 2);
        delete object;
        return;
    }
}

int CMainFrameBase::OnOpenTemplate(zEvent*) {
    CFileSubsystem* subsystem = GetFileSubsystem();
    CFileManager* manager = CFileManager::GetInstance();
    // An open template wins over asking: the first kind in the order of m_kinds whose template
    // already has an editor is activated, and the choice dialog is not shown. Kinds without an
    // application name are passed over.
    if (subsystem && manager)
        for (const auto& [kind, entry] : m_kinds) {
            if (manager->GetApplicationName(kind).IsEmpty()) continue;
            CCoordSubset* templateObject = subsystem->GetTypeSubset(static_cast<std::uint16_t>(kind));
            if (!templateObject || !templateObject->IsOpen()) continue;
            if (IEditorContainer* open = FindEditorByFile(templateObject->GetFileSpec())) {
                open->ActivateFrame();
                return 1;
            }
        }
    bool chosen = false;
    const std::int32_t kind = ChooseDocumentKindTitled(chosen);
    // The type object may be missing or not open; ShowTemplateObject checks both and then does
    // nothing.
    if (chosen && subsystem) ShowTemplateObject(subsystem->GetTypeSubset(static_cast<std::uint16_t>(kind)));
    return 1;
}
