/*
 * Fills a combo box with data files and turns the user's choice into one of them, with an extra
 * line that opens a file browse. FillLines adds the lines and keeps their files in m_files; a
 * line's item value is its index there, or -1 when it has no file. FoldersChanged and
 * RestampFolders share m_folderStamps to tell whether the folders were written since the last
 * look. ResolveSelection compares the current line with m_previousSelection, which AttachEditor
 * sets first, and runs the browse through the hooks in FileComboServices.
 */
#include "editor/lists/CComboAddBrowseCtrl.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileTypeData.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Messages.h"

#include <boost/format.hpp>

#include <array>
#include <chrono>
#include <filesystem>
#include <system_error>

namespace {
constexpr unsigned kBrowseLabelId = 2840;
constexpr unsigned kBrowseTitleId = 1613;
constexpr unsigned kBrowseOkCaptionId = 2429;
constexpr unsigned kFolderUnreadableId = 2719;

// The application types whose files the browse keeps apart, with their filter category.
constexpr std::array<std::pair<std::uint16_t, std::int32_t>, 7> kComboTypeCategories{
    {{300, 2}, {501, 1}, {901, 5}, {625, 4}, {1401, 7}, {650, 6}, {907, 8}}};
// The order in which the active document's type is looked for.
constexpr std::array<std::uint16_t, 6> kComboActiveTypes{300, 501, 901, 625, 1401, 650};

// Seconds since 1970 of a folder's last write; false when it cannot be read.
bool ComboFolderWriteTime(const CStr& folder, std::int64_t& seconds) {
    CFileSpec spec;
    spec.SetFolderPath(folder);
    std::error_code ec;
    // The error_code overload keeps a missing or locked folder from throwing; the caller gets
    // false instead.
    const auto written = std::filesystem::last_write_time(std::filesystem::path(spec.GetSystemPath()), ec);
    if (ec) return false;
    // The epoch of file_clock depends on the library, so the time is converted to the system clock
    // before seconds are counted.
    const auto system = std::chrono::file_clock::to_sys(written);
    seconds = std::chrono::duration_cast<std::chrono::seconds>(system.time_since_epoch()).count();
    return true;
}

// Whether `object` is of `type`: its own type, or a paired type's method that belongs to it.
bool ComboObjectIsOfType(const CCoordSubset& object, std::uint16_t type) {
    return object.GetSubsetId() == type || object.IsCompatibleType(type);
}
} // namespace

// One set of hooks for the whole process, made on first use. Callers get a reference, so a hook
// set here is seen by every combo; each hook may be empty and is tested before it is called.
SFileComboServices& FileComboServices() {
    static SFileComboServices services;
    return services;
}

// Only the extension counts, in any letter case, so a folder or name in the pattern makes no
// difference. A pattern without a match gets the first row, which means the table must not be
// empty.
SFilePatternType FindPatternType(const CStr& pattern) {
    const CStr extension = CFileSpec(pattern).GetExtension();
    const auto& table = CFileTypeData::Table();
    for (const SFileTypeRecord& row : table) {
        if (row.pattern.IsEmpty() || extension.IsEmpty()) continue;
        if (CFileSpec(row.pattern).GetExtension().CompareNoCase(extension) == 0) return {row.typeId, row.category};
    }
    return {table.front().typeId, table.front().category};
}

const CStr& CComboAddBrowseCtrl::BrowsePrefix() {
    static const CStr prefix(u"\u2022 ");
    return prefix;
}

CComboAddBrowseCtrl::CComboAddBrowseCtrl(int controlId, CStr& boundText, CFileSelectorInfo& record, const CStr& pattern)
    : CVHComboBoxField(controlId),
      m_bound(boundText),
      m_browseLabel(kBrowseLabelId),
      m_pattern(pattern),
      m_record(record),
      m_createHook(std::make_shared<CComboBrowseCreate>()) {
    // Every stamp starts at 0, so the first look always reports a change.
    m_folderIsLibrary = CFileSelectorInfo::IsLibraryPath(CFileSpec(m_record.GetBrowseLocation()));
    // CurrentFolders reads m_folderIsLibrary, so that flag has to be set before this loop.
    for (const CStr& folder : CurrentFolders()) m_folderStamps[folder.Str()] = 0;
}

CComboAddBrowseCtrl::~CComboAddBrowseCtrl() = default;

// Gives the single browse location, or the folders of the library when the location is one. With
// no libraryFolders hook a library yields an empty list.
std::vector<CStr> CComboAddBrowseCtrl::CurrentFolders() const {
    const CStr location = m_record.GetBrowseLocation();
    if (!m_folderIsLibrary) return {location};
    std::vector<CFileSpec> folders;
    if (auto& list = FileComboServices().libraryFolders) list(CFileSpec(location), folders);
    std::vector<CStr> paths;
    for (const CFileSpec& f : folders) paths.push_back(f.GetFolderPath().IsEmpty() ? f.GetFullPath() : f.GetFolderPath());
    return paths;
}

bool CComboAddBrowseCtrl::AttachEditor(CVHEditorBase* editor) {
    if (!CVHComboBoxField::AttachEditor(editor)) return false;
    m_previousSelection = GetCurSel();
    RefreshList();
    return true;
}

CStr CComboAddBrowseCtrl::GetItemText(int index) {
    CStr text = CVHComboBoxField::GetItemText(index);
    const CStr& prefix = BrowsePrefix();
    // Callers see the browse line without its bullet, the same text as m_browseLabel.
    if (text.Left(prefix.GetLength()) == prefix) return text.Mid(prefix.GetLength());
    return text;
}

void CComboAddBrowseCtrl::AddAttributeFilter(std::int16_t attributeId, const CStr& text, bool mustEqual) {
    // This id is a command, not an attribute: it empties the list and the other two arguments are
    // ignored.
    if (attributeId == kClearFilters) {
        m_filters.clear();
        return;
    }
    m_filters.push_back({mustEqual, text, attributeId});
}

void CComboAddBrowseCtrl::AddAttributeFilterValue(std::int16_t attributeId, int value) {
    // The comparison is made on text, so 12 matches a stored "12" but not "012".
    AddAttributeFilter(attributeId, CStr::FromUtf8(std::to_string(value)), true);
}

void CComboAddBrowseCtrl::SetBoundText(const CStr& text) {
    m_bound = text;
    RefreshList();
}

CStr CComboAddBrowseCtrl::GetEditText() {
    if (!Exists() || (GetStyle() & ui::CBS_DROPDOWN) == 0) return CStr();
    return CStr(GetWindowText());
}

// Both spellings occur: AddBrowseEntry writes the label with the bullet, ResolveSelection puts it
// back without.
bool CComboAddBrowseCtrl::IsBrowseEntryText(const CStr& text) const {
    if (text == m_browseLabel) return true;
    CStr prefixed(BrowsePrefix());
    prefixed += m_browseLabel;
    return text == prefixed;
}

// Looking also updates the stamps, so a second call with no write in between returns false. The
// loop does not stop at the first change, or the later folders would report theirs on the next
// call.
bool CComboAddBrowseCtrl::FoldersChanged() {
    bool changed = false;
    for (const CStr& folder : CurrentFolders()) {
        auto [it, added] = m_folderStamps.emplace(folder.Str(), 0);
        if (added) changed = true;
        std::int64_t now = 0;
        if (!ComboFolderWriteTime(folder, now)) {
            // An unreadable folder counts as time 0: losing access is reported as one change, then
            // it stays quiet until the folder can be read again, though the error is logged on
            // each call.
            now = 0;
            boost::wformat f = FormatFromResource(kFolderUnreadableId);
            // A resource text with a wrong number of placeholders must not throw while an error is
            // being logged.
            f.exceptions(boost::io::no_error_bits);
            LogError(CStr(f % folder));
        }
        if (now != it->second) {
            it->second = now;
            changed = true;
        }
    }
    return changed;
}

// Accepts the present folder times as known, so FoldersChanged does not report earlier writes. An
// unreadable folder keeps its old stamp and is not logged.
void CComboAddBrowseCtrl::RestampFolders() {
    for (const CStr& folder : CurrentFolders()) {
        std::int64_t now = 0;
        if (ComboFolderWriteTime(folder, now)) m_folderStamps[folder.Str()] = now;
    }
}

bool CComboAddBrowseCtrl::PassesAttributeFilters(const CFileSpec& file) const {
    if (m_filters.empty()) return true;
    CFileManager* manager = CFileManager::GetInstance();
    for (const SAttrCriterion& filter : m_filters) {
        const CStr value = manager ? manager->GetFileAttribute(file, filter.attributeId) : CStr();
        // A file without the attribute is not held back by the filter, whichever way it compares.
        if (value.IsEmpty()) continue;
        // With value "A" and filter text "A", mustEqual true lets the file through and false
        // rejects it. One failing filter is enough.
        if ((value == filter.text) != filter.mustEqual) return false;
    }
    return true;
}

void CComboAddBrowseCtrl::AddBrowseEntry() {
    if (m_showBrowseEntry) {
        CStr entry(BrowsePrefix());
        entry += m_browseLabel;
        AddItem(entry, -1, false);
    }
    RememberSelection();
}

// With `merge`, a first line that has no file gives way to the next line of the same text if that
// one has a file. This changes the caller's `lines`.
void CComboAddBrowseCtrl::FillLines(std::deque<SFileComboEntry>& lines, bool merge) {
    if (merge && !lines.empty()) {
        const SFileComboEntry& first = lines.front();
        for (std::size_t i = 1; i < lines.size(); ++i) {
            if (lines[i].displayText != first.displayText) continue;
            if (first.file.GetFullPath().IsEmpty() && !lines[i].file.GetFullPath().IsEmpty()) {
                // The mark moves over before pop_front, which shifts the indexes and ends the life
                // of `first`; the loop must be left right after it.
                if (first.marked) lines[i].marked = true;
                lines.pop_front();
            }
            break;
        }
    }
    ResetContent();
    m_files.clear();
    m_files.reserve(lines.size());
    for (const SFileComboEntry& line : lines) {
        std::int32_t value = -1;
        if (!line.file.GetFullPath().IsEmpty()) {
            // Lines without a file take no slot: for no file, file, file the values are -1, 0, 1.
            value = static_cast<std::int32_t>(m_files.size());
            m_files.push_back(line.file);
        }
        AddItem(line.displayText, value, line.marked);
    }
}

int CComboAddBrowseCtrl::ResolveSelectionForActiveEditor(std::int16_t attributeId) {
    std::uint16_t type = 0;
    // Adsorptive files are shared by every application.
    if (m_pattern.CompareNoCaseText(u"*.ADP") != 0) {
        CCoordSubset* object = FileComboServices().activeDocument ? FileComboServices().activeDocument() : nullptr;
        if (object)
            for (std::uint16_t t : kComboActiveTypes)
                if (ComboObjectIsOfType(*object, t)) {
                    type = t;
                    break;
                }
    }
    // Type 0, for no document or no match, leaves every category in the browse.
    return ResolveSelection(attributeId, type);
}

// Returns 0 for no selection or a cancelled browse, 1 when the line is the same as last time and 2
// when it is another.
int CComboAddBrowseCtrl::ResolveSelection(std::int16_t attributeId, std::uint16_t dataObjectType) {
    const int selected = GetCurSel();
    if (selected < 0) {
        m_previousSelection = -1;
        return 0;
    }
    if (!IsBrowseEntryText(GetItemText(selected))) {
        const int state = selected == m_previousSelection ? 1 : 2;
        m_previousSelection = selected;
        return state;
    }

    SFileComboBrowse request;
    request.title = CStr(kBrowseTitleId);
    request.okCaption = CStr(kBrowseOkCaptionId);
    // A name that does not exist yet may be picked only if the hook can create the file.
    request.mustExist = !m_createHook || !m_createHook->CanCreate();
    const SFilePatternType patternType = FindPatternType(m_pattern);
    request.fileTypeId = patternType.typeId;
    // Building the start location touches no drive here, so there is no system error box to
    // keep quiet.
    CFileSpec start;
    start.SetFolderPath(m_record.GetFolder());
    start.SetFileName(m_pattern);
    request.startLocation = start.GetFullPath();
    if (auto& libraryPath = FileComboServices().libraryPathOfKind) {
        const CStr library = libraryPath(patternType.kind);
        if (!library.IsEmpty()) request.startLocation = library;
    }
    if (dataObjectType != 0)
        for (const auto& [type, category] : kComboTypeCategories)
            if (type != dataObjectType) request.excludedCategories.push_back(category);

    CFileSpec chosen;
    auto& browse = FileComboServices().browse;
    if (!browse || !browse(request, chosen)) {
        // After a cancel the selection goes back from the browse line to the one before it.
        SetItemState(m_previousSelection, true);
        m_previousSelection = GetCurSel();
        return 0;
    }
    const int count = Exists() ? static_cast<int>(SendMessage(ui::CB_GETCOUNT)) : 0;
    // The browse line is taken out here and added again below, so that it follows the new file.
    if (count > 0 && IsBrowseEntryText(GetItemText(count - 1))) SendMessage(ui::CB_DELETESTRING, static_cast<ui::WParam>(count - 1));
    // Creation comes before the attribute look-up, which can then describe the new file. The
    // object returned by Create is not needed and is deleted at once.
    if (!chosen.Exists() && m_createHook && m_createHook->CanCreate()) delete m_createHook->Create(chosen);
    CFileManager* manager = CFileManager::GetInstance();
    CStr display = manager ? manager->GetFileAttribute(chosen, attributeId) : CStr();
    // A file the folder database does not describe still gets a readable line.
    if (display.IsEmpty()) display = chosen.GetFileName();
    // Taken before push_back, so it is the index of the new file: 3 when three are already there.
    const auto index = static_cast<std::int32_t>(m_files.size());
    m_files.push_back(chosen);
    const int line = AddItem(display, index, true);
    AddItem(m_browseLabel, -1, false);
    SetItemState(line, true);
    m_bound = display;
    const int now = GetCurSel();
    const int state = now == m_previousSelection ? 1 : 2;
    m_previousSelection = now;
    return state;
}
