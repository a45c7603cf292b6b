// The selector's own list dialog: the folder's data files with description, date, status and
// attribute columns, the status filter, the typed name and the checks before OK.
#include "app/fileselector/CFileSelector.h"

#include "app/fileselector/CVHDirSelectEditField.h"
#include "app/fileselector/FileStatusTable.h"
#include "datafiles/CFAttrGroup.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/SampleStatus.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "editor/lists/CVHListCtrlField.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/LocaleDateTime.h"
#include "platform/ui/ListView.h"

#include <boost/format.hpp>

#include <ctime>
#include <filesystem>
#include <system_error>

namespace {

// String resource ids that are filled in through Compose, so each text takes one argument: the
// full path for kReplaceQuestion and kMustExist, a path shortened with kCompactLength for
// kAccessDenied, and the bare file name for the others.
constexpr unsigned kNoAttributeRecord = 1404;
constexpr unsigned kAccessDenied = 1405;
constexpr unsigned kStatusNotAccepted = 1518;
constexpr unsigned kNotAnalysed = 1519;
constexpr unsigned kReplaceQuestion = 1502;
constexpr unsigned kMustExist = 1504;
constexpr unsigned kMissingQuestion = 1501;
constexpr int kCompactLength = 54;

// One possible list column: its COL_ value, the resource id of its header and its width in
// characters.
struct SColumn {
    int meaning;
    unsigned header;
    int chars;
};

CStr ListText(unsigned id) {
    CStr text;
    text.LoadString(id);
    return text;
}

CStr Compose(unsigned id, const CStr& argument) { return CStr(FormatFromResource(id) % argument); }

// Sets the text as the folder part, so the last element of the path is not taken for a file name.
CFileSpec ListFolderSpec(const CStr& folder) {
    CFileSpec spec;
    spec.SetFolderPath(folder);
    return spec;
}

bool HasWildcard(const CStr& text) { return text.Str().find_first_of(u"*?") != std::u16string::npos; }

// A path separator after the first character makes a typed name a path.
bool IsTypedPath(const CStr& name) {
    const std::u16string& s = name.Str();
    // The search starts at index 1, so "\data" stays a plain name while "sub/data" and "/tmp/data"
    // count as paths.
    return s.size() > 1 && s.find_first_of(u"\\/", 1) != std::u16string::npos;
}

// Three-way comparison built on operator< alone: -1, 0 or 1.
template <class T>
int Order(const T& a, const T& b) {
    return a < b ? -1 : b < a ? 1 : 0;
}

} // namespace

// Gives the time in the local time zone as short date, blank, time; a value localtime_r can't
// convert gives an empty text.
CStr CFileSelector::FormatRecordTime(std::int64_t time) {
    const std::time_t t = static_cast<std::time_t>(time);
    std::tm local{};
    if (!localtime_r(&t, &local)) return CStr();
    std::u16string text = sys::FormatLocaleShortDate(local);
    text += u' ';
    text += sys::FormatLocaleTime(local);
    return CStr(text);
}

// Strict "less" for one column, where the sign of the column gives the direction. Equal records
// are not less in either direction, which lets CompareRows recognise equality by asking both ways
// round.
bool CFileSelector::CompareFileRecords(const SFileSearchHit& a, const SFileSearchHit& b, int column) {
    const int which = column < 0 ? -column : column;
    int order = 0;
    switch (which) {
    case COL_NAME: order = a.fileName.Compare(b.fileName); break;
    case COL_DESCRIPTION: order = a.description.Compare(b.description); break;
    case COL_TIME: order = Order(a.time, b.time); break;
    case COL_STATUS: order = Order(static_cast<std::uint16_t>(a.status), static_cast<std::uint16_t>(b.status)); break;
    case COL_APPLICATION: order = a.applicationName.Compare(b.applicationName); break;
    case COL_SOURCE: order = a.sourceDescription.Compare(b.sourceDescription); break;
    default: return false;  // past the last column: never less
    }
    return column < 0 ? order > 0 : order < 0;
}

// Sort callback of the list: a and b are the record addresses AddListRow stored as row data, and
// column is the list position counted from 1, negative for descending. Optional columns shift
// positions, so m_ListColumns translates them. With only the source column added, the list shows
// name, description, time and source; column -4 gives index 3 and so COL_SOURCE, descending. A
// position outside the list compares as equal.
int CFileSelector::CompareRows(std::intptr_t a, std::intptr_t b, std::intptr_t column) const {
    const auto* first = reinterpret_cast<const SFileSearchHit*>(a);
    const auto* second = reinterpret_cast<const SFileSearchHit*>(b);
    if (!first || !second) return 0;
    const int index = static_cast<int>(column < 0 ? -column : column) - 1;
    const int meaning = index >= 0 && index < static_cast<int>(m_ListColumns.size()) ? m_ListColumns[static_cast<std::size_t>(index)]
                                                                                       : COL_COUNT + 1;
    const int signedMeaning = column < 0 ? -meaning : meaning;
    if (CompareFileRecords(*first, *second, signedMeaning)) return -1;
    if (CompareFileRecords(*second, *first, signedMeaning)) return 1;
    return 0;
}

// Searches the folder again and rebuilds the rows. The rows point into m_Records, so a change of
// that vector has to be followed by FillList before row data is used again.
void CFileSelector::RefreshFileList() {
    m_Records.clear();
    m_RecordSelected.clear();
    CFileManager* manager = CFileManager::GetInstance();
    // An empty folder or a library path is not searched and leaves the list empty.
    if (manager && !m_Folder.IsEmpty() && !CFileSelectorInfo::IsLibraryPath(CFileSpec(m_Folder)))
        manager->FindFilesByAttributes(ListFolderSpec(m_Folder), m_Records, m_Include, m_Exclude);
    // One flag per record under the same index; AddListRow and OnListSelectionChanged rely on the
    // two vectors having equal length.
    m_RecordSelected.assign(m_Records.size(), false);
    if (m_pListField && m_pListField->Exists()) {
        FillList();
        m_pListField->ui::Window::Invalidate(true);
    }
}

// Builds the columns, picks the status filter and only then loads the records, because FillList
// already needs both.
bool CFileSelector::AttachFields() {
    const bool attached = CVHFormDialog::AttachFields();
    const SBrowseInfo& request = *m_pRequest;
    if (m_pListField && m_pListField->Exists()) {
        const SColumn all[] = {{COL_NAME, 1636, 13}, {COL_DESCRIPTION, 1637, 25}, {COL_TIME, 1638, 15},
                               {COL_STATUS, 1639, 8}, {COL_APPLICATION, 1640, 10}, {COL_SOURCE, 1641, 25}};
        m_ListColumns.clear();
        for (const SColumn& column : all) {
            if (column.meaning == COL_STATUS && !request.statusFilter) continue;
            if (column.meaning == COL_APPLICATION && !request.extraColumnA) continue;
            if (column.meaning == COL_SOURCE && !request.extraColumnB) continue;
            // The list position is the number of columns accepted so far, so
            // m_ListColumns[position] is always the meaning of that column. AddListRow writes its
            // texts in this same order, so a new column has to be added in both places.
            m_pListField->InsertColumnChars(static_cast<int>(m_ListColumns.size()), ListText(column.header), column.chars);
            m_ListColumns.push_back(column.meaning);
        }
    }
    int selectedStatus = 0;
    if (m_pStatusCombo && m_pStatusCombo->Exists()) {
        const std::int32_t wanted = m_pRecord ? m_pRecord->GetStatus() : 0;
        const int count = static_cast<int>(m_pStatusCombo->SendMessage(ui::CB_GETCOUNT));
        int match = -1;
        int lastAll = -1;
        for (int i = 0; i < count; ++i) {
            const std::int32_t value = m_pStatusCombo->GetItemValue(i);
            // The first entry carrying the remembered status wins. Failing that, the last entry
            // with value 0 is taken, and failing that the first entry. With values 0, 2, 4 and a
            // wanted status of 4 the selection is entry 2; with a wanted status of 8 it is entry
            // 0.
            if (match < 0 && value == wanted) match = i;
            if (value == 0) lastAll = i;
        }
        selectedStatus = match >= 0 ? match : lastAll >= 0 ? lastAll : 0;
        m_pStatusCombo->SetCurSel(selectedStatus, false);
        // A remembered status the combo box doesn't offer must not go on filtering unseen, so the
        // filter falls back to 0.
        m_nStatusFilter = match >= 0 ? wanted : 0;
    }
    RefreshFileList();
    // An initial path naming one file has had its row selected by AddListRow; this takes the
    // selection over into the name field and the flags.
    if (!m_InitialSpec.HasWildcard()) OnListSelectionChanged(nullptr);
    // This tests the position in the combo box, not the status value.
    if (selectedStatus > 0) OnStatusFilterChanged(nullptr);
    if (!m_pFileNameField && m_pListField && m_pListField->Exists()) m_pListField->ui::Window::SetFocus();
    if (!m_pChoiceCombo) ShowControl(IDC_CHOICE, false), ShowControl(IDC_CHOICE_LABEL, false);
    return attached;
}

// Rebuilds the rows from the records already found, without searching the folder, so a changed
// pattern or filter needs only this call. Selections survive through m_RecordSelected.
void CFileSelector::FillList() {
    if (!m_pListField || !m_pListField->Exists()) return;
    const ui::HWND list = m_pListField->GetHandle();
    // The former notification state is kept and put back at the end, after the rows have been
    // replaced and sorted.
    const bool notify = m_pListField->SetNotifyChanges(false);
    ui::listview::DeleteAllItems(list);
    const std::uint32_t filter = static_cast<std::uint32_t>(m_nStatusFilter);
    const CFileSpec pattern(m_Pattern);
    CFileManager* manager = CFileManager::GetInstance();
    for (SFileSearchHit& record : m_Records) {
        bool candidate = true;
        std::uint32_t status = record.status;
        // Without a status combo box each record is a candidate. With one, a record whose status
        // equals the filter passes directly unless it is 128; others are tested bit by bit. With
        // filter 4, status 6 passes because 6 & 4 is 4, and status 2 is dropped. With filter 0
        // everything passes except 128, since 128 & 0 is 0.
        if (m_pStatusCombo && (status == 128 || (filter != 0 && status != filter))) {
            // For masks from 256 on, the status is worked out afresh from the file's attribute 3
            // and the application name instead of being taken from the record.
            if (m_nStatusMask >= 256 && manager) {
                CFileSpec file = ListFolderSpec(m_Folder);
                file.SetFileName(record.fileName);
                status = static_cast<std::uint32_t>(FileStatusOf(record.applicationName, manager->GetFileAttribute(file, 3)));
            }
            candidate = (status & filter) != 0;
        }
        if (!candidate) continue;
        CFileSpec name;
        name.SetFileName(record.fileName);
        // The row goes to the end; ApplySort brings the rows into order once they are all there.
        if (name.MatchesPattern(pattern)) AddListRow(record, ui::listview::GetItemCount(list));
    }
    m_pListField->ApplySort();
    m_pListField->SetNotifyChanges(notify);
    UpdateOkButton();
}

// Adds one row for a record, which must be an element of m_Records itself and not a copy: its
// index is computed from its address, and that address is kept in the row.
void CFileSelector::AddListRow(SFileSearchHit& record, int index) {
    const ui::HWND list = m_pListField->GetHandle();
    const int row = ui::listview::InsertItem(list, index, record.fileName.Str());
    const std::size_t at = static_cast<std::size_t>(&record - m_Records.data());
    ui::listview::SetItemText(list, row, 1, record.description.Str());
    // The file named in the name field is selected even if its flag was not set, and is scrolled
    // into view.
    if (record.fileName == m_FileName && at < m_RecordSelected.size()) {
        m_RecordSelected[at] = true;
        ui::listview::EnsureVisible(list, row);
    }
    ui::listview::SetItemSelected(list, row, at < m_RecordSelected.size() && m_RecordSelected[at]);
    ui::listview::SetItemText(list, row, 2, FormatRecordTime(record.time).Str());
    // The optional columns close up: without the status combo box the application name goes to
    // column 3 and the source to column 4.
    int column = 3;
    if (m_pStatusCombo) ui::listview::SetItemText(list, row, column++, GetStatusText(TranslateStatus(record.status)).Str());
    if (m_pRequest->extraColumnA) ui::listview::SetItemText(list, row, column++, record.applicationName.Str());
    if (m_pRequest->extraColumnB) ui::listview::SetItemText(list, row, column++, record.sourceDescription.Str());
    // CompareRows and OnListSelectionChanged get back to the record through this address, so it
    // has to be set before the list is sorted.
    ui::listview::SetItemData(list, row, reinterpret_cast<std::intptr_t>(&record));
}

// OK is available when rows are selected, when select-all is on for a list that isn't empty, when
// folder and name form an absolute path, or for request kinds 3 and 4 whatever is typed. Whether
// the file is acceptable is checked only in CheckBeforeOk.
void CFileSelector::UpdateOkButton() {
    CVHButtonField* ok = GetOkField();
    if (!ok || !m_pListField) return;
    const std::vector<int> selected = m_pListField->GetSelectedItems();
    bool enable = !selected.empty() || (m_pListField->GetItemCount() > 0 && m_bSelectAll);
    if (!enable) {
        CFileSpec spec = ListFolderSpec(m_Folder);
        spec.SetFileName(m_FileName);
        if (spec.GetExtension().IsEmpty() && !spec.GetName().IsEmpty()) spec.SetExtension(m_InitialSpec.GetExtension());
        enable = spec.IsAbsolute() || m_pRequest->kind == 3 || m_pRequest->kind == 4;
    }
    ok->Enable(enable);
}

// Carries the list's selection over into m_RecordSelected and the name field. Any such change ends
// the select-all state.
int CFileSelector::OnListSelectionChanged(zEvent*) {
    m_bSelectAll = 0;
    if (!m_pListField || !m_pListField->Exists()) return 0;
    const std::vector<int> selected = m_pListField->GetSelectedItems();
    const ui::HWND list = m_pListField->GetHandle();
    for (std::size_t i = 0; i < m_RecordSelected.size(); ++i) m_RecordSelected[i] = false;
    for (int row : selected) {
        const auto* record = reinterpret_cast<const SFileSearchHit*>(ui::listview::GetItemData(list, row));
        // The record's index is its distance from the start of m_Records, which holds only while
        // the rows point into the current vector.
        if (record) m_RecordSelected[static_cast<std::size_t>(record - m_Records.data())] = true;
    }
    // One selected row puts its name into the field. For several rows the field shows the pattern;
    // its wildcard later makes CheckBeforeOk return the selected rows instead of the typed name.
    // With nothing selected the typed name stays.
    if (selected.size() == 1) m_FileName = CStr(ui::listview::GetItemText(list, selected.front(), 0));
    else if (selected.size() >= 2) m_FileName = m_Pattern;
    if (m_pFileNameField) m_pFileNameField->LoadControl();
    UpdateOkButton();
    return 0;
}

// A double click with no row selected must not confirm the dialog, so it only updates the
// selection state.
int CFileSelector::OnListDoubleClick(zEvent* event) {
    if (m_pListField && !m_pListField->GetSelectedItems().empty()) OnOkCommand();
    else OnListSelectionChanged(event);
    return 0;
}

// Splits a typed path between the folder and name fields. On false the folder was rejected;
// m_FileName has already been cut down to the last part, but the name field has not been reloaded.
bool CFileSelector::TypedNameChangesFolder() {
    CFileSpec typed(m_FileName);
    m_FolderFieldText = typed.GetFolderPath();
    m_FileName = typed.GetFileName();
    if (m_pFolderField) {
        m_pFolderField->LoadControl();
        if (m_pFolderField->Validate() != 0) return false;
    }
    if (m_pFileNameField) m_pFileNameField->LoadControl();
    return true;
}

// Reacts to a typed name in one of three ways: a path moves its folder part to the folder field, a
// wildcard becomes the new pattern, and a plain name only affects selection and OK button.
int CFileSelector::OnFileNameChanged(zEvent*) {
    bool folderTyped = false;
    if (IsTypedPath(m_FileName)) {
        if (!TypedNameChangesFolder()) return 0;
        folderTyped = true;
    }
    if (m_pListField && m_pListField->Exists()) {
        const ui::HWND list = m_pListField->GetHandle();
        // A name that is already a row ends the handling here and leaves the selection as it is.
        for (int row = 0; row < m_pListField->GetItemCount(); ++row)
            if (CStr(ui::listview::GetItemText(list, row, 0)) == m_FileName) return 0;
        // The old selection no longer belongs to the typed name. If it stayed, a wildcard name
        // would make CheckBeforeOk return those old rows.
        m_pListField->ClearSelection(-1);
        for (std::size_t i = 0; i < m_RecordSelected.size(); ++i) m_RecordSelected[i] = false;
    }
    // Keeps the text as typed when no file name can be taken from it.
    m_FileName = CFileSpec(m_FileName).GetFileName().IsEmpty() ? m_FileName : CFileSpec(m_FileName).GetFileName();
    if (m_pFileNameField) m_pFileNameField->LoadControl();
    bool patternChanged = false;
    // Typing "*.dat" while the pattern is "*.*" makes "*.dat" the pattern and the source of the
    // default extension; typing "run7.dat" leaves both alone.
    if (m_FileName != m_Pattern && HasWildcard(m_FileName)) {
        m_Pattern = m_FileName;
        m_Filters.SetDefaultExtension(m_Pattern);
        patternChanged = true;
    }
    // A folder typed with the name is so far only in m_FolderFieldText; m_Folder still holds the
    // one being listed.
    const CStr folder = folderTyped ? m_FolderFieldText : m_Folder;
    if (!folder.IsEmpty() && HasWildcard(m_FileName)) {
        // When ChangeFolder returns false, the present records are filtered again so that the new
        // pattern still takes effect.
        if (!ChangeFolder(ListFolderSpec(folder))) FillList();
    } else if (patternChanged) {
        // A changed pattern always contains a wildcard, so this is reached only when there is no
        // folder.
        FillList();
    } else {
        UpdateOkButton();
    }
    return 0;
}

// Collects the result in m_SelectedFiles and returns true only if it may be handed over. The files
// come from the selected rows, from all rows or from the typed name, in that order of preference;
// the status checks apply to the typed name alone. The sort order is remembered even when OK is
// then refused.
bool CFileSelector::CheckBeforeOk() {
    const SBrowseInfo& request = *m_pRequest;
    if (m_pRecord && m_pListField) m_pRecord->SetSort(m_pListField->GetSortColumn(), m_pListField->IsSortAscending() ? 1 : 0);
    if (m_pFolderField && m_pFolderField->HasError()) return false;
    // OK can be triggered while the cursor is still in a field, so its pending text is committed
    // first. A wildcard just typed only filters the list and keeps the dialog open.
    if (CVHField* focused = GetFocusedField(); focused && focused->IsChangePending()) {
        focused->CommitChange();
        if (focused == m_pFileNameField) {
            OnFileNameChanged(nullptr);
            CFileSpec typed = ListFolderSpec(m_Folder);
            typed.SetFileName(m_FileName);
            if (typed.HasWildcard()) return false;
        }
    }
    m_Folder.Trim();
    m_FileName.Trim();
    m_Description.Trim();
    // A refused earlier attempt may have left paths here.
    m_SelectedFiles.clear();

    CFileSpec spec = ListFolderSpec(m_Folder);
    spec.SetFileName(m_FileName);
    // Determined before the default extension is added, so a wildcard in that extension doesn't
    // count.
    const bool wildcard = spec.HasWildcard() || HasWildcard(m_FileName);
    // With the initial name "*.dat", a typed "run7" becomes "run7.dat".
    if (spec.GetExtension().IsEmpty() && !spec.GetName().IsEmpty()) spec.SetExtension(m_InitialSpec.GetExtension());

    const std::vector<int> selected = m_pListField ? m_pListField->GetSelectedItems() : std::vector<int>{};
    const ui::HWND list = m_pListField && m_pListField->Exists() ? m_pListField->GetHandle() : 0;
    // Column 0 holds the bare file name, so the folder has to be put in front of it.
    auto rowPath = [&](int row) {
        CFileSpec file = ListFolderSpec(m_Folder);
        file.SetFileName(CStr(ui::listview::GetItemText(list, row, 0)));
        return file.GetFullPath();
    };
    // With a wildcard in the name field the selected rows are the result; a single-select request
    // takes just the first of them. A plain name in the field goes to the last branch even if its
    // row is selected.
    if (!selected.empty() && wildcard) {
        if (request.multiSelect) {
            for (int row : selected) m_SelectedFiles.push_back(rowPath(row));
        } else {
            m_SelectedFiles.push_back(rowPath(selected.front()));
        }
    } else if (m_bSelectAll && m_pListField && m_pListField->GetItemCount() > 0) {
        for (int row = 0; row < m_pListField->GetItemCount(); ++row) m_SelectedFiles.push_back(rowPath(row));
    } else {
        // Refused without a message; UpdateOkButton can leave OK enabled for such a name with
        // kinds 3 and 4.
        if (!spec.IsAbsolute()) return false;
        CFileManager* manager = CFileManager::GetInstance();
        if (m_pStatusCombo && spec.Exists() && manager) {
            // Probing opens the file: a FIFO or a device would block the dialog (or worse), and
            // only a regular file can be a data file.
            std::error_code error;
            if (!std::filesystem::is_regular_file(spec.GetSystemPath(), error)) {
                ShowMessage(Compose(kNoAttributeRecord, spec.GetFileName()), this);
                return false;
            }
            // Each OK tests the file again, so the user can release it in the meantime; any other
            // answer gives up.
            while (!spec.IsWritable(true)) {
                SLogAnswer answer = kAnswerNotAsked;
                AskOkCancel(answer, Compose(kAccessDenied, spec.GetCompactPath(kCompactLength)), this);
                if (!AnswerIsFirst(answer)) return false;
            }
            std::vector<SFAttrItem> attributes;
            manager->GetFileAttributes(spec, attributes);
            if (attributes.empty()) {
                ShowMessage(Compose(kNoAttributeRecord, spec.GetFileName()), this);
                return false;
            }
            const int status = FileStatusOf(manager->GetFileAttribute(spec, 0), manager->GetFileAttribute(spec, 3));
            // A mask of 0 accepts any status. With mask 6, status 4 passes, status 1 brings the
            // general refusal, and status 8 brings the message of its own.
            if (m_nStatusMask != 0 && (static_cast<std::uint32_t>(status) & m_nStatusMask) == 0) {
                ShowMessage(Compose(status == 8 ? kNotAnalysed : kStatusNotAccepted, spec.GetFileName()), this);
                return false;
            }
        }
        m_SelectedFiles.push_back(spec.GetFullPath());
    }

    // Each branch that gets here has added at least one path, so front() is valid. The checks
    // below look at this first file only.
    const CFileSpec first(m_SelectedFiles.front());
    if (first.Exists()) {
        // Only kinds from 14 on care about an existing file; lower kinds accept it without asking.
        if (request.kind >= 14) {
            if (!request.confirmOverwrite) return false;  // refused without a word
            SLogAnswer answer = kAnswerNotAsked;
            AskYesNo(answer, Compose(kReplaceQuestion, first.GetFullPath()), this);
            if (!AnswerIsFirst(answer)) return false;
        }
    } else {
        if (request.mustExist) {
            ShowMessage(Compose(kMustExist, first.GetFullPath()), this);
            return false;
        }
        // For these two kinds a missing file is allowed once the user agrees; other kinds accept
        // it silently unless mustExist is set.
        if (request.kind == 3 || request.kind == 4) {
            SLogAnswer answer = kAnswerNotAsked;
            AskYesNo(answer, Compose(kMissingQuestion, first.GetFileName()), this);
            if (!AnswerIsFirst(answer)) return false;
        }
    }
    // The rows go before the records because their row data points into m_Records.
    if (list) ui::listview::DeleteAllItems(list);
    m_Records.clear();
    m_RecordSelected.clear();
    if (m_pRecord) m_pRecord->SetDirectory(m_Folder);
    return true;
}

// Empties the list before the records for the same reason as CheckBeforeOk and undoes the report
// file and destination. The destination is restored as a clone, so the backup itself stays intact;
// without a backup it is left alone.
bool CFileSelector::CheckBeforeCancel() {
    if (m_pListField && m_pListField->Exists()) ui::listview::DeleteAllItems(m_pListField->GetHandle());
    m_Records.clear();
    m_RecordSelected.clear();
    m_ReportFile = m_ReportFileBackup;
    if (m_pDestinationBackup) m_pDestination = m_pDestinationBackup->Clone();
    return true;
}
