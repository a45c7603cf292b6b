// Save As from the main frame: the file chosen for a document, the save under it with the
// conversion into another kind of the family (the new container takes the old one's place and
// view), and the File menu's state that follows the active document.
#include "app/mainframe/CMainFrameBase.h"

#include "app/mainframe/DocumentHelpers.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/LibraryFolders.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFileTypeData.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CUserAccountInfo.h"
#include "datafiles/DataObjectRegistry.h"
#include "datafiles/FileWriteFailure.h"
#include "editor/CVHMenu.h"
#include "editor/containers/CContainer.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"

#include <boost/format.hpp>

#include <set>

namespace {
constexpr unsigned kSaveAsKindUnknownId = 1406;  // (file name)
constexpr unsigned kSaveAsInputErrorId = 1711;
constexpr unsigned kSaveAsFileHeldId = 1772;     // (file name)
constexpr unsigned kSaveAsForbiddenId = 3661;    // (file name, user)
constexpr std::int32_t kSaveAsAccess = 3;
constexpr std::int32_t kSaveAsReadShared = 6;
constexpr std::int16_t kSaveAsApplicationAttribute = 0;
constexpr int kSaveAsAccountFlag = 7;
constexpr unsigned kSaveAsUserReportTitleId = 2666;

// Whether the object is of `kind` or can be converted into it.
bool SaveAsSupports(CCoordSubset& object, std::int32_t kind) {
    if (object.SupportsDocumentKind(kind)) return true;
    // ConvertToKind hands over a new object, which is released on return. Each question about a
    // kind the object does not support therefore costs a trial conversion.
    const std::unique_ptr<CCoordSubset> converted(object.ConvertToKind(kind));
    return converted != nullptr;
}
} // namespace

CFileSpec CMainFrameBase::ChooseSaveAsFile(CCoordSubset& object) {
    std::int32_t ownKind = 0;
    // The extension is asked first. If it is foreign but the subset id is registered, `known` is
    // true while `ownKind` is still 0; the check two lines down then replaces it. An object with
    // subset id 300 and a foreign extension so ends with 300.
    const bool known = FindKindByExtension(object.GetFileSpec(), nullptr, ownKind) || m_kinds.count(object.GetSubsetId());
    if (!known) ownKind = object.GetSubsetId();
    if (!m_kinds.count(ownKind)) ownKind = object.GetSubsetId();
    // The proposal keeps folder and name but takes the extension of the kind's pattern: "run1.X"
    // with the pattern "*.SMP" becomes "run1.SMP". The branches below test this corrected name,
    // not the document's present one.
    CFileSpec proposal = object.GetFileSpec();
    if (const auto it = m_kinds.find(ownKind); it != m_kinds.end())
        proposal.SetFileName(CStr(proposal.GetName().Str() + CFileSpec(it->second.pattern).GetExtension().Str()));
    const bool sampleLike = IsSampleLikeFile(proposal);
    SBrowseInfo request;
    CFileSelectorInfo* record = nullptr;
    if (sampleLike) {
        request = GetFileTypeBrowseInfo(14);
        request.extraColumnA = 1;
        request.extraColumnB = 1;
        record = &DocumentDirectoryRecord(1);
    } else if (DocumentHasExtension(proposal, u"*.KRX") || DocumentHasExtension(proposal, u"*.KRX-412")) {
        request = GetFileTypeBrowseInfo(15);
        record = &DocumentDirectoryRecord(3);
    } else if (DocumentHasExtension(proposal, u"*.SPC")) {
        request = GetFileTypeBrowseInfo(15);
        record = &DocumentDirectoryRecord(21);
    } else {
        // For the remaining types the library's default save folder replaces the document's own,
        // unless the type is unknown, has category 13 or has no such folder.
        const SFileTypeRecord* type = DocumentFileType(proposal.GetFileName());
        if (type && type->category != 13) {
            const CFileSpec saveFolder = GetLibraryDefaultSaveFolder(type->category);
            if (!saveFolder.GetFolderPath().IsEmpty()) proposal.SetFolderPath(saveFolder.GetFolderPath());
        }
        request = GetFileTypeBrowseInfo(DocumentHasExtension(proposal, u"*.MTH") ? 14 : 15);
        // The generic request is titled for tables; a user-defined report says what it saves.
        if (DocumentHasExtension(proposal, u"*.UDR")) request.title = CStr(kSaveAsUserReportTitleId);
        // Without a file subsystem or a known type `record` stays null, and the selector is made
        // without a directory record.
        if (CFileSubsystem* files = GetFileSubsystem(); files && type) record = &files->FindDirectoryInfoForFileType(type->typeId);
    }
    std::unique_ptr<CFileSelector> selector = MakeFileSelector(&request, proposal.GetFullPath(), record);
    // The file types of every kind (of the own family only, for sample-like files) the object
    // is of or converts into, each once in type order.
    std::set<std::int32_t> types;
    const std::int32_t ownFamily = FamilyOfKind(ownKind);
    for (const auto& [family, kinds] : m_familyKinds) {
        if (sampleLike && family != ownFamily) continue;
        for (const auto& [pattern, kind] : kinds) {
            if (!SaveAsSupports(object, kind)) continue;
            if (const SFileTypeRecord* type = DocumentFileType(CStr(pattern))) types.insert(type->typeId);
            // The object's own extra types join when the loop reaches its own kind, and for
            // sample-like files alone. SaveDocumentAs recognises them again and writes them
            // without touching the document's file.
            if (kind == ownKind && sampleLike)
                for (std::int32_t own : object.GetOwnFileTypes()) types.insert(own);
        }
    }
    for (std::int32_t type : types) selector->AddFileType(type);
    // Cancelling and an empty selection both give an empty spec, which SaveDocumentAs takes as "do
    // nothing".
    if (!selector->Run()) return CFileSpec();
    const CStr chosen = selector->GetSelectedFile();
    return chosen.IsEmpty() ? CFileSpec() : CFileSpec(chosen);
}

// The answer tells the caller what to do with the window. 0: nothing was saved. 1: saved under the
// same file. 2: saved under another file, with the container replaced if `convert` asked for it
// and that succeeded. 3: one of the object's own file types was written and the document stays as
// it was.
int CMainFrameBase::SaveDocumentAs(CContainer* container, bool convert) {
    CCoordSubset* object = container ? container->GetDataObject() : nullptr;
    if (!object) return 0;
    container->ActivateFrame();
    if (!m_kinds.count(object->GetSubsetId())) return 0;
    const CFileSpec chosen = ChooseSaveAsFile(*object);
    if (chosen.GetFullPath().IsEmpty()) return 0;
    std::int32_t newKind = 0;
    // This lookup goes by extension alone, so the permission is checked before it is known whether
    // the object can become that kind. It runs ahead of every write.
    if (GetOptionFlag(kSaveAsAccountFlag) && FindKindByExtension(chosen, nullptr, newKind) && !MayChangeDocumentType(newKind)) {
        boost::wformat f = FormatFromResource(kSaveAsForbiddenId);
        // Keeps boost::format from throwing when the resource text has more or fewer placeholders
        // than the two arguments fed to it.
        f.exceptions(boost::io::no_error_bits);
        ShowMessage(CStr(f % chosen.GetFileName() % GetUserDisplayText()), nullptr, 2);
        return 0;
    }
    // Copied before the save, because the steps after it still need the file the document had: the
    // pending entry, the comparison and ChangeFile.
    const CFileSpec previous = object->GetFileSpec();
    // The document's own file may well be open, so the check is for a different target.
    if (!(chosen == previous))
        if (CFileManager* manager = CFileManager::GetInstance(); manager && manager->IsOpen(chosen)) {
            ShowMessage(DocumentMessage(kSaveAsFileHeldId, chosen.GetFileName()), nullptr, 2);
            return 0;
        }
    // Own types come before the registered kinds. The id of the record found is compared again, so
    // that a record for some other type does not count as a match.
    for (std::int32_t own : object->GetOwnFileTypes()) {
        const SFileTypeRecord& type = CFileTypeData().FindById(own);
        if (type.typeId == own && DocumentHasExtension(chosen, type.pattern)) return object->WriteOwnFileType(chosen) ? 3 : 0;
    }
    // Looked up anew, now with the object, so that among kinds sharing the extension one is found
    // that the object is of or converts into. This replaces the kind from the permission check.
    if (!FindKindByExtension(chosen, object, newKind)) {
        ShowMessage(DocumentMessage(kSaveAsKindUnknownId, chosen.GetFileName()), nullptr, 2);
        return 0;
    }
    // The object saved is the document itself, or its conversion into the new kind.
    std::unique_ptr<CCoordSubset> converted;
    // `saved` does not own its object: it points to the document or into `converted`, and must not
    // be used once `converted` is reset further down.
    CCoordSubset* saved = object;
    if (!object->SupportsDocumentKind(newKind)) {
        converted.reset(object->ConvertToKind(newKind));
        if (!converted) return 0;
        saved = converted.get();
    }
    // A failure is told by its cause; a full disk or a file in use may be tried again.
    if (!SaveTellingWhyNot([&] { return saved->SaveToFileSpec(chosen) != 0; }, chosen, this)) return 0;
    // Reached after a successful save, so a failed one keeps the attributes waiting under the old
    // name.
    ForgetPendingFile(previous);
    // With the same file there is nothing to replace: the container stays, and its watchers are
    // told of the new content.
    if (chosen == previous) {
        container->SetModified(false);
        container->NotifyFileChanged();
        return 1;
    }
    const auto entry = m_kinds.find(newKind);
    if (entry != m_kinds.end()) {
        if (entry->second.stampApplication)
            if (CFileManager* manager = CFileManager::GetInstance()) {
                // The name comes from the original document's subset id, not from the new kind, so
                // a converted file still names the application it came from. It is written when it
                // differs, first to the file and then to the manager's record of it.
                const CStr application = manager->GetApplicationName(object->GetSubsetId());
                CSubsetFile* file = saved->GetSubsetFile();
                if (file && file->GetAttribute(kSaveAsApplicationAttribute) != application) {
                    file->SetAttribute(kSaveAsApplicationAttribute, application);
                    file->WriteAttributes();
                    manager->SetFileAttribute(chosen, kSaveAsApplicationAttribute, application);
                }
            }
        if (convert) {
            CFileSubsystem* files = GetFileSubsystem();
            // An object that was saved without conversion goes back to its previous file. The
            // family's template and the template's parent are left alone.
            const CCoordSubset* familyTemplate =
                files ? files->GetTypeSubset(static_cast<std::uint16_t>(FamilyOfKind(newKind))) : nullptr;
            // The document keeps its own file; the new kind's object opens the new one.
            if (object != familyTemplate && (!familyTemplate || object != familyTemplate->GetParent()) && !converted)
                object->ChangeFile(previous, kSaveAsReadShared);
            // The conversion is released before the replacement opens the chosen file, so that two
            // objects are not on it at once.
            converted.reset();
            CCoordSubset* replacing = ReplaceContainerDocument(container, newKind, chosen);
            // If the kind changed, the new object writes the file once more itself. `object` is
            // still read here, so the old container must not be closed before this point; OnSaveAs
            // does that after answer 2.
            if (replacing && newKind != object->GetSubsetId()) replacing->SaveToFileSpec(chosen);
        }
    } else {
        container->ClearStatusAndRefresh();  // the status text, and the title from the new file
        container->SetModified(false);
    }
    // Whoever watches the window learns that its document lives in another file now (a
    // replacing window has told them itself).
    if (!convert || entry == m_kinds.end()) container->NotifyFileChanged();
    return 2;
}

bool CMainFrameBase::SaveContainerAs(CContainer& container, bool convert) {
    const CCoordSubset* object = container.GetDataObject();
    if (!object || !m_kinds.count(object->GetSubsetId())) return false;
    const int answer = SaveDocumentAs(&container, convert);
    // Answer 3 counts as false, because the document itself was not saved under the file written.
    return answer == 1 || answer == 2;
}

CCoordSubset* CMainFrameBase::ReplaceContainerDocument(CContainer* container, std::int32_t kind, const CFileSpec& file) {
    if (!container) return nullptr;
    // Painting of the frame is off while two windows stand in for one document. Every later return
    // has to switch it on again, the failed one included.
    SendMessage(ui::WM_SETREDRAW, 0);
    // Taken before the new container exists and converted from screen to frame coordinates, which
    // MoveWindow is given below.
    const ui::Rect old = ui::MapWindowPoints(0, GetHandle(), container->GetWindowRect());
    container->SetModified(false);
    if (container->IsUntitled() || container->NeedsSaveAs()) container->SetCloseAfterSave();
    CCoordSubset* object = CreateDataObject(static_cast<std::uint16_t>(kind), file, kSaveAsAccess, true);
    CContainer* replacement = object ? object->CreateContainer() : nullptr;
    if (!replacement) {
        // Covers both failures: deleting null does nothing, and an object that made no container
        // has no other holder here. The old container stays in place.
        delete object;
        SendMessage(ui::WM_SETREDRAW, 1);
        return nullptr;
    }
    container->NotifyReplaced(replacement);
    const ui::Rect now = replacement->GetWindowRect();
    // The old corner is kept with the new window's own size: an old corner at (40, 30) and a new
    // window of 600 by 400 give (40, 30, 640, 430).
    replacement->MoveWindow({old.left, old.top, old.left + (now.right - now.left), old.top + (now.bottom - now.top)});
    int view = container->GetViewIndex();
    // File patterns are compared, not ids, so each kind with the pattern of 338 is included. For
    // these, view 2 and above fall back to 1, so 3 becomes 1 while 0 stays 0.
    if (CDefaults::GetFilePatternForDataType(kind) == CDefaults::GetFilePatternForDataType(338)) {
        if (auto* sample = dynamic_cast<CSampleBase*>(object)) sample->ResetNumberingFolder();
        if (view >= 2) view = 1;
    }
    // The view is set before painting resumes, so the frame is not drawn with the old one first.
    replacement->SelectView(view);
    SendMessage(ui::WM_SETREDRAW, 1);
    replacement->NotifyFileChanged();
    return object;
}

int CMainFrameBase::OnSaveAs(zEvent*) {
    IEditorContainer* active = FindActiveEditor(0, false);
    auto* root = dynamic_cast<CContainer*>(active);
    if (!root) return 1;
    if (root->HasErrors()) {
        ShowMessageId(kSaveAsInputErrorId, this, 2);
        return 1;
    }
    std::int32_t kind = 0;
    // The present file must already have a registered extension; otherwise the command ends before
    // a file is asked for.
    if (!FindKindByExtension(root->GetDocumentFile(), nullptr, kind)) {
        ShowMessage(DocumentMessage(kSaveAsKindUnknownId, root->GetDocumentFile().GetFileName()), nullptr, 2);
        return 1;
    }
    // The exactly active editor is preferred if it is a container with a data object; otherwise
    // the root container found above is saved.
    auto* exact = dynamic_cast<CContainer*>(FindActiveEditor(0, true));
    CContainer* target = exact && exact->GetDataObject() ? exact : root;
    // Read before the save, which may change the container's state.
    const bool wasUntitled = target->IsUntitled();
    switch (SaveDocumentAs(target, true)) {
    case 1:
        if (wasUntitled) target->SetUntitled(false);
        break;
    case 2:
        // The old window closes here, not in SaveDocumentAs, because that function still uses its
        // document after the replacement is made.
        target->CloseFrame(0);
        Invalidate();
        break;
    default: break;
    }
    return 1;
}

int CMainFrameBase::OnFileMenuUpdate(zEvent*) {
    UpdateFileMenu(false);
    return 0;
}

void CMainFrameBase::UpdateFileMenu(bool locked) {
    CVHMenu* menu = GetProgramMenu();
    if (!menu) return;
    // Subscribed at the first update that finds a menu. The flag is set after the menu check, so
    // an early call without a menu does not use up the one attempt.
    if (!m_saveAsSubscribed) {
        m_saveAsSubscribed = true;
        menu->SubscribeCommand(this, &CMainFrameBase::OnSaveAs, 1000, 0);
    }
    auto* root = dynamic_cast<CContainer*>(FindActiveEditor(0, false));
    auto* exact = dynamic_cast<CContainer*>(FindActiveEditor(0, true));
    CCoordSubset* document = root ? root->GetDataObject() : nullptr;
    CCoordSubset* exactDocument = exact ? exact->GetDataObject() : nullptr;
    // Each pass writes the item's state and the loop stops at the first kind that enables it; if
    // none does, the last pass leaves it grayed. With no kinds registered the item keeps its
    // state.
    for (const auto& [kind, entry] : m_kinds) {
        const bool enable = !locked && document && SaveAsSupports(*document, kind);
        menu->EnableMenuItem(1000, ui::MF_BYCOMMAND | (enable ? ui::MF_ENABLED : ui::MF_GRAYED));
        if (enable) break;
        // The exactly active document also enables the item when its own subset id is registered,
        // even if the root document supports nothing.
        if (exactDocument && exactDocument->GetSubsetId() == kind && !locked) {
            menu->EnableMenuItem(1000, ui::MF_BYCOMMAND | ui::MF_ENABLED);
            break;
        }
    }
    const bool active = FindActiveEditor(0, true) != nullptr;
    for (unsigned id : {1003u, 1002u}) menu->EnableMenuItem(id, ui::MF_BYCOMMAND | (active ? ui::MF_ENABLED : ui::MF_GRAYED));
    const bool any = !m_containers.empty();
    for (unsigned id : {1004u, 1001u}) menu->EnableMenuItem(id, ui::MF_BYCOMMAND | (any ? ui::MF_ENABLED : ui::MF_GRAYED));
    if (const CDefaults* defaults = GetDefaults(); defaults && defaults->IsServiceMode())
        menu->EnableMenuItem(22, ui::MF_BYCOMMAND | ui::MF_GRAYED);
    // Has to follow the loop, since it overrides what was enabled there. The same option guards
    // the permission check in SaveDocumentAs.
    if (GetOptionFlag(kSaveAsAccountFlag) && document && !IsDeveloperAccount()) {
        menu->EnableMenuItem(1000, ui::MF_BYCOMMAND | ui::MF_GRAYED);
        if (document->GetSubsetId() != 300) menu->EnableMenuItem(1002, ui::MF_BYCOMMAND | ui::MF_GRAYED);
    }
}
