// The main frame's registry of document kinds and families, the queries on it and the choice of
// a kind for a file.
#include "app/mainframe/CMainFrameBase.h"

#include "app/mainframe/DocumentHelpers.h"

#include "app/fileselector/CFileSelector.h"
#include "app/mainframe/CApplicationTypeChoice.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CFAttrGroup.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFileTypeData.h"
#include "datafiles/CSubsetOptions.h"
#include "datafiles/CUserAccountInfo.h"
#include "editor/CVHMenu.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Menu.h"

#include <boost/format.hpp>

namespace {
constexpr unsigned kKindsUnknownId = 1406;      // (file name)
constexpr unsigned kSpcChoiceTitleId = 1386;
constexpr unsigned kKindChoiceTitleId = 2928;
constexpr int kSpcOptionFlag = 17;
constexpr std::int32_t kNotebookType = 252;
constexpr std::int32_t kExcludedFamily = 907;
constexpr std::int32_t kSampleFamily = 300;
// Families that may take a *.SPC file, in the order ChooseKindForFile offers them. Each number
// serves there as family and kind alike.
constexpr std::int32_t kSpcFamilies[] = {580, 581, 597, 596, 598};
} // namespace

void CMainFrameBase::RegisterDocumentKind(std::int32_t family, std::int32_t kind, const CStr& pattern, bool sampleLike,
                                          bool stampApplication) {
    // Registering a kind again replaces its entry here. The family table below keeps the kind in
    // 16 bits, so ids must fit: 70000 would be stored as 4464 and FamilyOfKind would no longer
    // find it.
    m_kinds[kind] = SDocumentKind{static_cast<std::uint8_t>(sampleLike ? 1 : 0),
                                  static_cast<std::uint8_t>(stampApplication ? 1 : 0), pattern};
    m_familyKinds[family].emplace(pattern.Str(), static_cast<std::uint16_t>(kind));
    // The commands are hooked up while the table holds a single kind, so a frame without kinds
    // answers none of them.
    if (m_kinds.size() == 1) SubscribeDocumentCommands();
}

void CMainFrameBase::SubscribeDocumentCommands() {
    CVHMenu* menu = GetProgramMenu();
    // RegisterDocumentKind calls this while one kind is registered and not for later ones, so the
    // program menu has to exist by then.
    if (!menu) return;
    menu->SubscribeCommand(this, &CMainFrameBase::OnNewDocument, 1293, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnExtraCommandZero, 1310, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnOpenDocument, 1035, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnOpenTemplate, 1033, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnCreateDirectory, 1294, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnAuditTrailReport, 1295, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnListFilesReport, 1011, 0);
    if (!IsDeveloperOrUnrestricted()) menu->EnableMenuItem(1310, ui::MF_BYCOMMAND | ui::MF_GRAYED);
}

int CMainFrameBase::OnExtraCommandZero(zEvent*) {
    RunExtraCommand(0);
    return 1;
}

// Just the file name is kept; GetDefaultDocumentSpec looks up the folder at each query, so a
// changed directory record takes effect without setting the pattern again.
void CMainFrameBase::SetDefaultDocumentPattern(const CFileSpec& pattern) { m_defaultPattern.SetFileName(pattern.GetFileName()); }

CFileSpec CMainFrameBase::GetDefaultDocumentSpec() const {
    CFileSpec spec = m_defaultPattern;
    const SFileTypeRecord* type = nullptr;
    // The first table row with the pattern's extension decides the folder. Without such a row, or
    // without a file subsystem, the spec goes back as stored.
    for (const SFileTypeRecord& row : CFileTypeData::Table())
        if (!row.pattern.IsEmpty() && DocumentHasExtension(m_defaultPattern, row.pattern)) {
            type = &row;
            break;
        }
    if (const CFileSubsystem* files = GetFileSubsystem(); files && type)
        spec.SetFolderPath(files->FindDirectoryInfoForFileType(type->typeId).GetFolder());
    return spec;
}

// The first registered kind that passes wins. With a null `object` the extension alone decides;
// otherwise the object must also be of the kind or convert into it, so a kind sharing the
// extension can be passed over for a later one. `kind` is left untouched when the answer is false.
bool CMainFrameBase::FindKindByExtension(const CFileSpec& file, const CCoordSubset* object, std::int32_t& kind) const {
    for (const auto& [id, entry] : m_kinds) {
        if (!DocumentHasExtension(file, entry.pattern)) continue;
        if (object && !object->SupportsDocumentKind(id)) {
            // A conversion that can be made counts; the trial object is not kept.
            std::unique_ptr<CCoordSubset> converted(const_cast<CCoordSubset*>(object)->ConvertToKind(id));
            if (!converted) continue;
        }
        kind = id;
        return true;
    }
    return false;
}

std::int32_t CMainFrameBase::FamilyOfKind(std::int32_t kind) const {
    for (const auto& [family, kinds] : m_familyKinds)
        for (const auto& [pattern, id] : kinds)
            if (id == kind) return family;
    // A kind outside every family counts as its own family, so callers get a usable number: an
    // unregistered 252 gives 252.
    return kind;
}

bool CMainFrameBase::IsSampleLikeFile(const CFileSpec& file) const {
    for (const auto& [id, entry] : m_kinds)
        if (entry.sampleLike && DocumentHasExtension(file, entry.pattern)) return true;
    return false;
}

std::int32_t CMainFrameBase::KindForFile(const CFileSpec& file, bool& chosen) {
    const std::int32_t kind = ChooseKindForFile(file, false, chosen);
    if (!chosen && kind != 0) ShowMessage(DocumentMessage(kKindsUnknownId, file.GetFileName()), nullptr, 2);
    return kind;
}

void CMainFrameBase::AddDocumentFileTypes(CFileSelector& selector) const {
    for (const auto& [id, entry] : m_kinds) {
        // The first row matching the kind's extension settles it. The break also follows a row of
        // category 13, so a later row with the same extension is not offered in its place.
        for (const SFileTypeRecord& row : CFileTypeData::Table())
            if (!row.pattern.IsEmpty() && DocumentHasExtension(CFileSpec(entry.pattern), row.pattern)) {
                // Types kept in no directory are not offered.
                if (row.category != 13) selector.AddFileType(row.typeId);
                break;
            }
    }
}

// The pattern stands in for a file: the choice runs as for a sample file, among the families that
// register this extension.
std::int32_t CMainFrameBase::ChooseDocumentKind(bool& chosen) { return ChooseKindForFile(CFileSpec(u"*.SMP"), false, chosen); }

std::int32_t CMainFrameBase::ChooseDocumentKindTitled(bool& chosen) { return ChooseKindForFile(CFileSpec(u"*.SMP"), true, chosen); }

std::int32_t CMainFrameBase::AskApplicationType(const std::vector<std::int32_t>& candidates, unsigned titleId) {
    // Without candidates there is nothing to choose: no dialog, no choice.
    if (candidates.empty()) return 0;
    // An installed callback takes the dialog's place and gets the same candidates and title id.
    // From either one, 0 means that nothing was chosen.
    if (m_askApplicationType) return m_askApplicationType(candidates, titleId);
    CApplicationTypeChoice dialog(candidates, titleId ? CStr(titleId) : CStr());
    return dialog.RunModal() ? dialog.GetChosenId() : 0;
}

// Last step of each successful choice: the family's template is reopened and the feature set
// switched before `chosen` becomes true. A zero family or kind changes nothing and leaves `chosen`
// as the caller set it.
std::int32_t CMainFrameBase::SelectKind(std::int32_t family, std::int32_t kind, bool& chosen) {
    if (family == 0 || kind == 0) return 0;
    if (CFileManager* manager = CFileManager::GetInstance()) {
        manager->ReopenTypeTemplate(static_cast<std::uint16_t>(family));
        SelectFeatureSet(manager->GetApplicationName(kind));
    }
    chosen = true;
    return kind;
}

std::int32_t CMainFrameBase::ChooseKindForFile(const CFileSpec& file, bool titled, bool& chosen) {
    // Cleared first, so that each early return of 0 below reports no choice; SelectKind alone sets
    // it.
    chosen = false;
    if (!CFileManager::GetInstance()) return 0;
    // Handled ahead of the general search because the candidates come from a fixed list and the
    // family found is also the kind. One registered family is taken without asking; with none, or
    // with the option off, the result is 0.
    if (DocumentHasExtension(file, u"*.SPC")) {
        if (!GetOptionFlag(kSpcOptionFlag)) return 0;
        std::vector<std::int32_t> candidates;
        for (std::int32_t family : kSpcFamilies)
            if (m_familyKinds.count(family)) candidates.push_back(family);
        if (candidates.empty()) return 0;
        const std::int32_t id = candidates.size() == 1 ? candidates.front() : AskApplicationType(candidates, kSpcChoiceTitleId);
        return id == 0 ? 0 : SelectKind(id, id, chosen);
    }
    // The pair is fixed, so the registered families are not consulted.
    if (DocumentHasExtension(file, u"*.NBK")) return SelectKind(kNotebookType, kNotebookType, chosen);

    std::vector<std::int32_t> candidates;
    for (const auto& [family, kinds] : m_familyKinds) {
        if (family == kExcludedFamily) continue;
        for (const auto& [pattern, id] : kinds)
            if (DocumentHasExtension(file, CStr(pattern))) {
                // One matching pattern is enough; leaving the loop keeps a family from being
                // listed twice in the dialog.
                candidates.push_back(family);
                break;
            }
    }
    std::int32_t family = 0;
    const bool sampleCandidate = std::find(candidates.begin(), candidates.end(), kSampleFamily) != candidates.end();
    // A sole registered family is taken even if it is the excluded one or no pattern fits; the
    // last loop then returns 0 for a foreign extension. Otherwise a single candidate wins, and
    // *.ADP and *.DEG go to the sample family without a question: with 300 and 580 both
    // registering *.ADP, 300 is taken, while a shared *.SMP opens the dialog.
    if (m_familyKinds.size() == 1) family = m_familyKinds.begin()->first;
    else if (candidates.size() == 1) family = candidates.front();
    else if ((DocumentHasExtension(file, u"*.ADP") || DocumentHasExtension(file, u"*.DEG")) && sampleCandidate) family = kSampleFamily;
    else family = AskApplicationType(candidates, titled ? kKindChoiceTitleId : 0);
    if (family == 0) return 0;
    // The family may come from the installed callback, so it is looked up again and not assumed to
    // be registered.
    const auto found = m_familyKinds.find(family);
    if (found == m_familyKinds.end()) return 0;
    // The family's pattern of the file's extension, letters compared as the candidates were.
    for (const auto& [pattern, kind] : found->second)
        if (DocumentHasExtension(file, CStr(pattern))) return SelectKind(family, kind, chosen);
    return 0;
}

void CMainFrameBase::AddPendingAttributes(const CFileSpec& path, const CFAttrGroup& group) {
    // Attributes wait here just for files that are not on disk yet, and the first group given for
    // a path stays. The key is the full path as written, so the queries below must be given the
    // same spelling.
    if (path.Exists() || m_pendingAttributes.count(path.GetFullPath().Str())) return;
    m_pendingAttributes.emplace(path.GetFullPath().Str(), std::make_unique<CFAttrGroup>(group));
}

// A path without an entry is no error. SaveDocumentAs calls this for the old name once the save
// has succeeded.
void CMainFrameBase::ForgetPendingFile(const CFileSpec& file) { m_pendingAttributes.erase(file.GetFullPath().Str()); }

bool CMainFrameBase::HasPendingAttributes(const CFileSpec& path) const {
    return m_pendingAttributes.count(path.GetFullPath().Str()) != 0;
}

CStr CMainFrameBase::GetPendingAttribute(const CFileSpec& path, std::int16_t id) const {
    const auto it = m_pendingAttributes.find(path.GetFullPath().Str());
    // A file without an entry yields an empty string; HasPendingAttributes tells whether there is
    // one.
    return it == m_pendingAttributes.end() ? CStr() : it->second->GetValue(id);
}
