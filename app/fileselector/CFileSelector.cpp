/*
 * Turns a request, an initial file and a directory record into a starting folder, pattern, file
 * name and filter list, then runs the dialog and works up its result. Callers add file types and
 * criteria between construction and Run. Run either shows the selector's own list dialog or hands
 * the selector to the shell runner, which fills m_SelectedFiles. After a confirmed shell run the
 * chosen file's type can switch the directory record, and report requests go on to the
 * destination's dialog. Request and record are held by pointer and must outlive the selector.
 */
#include "app/fileselector/CFileSelector.h"

#include "app/fileselector/CVHDirSelectEditField.h"
#include "app/fileselector/FileStatusTable.h"
#include "app/fileselector/ShellFileDialog.h"
#include "datafiles/CDefaults.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CFileTypeData.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/fields/CVHStaticField.h"
#include "editor/fields/CVHTextEditField.h"
#include "editor/lists/CVHComboBoxTypedField.h"
#include "editor/lists/CVHListCtrlField.h"
#include "foundation/CEventServer.h"
#include "platform/ui/Application.h"

namespace {

constexpr unsigned kAllFilesText = 1378;
constexpr unsigned kSeveralFilesText = 1642;
constexpr unsigned kAllSamplesChoice = 1809;
constexpr unsigned kPictureTitle = 2655;
constexpr unsigned kPictureOk = 2432;
constexpr unsigned kPictureCaption = 1353;
constexpr std::int32_t kFirstFileType = 1;
// The user-defined report document ("*.UDR") is type 66, past the standard types.
constexpr std::int32_t kLastFileType = 66;

CStr Text(unsigned id) {
    CStr text;
    text.LoadString(id);
    return text;
}

ui::Window* MainWindow() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

// Types with a description id of 0 or less all give an empty text, which FileTypeOf has to allow
// for.
CStr TypeDescription(const SFileTypeRecord& type) {
    return type.descriptionId > 0 ? Text(static_cast<unsigned>(type.descriptionId)) : CStr();
}

CFileSpec FolderSpec(const CStr& folder) {
    CFileSpec spec;
    spec.SetFolderPath(folder);
    return spec;
}

} // namespace

// Returns a reference to one shared function, made on first use, so assigning to it changes the
// runner for all selectors. If it is left empty, Run treats the run as cancelled.
CFileSelector::Runner& CFileSelector::ShellRunner() {
    static Runner runner = [](CFileSelector& selector, CFileSpec& result, CStr& text) {
        return RunShellFileDialog(selector, result, text);
    };
    return runner;
}

SSystemVersion GetReportedSystemVersion() { return {6, 2}; }

// The request must not be null, since its dialog id is read for the base class before the body
// runs. The record may be null. Without a parent the main window serves as owner.
CFileSelector::CFileSelector(SBrowseInfo* request, const CStr& initialFile, CFileSelectorInfo* record,
                             std::uint32_t statusMask, const CStr& description, ui::Window* parent)
    : CVHFormDialog(parent ? parent : MainWindow(), request->dialogId),
      m_pRecord(record),
      m_pRequest(request),
      m_Description(description),
      m_pOwner(parent ? parent : MainWindow()),
      m_InitialSpec(initialFile),
      m_Filters(request),
      m_nStatusMask(statusMask) {
    // With the reported version 6.2 both flags come out set: 6 >= 6 and 2 != 0.
    const SSystemVersion version = GetReportedSystemVersion();
    m_bShellDialog = version.major >= 6;
    m_bLibraryPlaces = version.minor != 0;
    m_ReportFileBackup = m_ReportFile;
    if (request->reportDestination) {
        m_pDestination = MakeReportDestination();
        if (m_pDestination) m_pDestinationBackup = m_pDestination->Clone();
    }

    // The record supplies a folder only when the initial file names none. An ordinary folder is
    // set on the spec, while a library location replaces the spec whole.
    if (m_InitialSpec.GetFolderPath().IsEmpty() && record && !record->GetLocation().GetFolderPath().IsEmpty()) {
        if (record->IsLibraryLocation()) m_InitialSpec.Assign(record->GetLibraryPath());
        else m_InitialSpec.SetFolderPath(record->GetFolder());
    }
    // A library path is not treated as a folder on disk: no folder is created for it, and m_Folder
    // takes the full path instead of the folder part.
    const bool library = CFileSelectorInfo::IsLibraryPath(m_InitialSpec);
    if (!library) CFileSelectorInfo::EnsureFolderExists(m_InitialSpec, 0, CStr());
    if (!request->title.IsEmpty()) SetTitle(request->title);

    m_Folder = library ? m_InitialSpec.GetFullPath() : m_InitialSpec.GetFolderPath();
    m_FolderFieldText = m_Folder;

    // The first source that has something wins: the initial file's extension, the request's
    // pattern, the record's filter, then "*.*". An initial name of "*.EMF" has the extension
    // ".EMF" and so gives "*.EMF". For a library path only the request's pattern and "*.*" count.
    if (!library && !m_InitialSpec.GetExtension().IsEmpty() && !m_InitialSpec.GetName().IsEmpty()) {
        m_Pattern = CStr(u"*");
        m_Pattern += m_InitialSpec.GetExtension();
    } else if (!request->pattern.IsEmpty()) {
        m_Pattern = request->pattern;
    } else if (!library && record && !record->GetFilter().IsEmpty()) {
        m_Pattern = record->GetFilter();
    } else {
        m_Pattern = CStr(u"*.*");
    }
    m_Filters.SetDefaultExtension(m_Pattern);

    // The default filter: the file type of the pattern's extension.
    const CFileSpec patternSpec(m_Pattern);
    const std::vector<SFileTypeRecord>& types = CFileTypeData::Table();
    // The table's first record stands in when no pattern has the extension looked for; otherwise
    // the first match is taken.
    const SFileTypeRecord* type = types.empty() ? nullptr : &types.front();
    for (const SFileTypeRecord& candidate : types)
        if (!candidate.pattern.IsEmpty() && CFileSpec(candidate.pattern).HasSameExtension(patternSpec)) {
            type = &candidate;
            break;
        }
    // A type id of 0 leaves the unnamed filter that m_Filters got from the request.
    if (type && type->typeId != 0) {
        m_Filters.Clear();
        m_Filters.Add({TypeDescription(*type), type->pattern});
    }

    // With no file name to show, or in a library, the name field starts with the pattern.
    m_FileName = library || m_InitialSpec.GetFileName().IsEmpty() ? m_Pattern : m_InitialSpec.GetFileName();

    // Kinds 1 and 2 get neither the fields nor the list, so those pointers stay null and their
    // users must test them.
    if (request->kind != 1 && request->kind != 2) CreateOwnDialogFields();
    m_InitialFileName = m_FileName;
    m_InitialDescription = m_Description;
    m_InitialPattern = m_Pattern;
    if (request->kind != 1 && request->kind != 2) CreateListField();
}

CFileSelector::~CFileSelector() = default;

// Apart from the OK button, each control is made only when the request asks for it. The edit and
// combo fields get the addresses of the selector's members, so those members must live as long as
// the fields.
void CFileSelector::CreateOwnDialogFields() {
    const SBrowseInfo& request = *m_pRequest;
    CVHButtonField* ok = AddButtonField(kOkCommand);
    SetOkField(ok);
    if (ok && !request.okCaption.IsEmpty()) ok->SetText(request.okCaption);
    if (request.fileNameField) {
        m_pFileNameField = AddTextEditField(&m_FileName, 0, 0x10200, IDC_FILE_NAME);
        if (m_pFileNameField)
            m_pFileNameField->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                           &CFileSelector::OnFileNameChanged);
    }
    if (request.choiceField) {
        m_nChoice = -1;
        m_pChoiceCombo = AddTypedField(MakeComboBoxTypedFieldInt(IDC_CHOICE, &m_nChoice).release());
        m_pChoiceLabel = AddStaticField(IDC_CHOICE_LABEL);
    }
    if (request.statusFilter) {
        m_pStatusCombo = AddTypedField(MakeComboBoxTypedFieldInt(IDC_STATUS, &m_nStatusFilter).release());
        if (m_pStatusCombo) {
            m_pStatusCombo->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                            &CFileSelector::OnStatusFilterChanged);
            // A non-zero mask never accepts the value 0, so that entry is added separately, ahead
            // of the others, and only if some status passes. With a mask of 6, statuses 2 and 4
            // pass (2 & 6 = 2, 4 & 6 = 4) and 8 does not (8 & 6 = 0).
            int accepted = 0;
            for (const SStatusEntry& entry : GetStatusTable())
                if (IsStatusAccepted(entry.value, m_nStatusMask)) ++accepted;
            if (accepted > 0)
                for (const SStatusEntry& entry : GetStatusTable())
                    if (entry.value == 0) {
                        m_pStatusCombo->AddItem(entry.text, 0, true);
                        break;
                    }
            // A refused status is not just missing from the combo box: it also becomes an
            // exclusion criterion on attribute 3, so that the folder listing can leave out its
            // files.
            for (const SStatusEntry& entry : GetStatusTable()) {
                if (entry.value == 0) continue;
                if (IsStatusAccepted(entry.value, m_nStatusMask)) m_pStatusCombo->AddItem(entry.text, entry.value, false);
                else m_Exclude.push_back({3, CStr::FromUtf8(std::to_string(entry.value)), 0});
            }
        }
    }
    if (request.descriptionField) {
        m_pDescriptionField = AddTextEditField(&m_Description, 51, 0x10020, IDC_DESCRIPTION, IDC_DESCRIPTION_LABEL);
        // Kinds 3 and 4 keep the field, bound to m_Description, but do not show it.
        if (m_pDescriptionField && (request.kind == 3 || request.kind == 4)) m_pDescriptionField->Show(false);
    }
    if (request.reportDestination && m_pDestination) {
        m_pDestination->SetFilePattern(request.reportPattern);
        // Kind 9 with a choice combo carries no sub-editor.
        if (request.kind != 9 || !request.choiceField) m_pDestination->AddSubEditor(*this);
    }
    if (request.folderField) {
        // Bound to its own text and not to m_Folder. ChangeFolder compares the new folder with
        // m_Folder, and a field writing there directly would make every change look like none.
        m_pFolderField = AddTypedField(new CVHDirSelectEditField(IDC_FOLDER, &m_FolderFieldText));
        if (m_pFolderField)
            m_pFolderField->GetChangedServer().Subscribe(this, CEventServer::EV_VALUE_ACCEPTED, 0, 0,
                                                         &CFileSelector::OnFolderFieldChanged);
    }
}

void CFileSelector::CreateListField() {
    const SBrowseInfo& request = *m_pRequest;
    m_pListField = AddTypedField(
        MakeListCtrlField(IDC_LIST, request.multiSelect != 0, [this](std::intptr_t a, std::intptr_t b, std::intptr_t column) {
            return CompareRows(a, b, column);
        }).release());
    if (!m_pListField) return;
    m_pListField->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0,
                                                  &CFileSelector::OnListSelectionChanged);
    m_pListField->GetClickedServer().Subscribe(this, CEventServer::EV_DBLCLICK, 0, 0, &CFileSelector::OnListDoubleClick);
    // The sort order comes from the directory record; without one the list sorts by column 0,
    // ascending.
    if (m_pRecord) {
        m_pListField->SetSortColumn(m_pRecord->GetSortColumn());
        m_pListField->SetSortAscending(m_pRecord->GetSortAscending() != 0);
    } else {
        m_pListField->SetSortColumn(0);
        m_pListField->SetSortAscending(true);
    }
}

void CFileSelector::AddFileType(std::int32_t typeId) {
    if (typeId < kFirstFileType || typeId > kLastFileType) return;
    // 65 is the table's empty closing record, no type of file.
    const SFileTypeRecord& type = CFileTypeData().FindById(typeId);
    if (type.pattern.IsEmpty()) return;
    // The first valid type replaces the filter set up by the constructor, and later ones are
    // appended. Ids that returned above leave that default in place.
    if (m_bDefaultFilter) {
        m_Filters.Clear();
        m_bDefaultFilter = 0;
    }
    m_Filters.Add({TypeDescription(type), type.pattern});
}

void CFileSelector::AddFileTypes(const std::vector<std::int32_t>& typeIds, const CStr& caption) {
    for (std::int32_t id : typeIds) AddFileType(id);
    AddCombinedFilter(caption);
}

// Does not clear the default filter or its flag. Call it after the file types, because the first
// AddFileType empties the list, this filter included.
void CFileSelector::AddAllFilesFilter() { m_Filters.Add({Text(kAllFilesText), CStr(u"*.*")}); }

// Puts one filter for all patterns in front: "*.EMF" and "*.BMP" become "*.EMF; *.BMP". Fewer than
// two filters leave nothing to join. It joins whatever the list holds, a combined filter too, so
// it belongs after the last type.
void CFileSelector::AddCombinedFilter(const CStr& caption) {
    if (m_Filters.GetCount() < 2) return;
    CStr joined;
    for (const SFileFilter& filter : m_Filters.GetFilters()) joined.AppendWithSeparator(filter.pattern, CStr(u"; "));
    m_Filters.InsertFront({caption, joined});
}

// Copies the manager's items tagged with this category into the exclusions. Category 0 or a
// missing manager adds nothing.
void CFileSelector::AddApplicationCriteria(std::int32_t category) {
    if (category == 0) return;
    CFileManager* manager = CFileManager::GetInstance();
    if (!manager) return;
    for (const SFAttrItem& item : manager->GetApplicationItems())
        if (item.tag == static_cast<std::uint32_t>(category)) m_Exclude.push_back(item);
}

void CFileSelector::AddExclusionCriterion(const CStr& applicationId) { m_Exclude.push_back({0, applicationId, 0}); }

void CFileSelector::AddInclusionCriterion(const CStr& applicationId) { m_Include.push_back({0, applicationId, 0}); }

void CFileSelector::SelectAllWhenNoSelection() {
    // Has no effect on a request for a single file.
    if (m_pRequest->multiSelect) m_bSelectAll = 1;
}

CStr CFileSelector::GetSelectedFile() const { return m_SelectedFiles.empty() ? CStr() : m_SelectedFiles.front(); }

std::vector<CFileSpec> CFileSelector::GetSelectedFileSpecs() const {
    std::vector<CFileSpec> specs;
    for (const CStr& file : m_SelectedFiles) specs.emplace_back(file);
    return specs;
}

std::int32_t CFileSelector::FileTypeOf(const CFileSpec& chosen) const {
    for (const SFileFilter& filter : m_Filters.GetFilters()) {
        // A combined filter holds several extensions and cannot name one type, so it is passed
        // over.
        if (filter.IsCombined() || !CFileSpec(filter.pattern).HasSameExtension(chosen)) continue;
        // Filters carry no type id, so the type is found again by comparing its description with
        // the filter's name. An empty name is refused because it would match any type without a
        // description. The first filter with the right extension decides, even if the answer is 0.
        for (const SFileTypeRecord& type : CFileTypeData::Table())
            if (!filter.name.IsEmpty() && TypeDescription(type) == filter.name) return type.typeId;
        return 0;
    }
    return 0;
}

// Can point m_pRecord at the file subsystem's record for the chosen type, so what is stored
// afterwards goes there and not to the caller's record. With no record to begin with, for kind 10
// or for an unknown type, nothing changes.
void CFileSelector::ApplyFileTypeDirectory(const CFileSpec& chosen) {
    if (!m_pRecord || m_pRequest->kind == 10) return;
    if (const std::int32_t typeId = FileTypeOf(chosen); typeId != 0)
        if (CFileSubsystem* files = GetFileSubsystem()) m_pRecord = &files->FindDirectoryInfoForFileType(typeId);
}

bool CFileSelector::Run() {
    const std::int32_t kind = m_pRequest->kind;
    bool confirmed = false;
    // Kind 11 and kinds of 0 or less return from here, so the record and report steps below apply
    // to the shell dialog alone.
    if (kind == 11 || kind <= 0) {
        // The own list dialog.
        confirmed = RunModal();
        m_bCancelled = confirmed ? 0 : 1;
        return confirmed;
    }
    CFileSpec result;
    CStr resultText;
    const int answer = ShellRunner() ? ShellRunner()(*this, result, resultText) : 2;
    if (answer == 1) {
        m_bCancelled = 0;
        // The runner's text takes precedence; when it is empty the first selected file is used.
        result.Assign(resultText.IsEmpty() ? GetSelectedFile() : resultText);
        // Has to come before the folder is stored, since it decides which record receives it.
        ApplyFileTypeDirectory(result);
        if (m_pRecord && !result.IsEmpty() && CFileSubsystem::RemembersFolderOfFileType(FileTypeOf(result)))
            m_pRecord->SetDirectory(result.GetFolderPath());
        // Several files cannot be named by one path. Two files from C:\Data give "C:\Data\*.*" and
        // set m_bSeveralFiles; kinds 7 and 8 take a text as base name instead and leave the flag
        // alone.
        if (m_SelectedFiles.size() >= 2) {
            if (kind == 7 || kind == 8) {
                result.SetBaseName(Text(kSeveralFilesText));
            } else {
                result.SetFileName(CStr(u"*.*"));
                m_bSeveralFiles = true;
            }
        }
        // Saved before the new result is written, so that cancelling the destination's dialog can
        // bring the old report file back.
        m_ReportFileBackup = m_ReportFile;
        if (m_pRequest->reportDestination) m_ReportFile = result;
        confirmed = true;
        if (m_pRequest->reportDestination && m_pDestination) {
            // The backup is cloned before SetPath, and the dialog works on a further clone.
            // Cancelling restores destination and report file and turns the whole run into a
            // cancelled one, although the file dialog was confirmed.
            m_pDestinationBackup = m_pDestination->Clone();
            m_pDestination->SetPath(result);
            std::unique_ptr<IReportDestination> copy = m_pDestination->Clone();
            if (!copy->RunDialog(MainWindow(), m_bSeveralFiles, kind == 9, Text(kAllSamplesChoice))) {
                m_pDestination = m_pDestinationBackup->Clone();
                m_ReportFile = m_ReportFileBackup;
                m_bCancelled = 1;
                confirmed = false;
            } else {
                // For several files the destination's base name is set to "*.*" again after the
                // dialog, except for kind 9.
                if (kind != 9 && m_bSeveralFiles) {
                    CFileSpec path = copy->GetPath();
                    path.SetBaseName(CStr(u"*.*"));
                    copy->SetPath(path);
                }
                m_pDestination = std::move(copy);
            }
        }
    } else if (answer == 2) {
        m_bCancelled = 1;
    }
    // Runs after a cancelled dialog as well.
    RefreshFileList();
    return confirmed;
}

// An empty folder part counts as success and changes nothing. False means a missing drive, a
// missing folder or the folder already shown, so it is not always an error. The list is refreshed
// only after a real move.
bool CFileSelector::ChangeFolder(const CFileSpec& spec) {
    if (spec.GetFolderPath().IsEmpty()) return true;
    const CFileSpec folder = FolderSpec(spec.GetFolderPath());
    if (!folder.DriveExists() || !folder.DirectoryExists() || spec.GetFolderPath() == m_Folder) return false;
    m_Folder = spec.GetFolderPath();
    RefreshFileList();
    return true;
}



// The list is refilled first; the new status is then stored in the record, unless the combo box
// has no current entry.
int CFileSelector::OnStatusFilterChanged(zEvent*) {
    FillList();
    if (m_pRecord && m_pStatusCombo) {
        const int index = m_pStatusCombo->GetCurSel();
        if (index >= 0) m_pRecord->SetStatus(m_pStatusCombo->GetItemValue(index));
    }
    return 0;
}

int CFileSelector::OnFolderFieldChanged(zEvent*) {
    if (m_pFolderField) m_pFolderField->LoadControl();
    // The result is ignored: a folder that does not exist leaves the selector where it was, with
    // the text unchanged in m_FolderFieldText.
    ChangeFolder(FolderSpec(m_FolderFieldText));
    return 0;
}

// Passes a status mask of 0, which accepts every status. The request is not copied, so the caller
// must keep it alive.
std::unique_ptr<CFileSelector> MakeFileSelector(SBrowseInfo* request, const CStr& initialFile, CFileSelectorInfo* record) {
    return std::make_unique<CFileSelector>(request, initialFile, record, 0, CStr(), nullptr);
}

std::unique_ptr<CFileSelector> MakeFileSelectorEx(SBrowseInfo* request, const CStr& initialFile, CFileSelectorInfo* record,
                                                  std::uint32_t statusMask, const CStr& description) {
    return std::make_unique<CFileSelector>(request, initialFile, record, statusMask, description, nullptr);
}

// Passes no directory record, so the folder chosen here is not remembered for next time.
CFileSpec BrowseForPictureFile() {
    SBrowseInfo request = GetFileTypeBrowseInfo(1);
    SetBrowseTitle(request, kPictureTitle);
    SetBrowsePrompt(request, kPictureOk);
    request.multiSelect = 0;
    request.mustExist = 1;
    CFileSpec initial;
    // Without defaults the initial spec has a name but no folder.
    if (CDefaults* defaults = GetDefaults()) initial.SetFolderPath(defaults->GetIniFolder().GetFolderPath());
    initial.SetFileName(CStr(u"*.EMF"));
    CFileSelector selector(&request, initial.GetFullPath(), nullptr, 0, CStr(), nullptr);
    // Type 33 replaces the default filter, 34 follows, and the combined filter goes in front,
    // which makes three when both types have a pattern of their own.
    selector.AddFileTypes({33, 34}, Text(kPictureCaption));
    if (!selector.Run()) return CFileSpec();
    const CStr file = selector.GetSelectedFile();
    // A confirmed run can still leave no file, which gives the same empty spec as cancelling.
    return file.IsEmpty() ? CFileSpec() : CFileSpec(file);
}
