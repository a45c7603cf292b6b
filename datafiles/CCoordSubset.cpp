/*
 * Ties a tree of data objects to one container file and carries out its opening, reading, saving
 * and replacing. File lookups from a child walk up to the root, so the tree shares one file, one
 * access mode and one feature set. An object made from a path and a mode is still closed; Reload
 * or Reattach opens it, and loading and saving answer 0 before that. A save under another path
 * goes through a temporary file renamed into place or straight into the target, while a save in
 * place holds its writes where the file allows it.
 */
#include "datafiles/CCoordSubset.h"

#include "datafiles/CFileManager.h"
#include "datafiles/CFileTypeData.h"
#include "datafiles/IMainFrame.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CSubsetFileQuietErrors.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/LogDispatch.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <iostream>

namespace {

// A function-local static exists from its first use, so the hook can be installed during static
// initialization in any order. It is empty until then, and callers test it before calling.
CCoordSubset::ContainerFactory& Factory() {
    static CCoordSubset::ContainerFactory factory;
    return factory;
}

CCoordSubset::TypeSubsetLookup& TypeLookup() {
    static CCoordSubset::TypeSubsetLookup lookup;
    return lookup;
}

// One lasting object, so functions that answer a reference have something valid to return when no
// options were chosen.
const CSubsetOptions& EmptyOptions() {
    static const CSubsetOptions empty;
    return empty;
}

// A failure outside a container file's own writes, told as theirs are.
constexpr std::int16_t kApplicationName = 0;
constexpr std::int16_t kCreatingApplication = 8;

} // namespace

void CCoordSubset::SetContainerFactory(ContainerFactory factory) { Factory() = std::move(factory); }
void CCoordSubset::SetTypeSubsetLookup(TypeSubsetLookup lookup) { TypeLookup() = std::move(lookup); }

CCoordSubset::CCoordSubset(const CFileSpec& spec, std::int32_t mode, std::int16_t databaseFlag) : m_spec(spec) {
    if (auto* manager = CFileManager::GetInstance()) {
        m_file = manager->OpenDocumentFile(this, spec, mode, databaseFlag);
        // A file read from disk exists; asking the file system again costs two lookups.
        if (m_file && (m_file->HasStream() || spec.Exists())) {
            // What the file already records wins; the manager's value for the path fills in an
            // empty attribute.
            if (m_file->GetAttribute(kApplicationName).IsEmpty())
                m_file->SetAttribute(kApplicationName, manager->GetFileAttribute(spec, kApplicationName));
            if (m_file->GetAttribute(kCreatingApplication).IsEmpty()) {
                CStr creator = manager->GetFileAttribute(spec, kCreatingApplication);
                // The application name stands in for a missing creator. It is read back from the
                // file because the step above may just have set it.
                if (creator.IsEmpty()) creator = m_file->GetAttribute(kApplicationName);
                m_file->SetAttribute(kCreatingApplication, creator);
            }
        }
    }
    // Without a file both names are empty, which leads ChooseFeatureSet to the current option set.
    if (m_file) ChooseFeatureSet(m_file->GetAttribute(kApplicationName), m_file->GetAttribute(kCreatingApplication));
    else ChooseFeatureSet({}, {});
}

CCoordSubset::CCoordSubset(const CFileSpec& spec, const CFAttrGroup& attributes) : m_open(true), m_spec(spec) {
    const CStr& application = attributes.GetValue(kApplicationName);
    const CStr& creator = attributes.GetValue(kCreatingApplication);
    // The same fallback as for a file opened through the manager, here without changing the
    // attributes.
    ChooseFeatureSet(application, creator.IsEmpty() ? application : creator);
}

CCoordSubset::CCoordSubset(CCoordSubset* parent) : m_parent(parent) {
    // The parent holds a plain pointer, which the destructor takes out again.
    if (m_parent) m_parent->m_children.insert(this);
}

CCoordSubset::CCoordSubset() = default;

CCoordSubset::~CCoordSubset() {
    if (m_parent) m_parent->m_children.erase(this);
    // Children are unlinked, not deleted. Each becomes a root of its own and no longer reaches
    // this document's file.
    for (auto* child : m_children) child->m_parent = nullptr;
    if (auto* manager = CFileManager::GetInstance()) manager->ReleaseObject(this);
}

// Tries the creating application first when the manager reports an analysis application, then the
// application name, and with neither name copies the current set. An unregistered name leaves
// m_options as it was; at construction that is null, and GetFeatureSet then answers the empty set.
void CCoordSubset::ChooseFeatureSet(const CStr& applicationName, const CStr& creatingApplication) {
    auto* manager = CFileManager::GetInstance();
    if (manager && manager->IsAnalysisApplication(0) && !creatingApplication.IsEmpty()) {
        if (IsSubsetOptionsRegistered(creatingApplication))
            m_options = std::make_unique<CSubsetOptions>(creatingApplication);
        // Also reached for an unregistered creator: the application name is not tried in its
        // place.
        return;
    }
    if (!applicationName.IsEmpty()) {
        CStr name = applicationName;
        if (!IsSubsetOptionsRegistered(name)) return;
        if (manager && !manager->IsKnownApplicationName(name)) {
            const auto& items = manager->GetApplicationItems();
            // A registered name that the manager neither knows nor lists is replaced by the
            // manager's application name 0, and the options are made for that one.
            const bool listed = std::any_of(items.begin(), items.end(), [&](const SFAttrItem& i) { return i.text == name; });
            if (!listed) name = manager->GetApplicationName(0);
        }
        m_options = std::make_unique<CSubsetOptions>(name);
        return;
    }
    auto current = GetCurrentSubsetOptions();
    m_options = current ? std::make_unique<CSubsetOptions>(*current) : std::make_unique<CSubsetOptions>();
}

// ---- walking to the root ----

CCoordSubset* CCoordSubset::GetRoot() {
    // An object without a parent is its own root. The parent chain must stay free of cycles, or
    // the walk would not end.
    CCoordSubset* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

const CCoordSubset* CCoordSubset::GetRoot() const {
    const CCoordSubset* o = this;
    while (o->m_parent) o = o->m_parent;
    return o;
}

CSubsetFile* CCoordSubset::GetSubsetFile() const { return GetRoot()->m_file.get(); }

SFileKey CCoordSubset::GetFileKey() const {
    const auto* file = GetSubsetFile();
    return file ? file->GetFileKey() : SFileKey{};
}

CFileSpec CCoordSubset::GetFileSpec() const {
    const auto* file = GetSubsetFile();
    // The fallback is this object's own path, not the root's.
    return file ? file->GetFileSpec() : m_spec;
}

std::int32_t CCoordSubset::GetAccessMode() const {
    const auto* file = GetSubsetFile();
    auto* hub = CVHIHub::GetInstance();
    if (!file || !hub) return 0;
    // Asked on behalf of the root, so a child reports the mode under which its root holds the
    // file. Without a file or hub the answer is 0.
    return hub->GetAccessMode(GetRoot(), file->GetFileKey());
}

int CCoordSubset::GetFileError() const {
    const auto* file = GetSubsetFile();
    return file ? file->GetError() : 0;
}

const CSubsetOptions& CCoordSubset::GetFeatureSet() const {
    const auto* root = GetRoot();
    // The root's options count for the whole tree; a set stored in a child is not consulted here.
    return root->m_options ? *root->m_options : EmptyOptions();
}

CStr CCoordSubset::GetFileApplicationName() const {
    const auto* file = GetSubsetFile();
    if (!file) return {};
    const CStr& name = file->GetAttribute(kApplicationName);
    return name.IsEmpty() ? file->GetAttribute(kCreatingApplication) : name;
}

// ---- loading and saving ----

int CCoordSubset::Reload() {
    if (auto* file = GetSubsetFile()) {
        // Set before the hook below runs, because LoadFromFile and SaveToFile answer 0 while the
        // object is closed and a subclass may load its children there.
        m_open = true;
        file->Reopen();
        auto* hub = CVHIHub::GetInstance();
        // ProvideFileData later compares the hub's question with this key, so it has to be the key
        // of this object's section and not of the whole file.
        m_sectionKey = hub ? hub->AttachFile(this, static_cast<std::int16_t>(GetSubsetId()), file->GetFileSpec(), VHI_NORMAL)
                           : SFileKey{};
        OnFileOpened(file);
        // The object's own section is read after the hook has opened the children. A failed read
        // resets the contents, so no half-read data stays, and the object remains open.
        if (m_open && !file->ReadSubset(*this, this, true)) Reset();
    }
    m_relatedFiles.clear();
    // The result is the hook's answer, 1 in the base, whether or not the section could be read.
    return OnReloaded();
}

// Does what Reload does except reopening the file and reading the section, so the data in memory
// is kept while the hub key and the children are set up anew.
int CCoordSubset::Reattach() {
    if (auto* file = GetSubsetFile()) {
        m_open = true;
        auto* hub = CVHIHub::GetInstance();
        m_sectionKey = hub ? hub->AttachFile(this, static_cast<std::int16_t>(GetSubsetId()), file->GetFileSpec(), VHI_NORMAL)
                           : SFileKey{};
        OnFileOpened(file);
    }
    m_relatedFiles.clear();
    return OnReloaded();
}

int CCoordSubset::LoadFromFile(CSubsetFile* file) {
    if (!m_open || !file) return 0;
    const bool ok = file->ReadSubset(*this, this, true);
    // A failed read may have filled some of the members, so all of them go back to the reset
    // state.
    if (!ok) Reset();
    return ok ? 1 : 0;
}

int CCoordSubset::SaveToFile(CSubsetFile* file) {
    if (!file || !m_open) return 0;
    return file->WriteSubset(*this) ? 1 : 0;
}

// Saves in place for an empty path or the document's own, otherwise into another file. A root then
// moves over to the new file, while a child or a template object stays with its present one.
int CCoordSubset::SaveAs(const CFileSpec& spec, bool clearTarget) {
    if (!m_open) return 0;
    CSubsetFile* current = GetSubsetFile();
    auto* manager = CFileManager::GetInstance();
    // A document that has no file yet takes this branch for any path that is not empty.
    if (!spec.IsEmpty() && (!current || !(spec == current->GetFileSpec()))) {
        if (!manager) return 0;
        int written = 0;
        std::shared_ptr<CSubsetFile> target;
        if (clearTarget && !manager->IsOpen(spec)) {
            // Through a new file renamed into place: a save that fails halfway leaves the
            // document it replaces whole, and no part of a new one behind.
            target = SaveReplacing(spec, current, written);
            if (!target) return 0;
        } else {
            // Used when the target is already open, or when its other sections must be kept
            // because clearTarget is false.
            target = manager->OpenDocumentFile(this, spec, VHI_EXCLUSIVE, 1);
            if (!target) return 0;
            if (current) target->SetAttribute(kCreatingApplication, current->GetAttribute(kCreatingApplication));
            // While m_parent is null, file lookups from this object end at its own m_file and not
            // at the target, so SaveToFile has to work with the file passed to it.
            CCoordSubset* parent = m_parent;
            m_parent = nullptr; // saves as the root of the target
            // Has to come before the save, or it would remove the section just written.
            if (clearTarget) target->RemoveAllSections();
            written = SaveToFile(target.get());
            m_parent = parent;
        }
        // A child's data was copied out, but its document stays where it is, and a template stays
        // in its template file; the target is let go again.
        if (m_parent || IsTypeTemplateFile()) {
            manager->ReleaseFile(this, target.get());
            return written;
        }
        // A document that had no file keeps the exclusive access with which the target was opened.
        std::int32_t mode = VHI_EXCLUSIVE;
        if (current) {
            // The old mode must be asked before the old file is released, since the hub answers by
            // holder and key.
            mode = manager->GetAccessMode(this, current->GetFileKey());
            manager->ReleaseFile(this, current);
        }
        m_file = target;
        // The target was opened exclusively. A shared document becomes shared again on its new
        // file, while one that was VHI_MODIFIABLE stays exclusive.
        if (mode != VHI_MODIFIABLE) manager->SetAccessMode(this, target->GetFileKey(), mode);
        m_spec = spec;
        return written;
    }
    const auto mode = GetAccessMode();
    // VHI_MODIFIABLE is not enough for a save in place, although IsModifiable accepts it.
    if (mode != VHI_EXCLUSIVE && mode != VHI_SAMPLE_MODIFIABLE) return 0;
    // The base Flush acts under exclusive access and answers 0 for a modifiable sample; the save
    // goes on either way.
    Flush();
    return SaveToOwnFile(GetSubsetFile());
}

int CCoordSubset::SaveToOwnFile(CSubsetFile* file) {
    // A document's first save makes its file: one that fails leaves no part of it behind.
    const bool first = file && !file->HasStream();
    // A save over the file it has changes it only once all of the save is known to fit: one
    // that cannot finish leaves the file as it was.
    const bool held = !first && file && file->HoldWrites();
    // Goes ahead even if HoldWrites answered false; the writes then reach the file as they are
    // made.
    int written = SaveToFile(file);
    // EndHold learns whether the section was written. Written 1 with EndHold answering false
    // becomes 0, so the caller sees one result for the whole save.
    if (held && !file->EndHold(written != 0)) written = 0;
    if (!written && first) file->DiscardNewFile();
    return written;
}

std::shared_ptr<CSubsetFile> CCoordSubset::SaveReplacing(const CFileSpec& spec, CSubsetFile* current, int& written) {
    auto* manager = CFileManager::GetInstance();
    // A name made exclusively keeps the new file's own unique; the new file carries the target's
    // extension, by which some documents decide what they write (a sample saved as a method).
    CFileSpec reserved;
    // Made in the target's own folder, so the later rename stays within one file system and needs
    // no copying.
    if (!reserved.MakeTempFile(spec.GetFolderPath(), CFileSpec::kDocumentWorkPrefix)) {
        // Reported under the target's path, the one the caller asked for, not the temporary name.
        CSubsetFileQuietErrors::KeepOrReport(subseterror::ErrnoOr(EACCES), spec.GetFullPath());
        return nullptr;
    }
    // Gives the reserved name back on each way out of the function. Declared after `reserved`, so
    // it is destroyed while its reference still holds.
    struct SReservedName {
        const CFileSpec& spec;
        ~SReservedName() { spec.Remove(); }
    } const release{reserved};
    CFileSpec temp(reserved);
    temp.SetExtension(spec.GetExtension());
    if (temp == reserved) {
        reserved.Remove();  // the target's extension is the reserved name's: the name is the file's
    } else if (temp.Exists()) {
        // A file that happens to have the wanted name is not this save's own, so it is neither
        // overwritten nor removed.
        CSubsetFileQuietErrors::KeepOrReport(EEXIST, spec.GetFullPath());
        return nullptr;
    }
    // The 0 opens the file without the folder list, so a temporary name is not entered there.
    auto file = manager->OpenDocumentFile(this, temp, VHI_EXCLUSIVE, 0);
    if (!file) return nullptr;
    if (current) file->SetAttribute(kCreatingApplication, current->GetAttribute(kCreatingApplication));
    CCoordSubset* parent = m_parent;
    m_parent = nullptr; // saves as the root of the new file
    written = SaveToFile(file.get());
    m_parent = parent;
    // Both are needed: the save can answer nonzero while the file has noted an error. It is read
    // here because the file is closed next.
    const bool complete = written != 0 && file->GetError() == 0;
    // The manager's hold and the local pointer both have to go before the file can close, and it
    // must be closed before it is renamed or removed.
    manager->ReleaseFile(this, file.get());
    file.reset(); // closes the new file
    std::error_code ec;
    const std::filesystem::path made = temp.GetSystemPath();
    if (!complete) {
        // The target has not been touched up to here, so removing the work file undoes the whole
        // attempt.
        std::filesystem::remove(made, ec);
        written = 0;
        return nullptr;
    }
    // A document replaced keeps the permissions its user gave it.
    if (const auto old = std::filesystem::status(spec.GetSystemPath(), ec); !ec && std::filesystem::exists(old))
        std::filesystem::permissions(made, old.permissions(), std::filesystem::perm_options::replace, ec);
    // Replaces an existing target in one step. The call sets `ec` afresh, so permissions that
    // could not be copied do not stop the save.
    std::filesystem::rename(made, spec.GetSystemPath(), ec);
    if (ec) {
        // Reported before the removal below, which overwrites `ec`.
        CSubsetFileQuietErrors::KeepOrReport(ec.value(), spec.GetFullPath());
        std::filesystem::remove(made, ec);
        written = 0;
        return nullptr;
    }
    // The document is in place: a folder list that cannot take it does not undo the save (it
    // catches up later), so the file is opened without asking for the list.
    auto target = manager->OpenDocumentFile(this, spec, VHI_EXCLUSIVE, 0);
    if (target && target->GetAttributeGroup().GetCount() > 0) target->StoreInFolderList();
    return target;
}

// Reads the section from another file into this object, which stays attached to its own file. With
// an empty path or its own path it reads its own file again.
int CCoordSubset::ImportFromFile(const CFileSpec& spec, std::int32_t mode) {
    if (!m_open) return 0;
    CSubsetFile* current = GetSubsetFile();
    if (spec.IsEmpty() || (current && spec == current->GetFileSpec())) return LoadFromFile(current);
    auto* manager = CFileManager::GetInstance();
    if (!manager) return 0;
    auto other = manager->OpenFile(this, spec, mode, 0, 1);
    if (!other) return 0;
    // The two names are kept aside and put back after the load, so the document does not take on
    // the identity of the file it imports from.
    CStr name, creator;
    if (current) {
        name = current->GetAttribute(kApplicationName);
        creator = current->GetAttribute(kCreatingApplication);
    }
    const int loaded = LoadFromFile(other.get());
    if (current) {
        if (!name.IsEmpty()) current->SetAttribute(kApplicationName, name);
        if (!creator.IsEmpty()) current->SetAttribute(kCreatingApplication, creator);
    }
    // Reached whether or not the load succeeded, so the other file is not left held.
    manager->ReleaseFile(this, other.get());
    return loaded;
}

// Moves the object to another file without reading or writing its data. It works on this object's
// m_file and not on the root's.
int CCoordSubset::ChangeFile(const CFileSpec& spec, std::int32_t mode) {
    auto* manager = CFileManager::GetInstance();
    if (!m_open || !manager) return 0;
    auto other = manager->OpenDocumentFile(this, spec, mode, 1);
    if (!other) return 0;
    // The new file is open by now, so a failure above keeps the old one. If both are the same
    // file, a release would give up what was just opened.
    if (m_file && m_file != other) manager->ReleaseFile(this, m_file.get());
    m_file = other;
    m_spec = spec;
    return 1;
}

int CCoordSubset::Flush() {
    auto* file = GetSubsetFile();
    if (!m_open || !file || GetAccessMode() != VHI_EXCLUSIVE || file->IsReadOnly()) return 0;
    return file->Rewind() ? 1 : 0;
}

int CCoordSubset::ReportOpenError() {
    if (m_open) return 0;
    auto* manager = CFileManager::GetInstance();
    // An error of opening through the manager goes first; the file's own error is asked when the
    // manager has none.
    int code = manager ? manager->GetOpenError() : 0;
    if (code == 0) code = GetFileError();
    ReportErrorNumber(code, GetFileSpec().GetFullPath(), 2);
    return code;
}

bool CCoordSubset::IsModifiable() const {
    const auto mode = GetAccessMode();
    return mode == VHI_EXCLUSIVE || mode == VHI_MODIFIABLE || mode == VHI_SAMPLE_MODIFIABLE;
}

void CCoordSubset::OnFileOpened(CSubsetFile*) {}
CVHEditor* CCoordSubset::CreateEditor(ui::Window*) { return nullptr; }
bool CCoordSubset::OpenRelatedFile(const CFileSpec&) { return false; }
std::int32_t CCoordSubset::QueryReport(std::int32_t, const CBaseReport*) const { return 0; }
void CCoordSubset::Notify(ui::Window*, std::uint32_t) {}
CReportDataItemBase* CCoordSubset::AddReportRows(CReportPageData*, std::int32_t, const CBaseReport*,
                                                 CReportDataItemBase* resultItem) {
    return resultItem;
}
int CCoordSubset::OnReloaded() { return 1; }

int CCoordSubset::CreateEditors(CContainer*) { return 0; }
int CCoordSubset::CreateSecondViewEditors(CContainer*) { return 0; }
CStr CCoordSubset::GetExtraViewName(int) const { return {}; }
int CCoordSubset::CreateExtraViewEditors(CContainer*, int) { return 0; }
void CCoordSubset::OnContainerFileChanged(CContainer*, std::int32_t) {}

int CCoordSubset::LoadFromFileSpec(const CFileSpec& spec, std::int32_t mode) { return ImportFromFile(spec, mode); }

int CCoordSubset::SaveToFileSpec(const CFileSpec& spec) {
    CSubsetFile* current = GetSubsetFile();
    // Saves in place without asking for the access mode, which SaveAs would test.
    if (current && (spec.IsEmpty() || spec == current->GetFileSpec())) return SaveToOwnFile(current);
    return SaveAs(spec);
}

// Like Flush but without demanding exclusive access, so a document held as VHI_MODIFIABLE can be
// committed too.
int CCoordSubset::CommitFile() {
    CSubsetFile* file = GetSubsetFile();
    if (!m_open || !file || file->IsReadOnly()) return 0;
    return file->Rewind() ? 1 : 0;
}

CContainer* CCoordSubset::CreateContainer() {
    // An empty std::function throws when called, so the factory is tested first.
    if (!IsModifiable() || !Factory()) return nullptr;
    return Factory()(*this);
}

// ---- hub answers ----

EVHIResponse CCoordSubset::ProvideFileData(const SFileKey& key, std::iostream& stream) {
    // Compares the section key, so each object of a document answers for its own section.
    if (!m_open || !(key == m_sectionKey)) return VHI_NOT_CONCERNED;
    const auto mode = GetAccessMode();
    if (mode != VHI_EXCLUSIVE && mode != VHI_MODIFIABLE) return VHI_NOT_CONCERNED;
    // A failed write is a refusal and not "not concerned": this object does hold the data but
    // could not deliver it.
    return WriteToStream(stream) ? VHI_HANDLED : VHI_REFUSE;
}

EVHIResponse CCoordSubset::CanShareFile(const SFileKey& key, std::int32_t mode) {
    // Sharing concerns the whole file, so here the file key is compared and not the section key.
    if (!m_open || !(key == GetFileKey())) return VHI_NOT_CONCERNED;
    if (mode == VHI_SHARE) return VHI_HANDLED;
    // Two exclusive holders cannot exist together: the request is refused when this tree already
    // has exclusive access and granted otherwise.
    if (mode == VHI_EXCLUSIVE) return GetAccessMode() == VHI_EXCLUSIVE ? VHI_REFUSE : VHI_HANDLED;
    return VHI_NOT_CONCERNED;
}

// ---- queries ----

CCoordSubset* CCoordSubset::FindChild(std::uint16_t id) {
    // Depth first: a child is tested before its own descendants. The set is ordered by address, so
    // with equal ids it is not fixed which object is found.
    for (auto* child : m_children) {
        if (child->GetSubsetId() == id) return child;
        if (auto* found = child->FindChild(id)) return found;
    }
    return nullptr;
}

bool CCoordSubset::IsTypeTemplateFile() const {
    if (!TypeLookup()) return false;
    const CCoordSubset* templ = TypeLookup()(GetSubsetId());
    // Compared by path and not by address, so a second object on the template's file counts as
    // well.
    return templ && templ->GetFileSpec() == GetFileSpec();
}

bool CCoordSubset::IsRelatedFile(const CFileSpec& spec) const {
    if (!IMainFrame::Get()) return false;
    const CStr& extension = spec.GetExtension();
    if (extension.IsEmpty()) return false;
    const CFileTypeData types;
    // Extensions come from a case-insensitive world: "x.als" is as related as "X.ALS".
    return std::any_of(m_relatedFiles.begin(), m_relatedFiles.end(), [&](const auto& related) {
        // The map's key is a file type id. Its pattern is read as a file name to get the
        // extension: "*.ALS" gives ALS, which matches "x.als".
        return CFileSpec(types.FindById(related.first).pattern).GetExtension().CompareNoCase(extension) == 0;
    });
}

bool CCoordSubset::SupportsDocumentKind(std::int32_t kind) const {
    // The range is tested before narrowing; 65836 would otherwise become 300 and match a type of
    // that id.
    return kind >= 0 && kind <= 0xFFFF && IsCompatibleType(static_cast<std::uint16_t>(kind));
}

bool CCoordSubset::IsCompatibleType(std::uint16_t typeId) const {
    const std::uint16_t own = GetSubsetId();
    if (typeId == own) return true;
    // Pairs work one way: an object of type 300 accepts 338, but one of type 338 does not accept
    // 300.
    static const std::pair<std::uint16_t, std::uint16_t> pairs[] = {
        {300, 338}, {501, 341}, {625, 635}, {650, 656}, {901, 900}, {1401, 1420}};
    return std::any_of(std::begin(pairs), std::end(pairs),
                       [&](const auto& p) { return p.first == own && p.second == typeId; });
}

void CCoordSubset::SetFeatureSetByName(const CStr& applicationName) {
    // An unregistered name leaves the present options in place.
    if (IsSubsetOptionsRegistered(applicationName)) m_options = std::make_unique<CSubsetOptions>(applicationName);
}

const CSubsetOptions& GetOwnerFeatureSet(const CCoordSubset* owner) {
    return owner ? owner->GetFeatureSet() : EmptyOptions();
}
