/*
 * Shows the files of a folder beside the files chosen so far and moves entries between the two
 * lists. Add and remove events lead to AddChosenFiles and RemoveChosenFiles, which change the
 * caller's vector through m_pSelected, then refill the folder list and set the buttons again.
 * AddListRow reads the same vector to leave out files already chosen, so the refill has to come
 * after the change.
 */
#include "app/fileselector/CFileListSelector.h"

#include "app/fileselector/CSelectedFilesCtrl.h"
#include "app/fileselector/CVHDirSelectEditField.h"
#include "app/fileselector/FieldFactories.h"
#include "datafiles/CFileSelectorInfo.h"
#include "editor/fields/CRedrawGuard.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHCheckField.h"
#include "editor/lists/CVHListCtrlField.h"
#include "foundation/CEventServer.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/ListView.h"
#include "platform/ui/Messages.h"

#include <boost/format.hpp>

namespace {
constexpr unsigned kTooManyFilesId = 2722;  // (maximum)

// Swaps in this dialog's template id on a copy, because the base constructor opens the template
// named by dialogId and the caller's request must stay as it was.
SBrowseInfo ListSelectorRequest(const SBrowseInfo& request) {
    SBrowseInfo copy = request;
    copy.dialogId = CFileListSelector::kTemplateId;
    return copy;
}

CFileSpec ListSelectorPath(const CStr& folder, const CStr& name) {
    CFileSpec spec;
    spec.SetFolderPath(folder);
    spec.SetFileName(name);
    return spec;
}
} // namespace

// The request copy sits in the first base class, so it exists before CFileSelector receives its
// address and is destroyed after it. Changing the order of the bases would break this. The
// caller's vector and flag are held by reference and pointer and must outlive the dialog.
CFileListSelector::CFileListSelector(const SBrowseInfo& request, std::vector<CStr>& selectedFiles, short* allFilesFlag,
                                     std::uint32_t statusMask, const CStr& initialFile, CFileSelectorInfo* record,
                                     int maximum)
    : detail::SListSelectorRequest{ListSelectorRequest(request)},
      CFileSelector(&this->request, initialFile, record, statusMask, CStr(), nullptr),
      m_pAllFilesFlag(allFilesFlag),
      m_selectedFiles(selectedFiles),
      m_maximum(maximum) {
    m_pSelected = new CSelectedFilesCtrl(this, IDC_SELECTED, m_selectedFiles);
    AddSubEditor(m_pSelected);
    CVHFancyListField* selectedList = m_pSelected->GetListField();
    // Choosing lines of the selected files commits nothing and changes nothing.
    if (selectedList) selectedList->SetCommitEnabled(false);
    m_pRemove = static_cast<CVHButtonField*>(AddField(MakeButtonField(IDC_REMOVE).release()));
    m_pAdd = static_cast<CVHButtonField*>(AddField(MakeButtonField(IDC_ADD).release()));
    if (m_pRemove) m_pRemove->Enable(false);
    m_pAllFiles = AddCheckField(m_pAllFilesFlag, IDC_ALL_FILES);
    if (m_pAllFiles) {
        // A negative maximum means no limit. Only then is the all-files box offered, with both
        // lists and both buttons depending on it; with a limit of 0 or more it is hidden.
        if (m_maximum < 0) {
            m_pAllFiles->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CFileListSelector::OnAllFilesClicked);
            for (CVHField* dependent : std::initializer_list<CVHField*>{selectedList, m_pRemove, m_pAdd, GetListField(), GetListField()})
                if (dependent) m_pAllFiles->EnableWhenUnchecked(dependent, true);
        } else {
            m_pAllFiles->Show(false);
        }
    }
    if (CVHListCtrlField* folderList = GetListField())
        folderList->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CFileListSelector::OnAddEvent);
    if (m_pAdd) m_pAdd->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CFileListSelector::OnAddEvent);
    if (m_pRemove) m_pRemove->GetClickedServer().Subscribe(this, CEventServer::EV_CLICK, 0, 0, &CFileListSelector::OnRemoveEvent);
    m_pSelected->Reload();
}

CFileListSelector::~CFileListSelector() = default;

void CFileListSelector::EnableOk() {
    if (CVHButtonField* ok = GetOkField()) ok->Enable(true);
}

bool CFileListSelector::AttachFields() {
    const bool attached = CFileSelector::AttachFields();
    m_pSelected->Reload();
    UpdateButtons();
    // Comes last so that OK ends up enabled whatever the base class set, even with no file chosen.
    EnableOk();
    return attached;
}

void CFileListSelector::UpdateButtons() {
    const int count = m_pSelected->GetCount();
    // With a maximum of 5, Add is enabled at 4 files and disabled at 5; a negative maximum never
    // disables it.
    if (m_pAdd) m_pAdd->Enable(m_maximum < 0 || count < m_maximum);
    if (m_pRemove) m_pRemove->Enable(count > 0);
}

void CFileListSelector::AddListRow(SFileSearchHit& record, int index) {
    // Compares full paths, ignoring case, so a file of the same name from another folder still
    // gets its row.
    const CFileSpec path = ListSelectorPath(GetFolder(), record.fileName);
    for (const CStr& selected : m_selectedFiles)
        if (selected.CompareNoCase(path.GetFullPath()) == 0) return;
    CFileSelector::AddListRow(record, index);
}

int CFileListSelector::OnAddEvent(zEvent*) { return AddChosenFiles() ? 1 : 0; }

int CFileListSelector::OnRemoveEvent(zEvent*) { return RemoveChosenFiles() ? 1 : 0; }

int CFileListSelector::OnAllFilesClicked(zEvent*) {
    EnableOk();
    return 0;
}

bool CFileListSelector::AddChosenFiles() {
    CVHListCtrlField* folderList = GetListField();
    if (!folderList || folderList->GetSelectedItems().empty()) return false;
    if (!IsMultiSelect()) return true;
    std::vector<CStr> gathered;
    {
        // One guard covers both lists, so inserting and refilling are not drawn step by step. Its
        // block ends before the buttons are updated.
        CRedrawGuard guard(folderList->GetHandle(), true);
        if (CVHFancyListField* list = m_pSelected->GetListField(); list && list->GetWnd())
            guard.SuspendRedraw(list->GetWnd()->GetHandle(), true);
        for (int row : folderList->GetSelectedItems()) {
            // Counts the files already chosen plus those gathered in this pass. With a maximum of
            // 5, 3 chosen and 4 rows marked, two are gathered, the third brings the message and
            // ends the loop, and those two are still added.
            if (m_maximum >= 0 && static_cast<int>(m_selectedFiles.size() + gathered.size()) >= m_maximum) {
                boost::wformat f = FormatFromResource(kTooManyFilesId);
                // The text comes from a resource. Without this, boost::format throws when its
                // placeholders do not match the one argument.
                f.exceptions(boost::io::no_error_bits);
                ShowMessage(CStr(f % m_maximum), this, 2);
                break;
            }
            // A row's item data is the address of its search hit. The paths are copied into
            // gathered first, because FillList rebuilds the rows afterwards.
            const auto* record = reinterpret_cast<const SFileSearchHit*>(ui::listview::GetItemData(folderList->GetHandle(), row));
            if (record) gathered.push_back(ListSelectorPath(GetFolder(), record->fileName).GetFullPath());
        }
        m_pSelected->InsertFiles(gathered);
        FillList();
    }
    UpdateButtons();
    EnableOk();
    return true;
}

bool CFileListSelector::RemoveChosenFiles() {
    CVHFancyListField* list = m_pSelected->GetListField();
    if (!list || !list->GetWnd()) return false;
    const std::vector<int> chosen = list->GetSelectedIndices();
    if (chosen.empty()) return false;
    {
        CRedrawGuard guard(list->GetWnd()->GetHandle(), true);
        m_pSelected->RemoveFiles(chosen);
    }
    // Files just removed are no longer held back by AddListRow, so those of the folder shown can
    // appear in its list again.
    FillList();
    UpdateButtons();
    EnableOk();
    return true;
}

// Replaces the base check and never refuses OK. It only stores the folder field's text in the
// directory record, when both exist.
bool CFileListSelector::CheckBeforeOk() {
    if (CFileSelectorInfo* record = GetDirectoryInfo())
        if (CVHDirSelectEditField* folder = GetFolderField()) record->SetDirectory(CStr(folder->GetWindowText()));
    return true;
}

std::unique_ptr<CFileListSelector> MakeFileListSelector(const SBrowseInfo& request, std::vector<CStr>& selectedFiles,
                                                        short* allFilesFlag, std::uint32_t statusMask,
                                                        const CStr& initialFile, CFileSelectorInfo* record, int maximum) {
    return std::make_unique<CFileListSelector>(request, selectedFiles, allFilesFlag, statusMask, initialFile, record, maximum);
}
