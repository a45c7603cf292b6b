/*
 * Offers the titles of the folder's ".ADP" files in a combo box and opens the record of the chosen
 * one on demand. The constructor copies the cached folder records into m_records, and attaching
 * the control turns them into lines through FillList. Each line carries the index of its record,
 * or -1 for the current name, and GetSelectedAdsorptive follows that index back to a file. The
 * indices hold only as long as m_records keeps its order, so a change to it calls for a new fill.
 */
#include "conditions/editors/CAdsorptiveComboBox.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "datafiles/CFileManager.h"
#include "editor/lists/AdsorptiveFileCache.h"
#include "datafiles/CFileSubsystem.h"
#include "editor/fields/CRedrawGuard.h"

namespace {
constexpr std::int32_t kAdsComboCategory = 0;

bool AdsComboIsAdp(const CStr& fileName) {
    const std::u16string& name = fileName.Str();
    // Without this check size() - 4 would wrap round for a short name and substr would throw.
    // "gas1.adp" passes, since case is ignored; "adp" stops here.
    if (name.size() < 4) return false;
    return CStr(name.substr(name.size() - 4)).CompareNoCaseText(u".ADP") == 0;
}
} // namespace

CAdsorptiveComboBox::CAdsorptiveComboBox(int controlId, const CStr& currentName)
    : CVHComboBoxField(controlId), m_currentName(currentName) {
    const CFileSubsystem* files = GetFileSubsystem();
    m_folder.SetFolderPath(files ? files->GetDirectoryForType(kAdsComboCategory) : CStr());
    // The process-wide list of the folder's records: it searches the attributes again only
    // when a file of the folder changed, so opening a page does not read every file's record.
    for (const SAdsorptiveFileRecord& record : GetAdsorptiveFileCache()) {
        SFileSearchHit hit;
        hit.fileName = record.file.GetFileName();
        hit.folderText = record.file.GetFolderPath();
        hit.description = record.displayText;
        m_records.push_back(hit);
    }
}

CAdsorptiveComboBox::~CAdsorptiveComboBox() = default;

bool CAdsorptiveComboBox::AttachEditor(CVHEditorBase* editor) {
    // The list is filled only once the base class has attached; on failure it stays unfilled.
    if (!CVHComboBoxField::AttachEditor(editor)) return false;
    FillList(m_currentName);
    return true;
}

void CAdsorptiveComboBox::FillList(const CStr& currentName) {
    m_currentName = currentName;
    CRedrawGuard redraw(GetHandle(), true);
    // Change notices are set aside while the list is rebuilt, and the earlier setting is put back
    // at the end.
    const bool notify = SetNotifyChanges(false);
    ResetContent();
    // Drops the record an earlier fill may have added, so repeated fills do not pile them up. This
    // comes before any index is stored in a line.
    std::erase_if(m_records, [](const SFileSearchHit& r) { return r.fileName.CompareText(kDefaultEntry) == 0; });
    int match = -1;
    if (!currentName.IsEmpty()) {
        for (std::size_t i = 0; i < m_records.size() && match < 0; ++i)
            if (AdsComboIsAdp(m_records[i].fileName) && m_records[i].description.Compare(currentName) == 0)
                match = static_cast<int>(i);
    }
    int selected = -1;
    // Also taken for an empty name. The extra record goes to the end, leaving the file records'
    // indices unchanged.
    if (match < 0) {
        SFileSearchHit entry;
        entry.fileName = CStr(kDefaultEntry);
        entry.description = currentName;
        m_records.push_back(entry);
        selected = AddItemWithData(currentName, -1, false);
    }
    for (std::size_t i = 0; i < m_records.size(); ++i) {
        // This also passes over the kDefaultEntry record, whose line was already added above.
        if (!AdsComboIsAdp(m_records[i].fileName)) continue;
        // Titles come from the folder's attribute database: shown as text, nothing more.
        const int line = AddItemWithData(m_records[i].description, static_cast<std::int32_t>(i), false);
        // match is a record index and selected a line number. They can differ, because skipped
        // records get no line.
        if (static_cast<int>(i) == match) selected = line;
    }
    if (selected >= 0) SetCurSel(selected, true);
    m_lastSelection = selected;
    SetNotifyChanges(notify);
}

bool CAdsorptiveComboBox::IsCurrentNameSelected() {
    const int line = GetCurSel();
    return line >= 0 && GetItemData(line) < 0;
}

CGasAdsAdsorptiveData* CAdsorptiveComboBox::GetSelectedAdsorptive() {
    const int line = GetCurSel();
    if (line < 0) return nullptr;
    const std::int32_t index = GetItemData(line);
    // A negative index is the current-name line, which has no file behind it.
    if (index < 0 || static_cast<std::size_t>(index) >= m_records.size()) return nullptr;
    m_lastSelection = line;
    const CStr text = GetItemText(line);
    // The title serves as the cache key. The combo box keeps ownership of the record it returns,
    // so a caller's pointer is good only until another title is loaded.
    if (m_cached && m_cached->GetComment().Compare(text) == 0) return m_cached.get();
    // Cleared before loading, so a file that fails to open leaves nothing cached and the next
    // request tries again.
    m_cached.reset();
    CFileSpec file;
    const SFileSearchHit& hit = m_records[static_cast<std::size_t>(index)];
    file.SetFolderPath(hit.folderText.IsEmpty() ? m_folder.GetFolderPath() : hit.folderText);
    file.SetFileName(hit.fileName);
    auto record = std::make_unique<CGasAdsAdsorptiveData>(file, 2, CGasAdsAdsorptiveData::kAnalysisGasId, CStr(u"N2"));
    // An unreadable file is never a choice: the section keeps its tube gas.
    if (!record->IsOpen()) return nullptr;
    m_cached = std::move(record);
    return m_cached.get();
}
