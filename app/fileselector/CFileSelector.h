#pragma once
// The one way the program asks for files or a folder: a request row (SBrowseInfo), an initial
// file and the directory record of the document folder concerned go in; the chosen files, the
// cancelled flag and, for report kinds, the report file come out. Kind 11 chooses in the
// selector's own list dialog, every other kind in the program's file dialog.

#include "app/fileselector/CFileFilterList.h"
#include "app/fileselector/ReportDestination.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CFolderAttributeDb.h"
#include "datafiles/SFAttrItem.h"
#include "editor/fields/CVHFormDialog.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class CFileSelectorInfo;
class CVHButtonField;
class CVHStaticField;
class CVHTextEditField;
class CVHDirSelectEditField;
class CVHListCtrlField;
template <class T>
class CVHComboBoxTypedField;
struct zEvent;

class CFileSelector : public CVHFormDialog {
public:
    // Controls of the own dialog.
    enum : int {
        IDC_FILE_NAME = 1430,
        IDC_STATUS = 1433,
        IDC_LIST = 1435,
        IDC_FOLDER = 1437,
        IDC_CHOICE = 1449,
        IDC_CHOICE_LABEL = 1455,
        IDC_DESCRIPTION = 1456,
        IDC_DESCRIPTION_LABEL = 1458,
    };

    // The file dialog's run: fills the selected files; 1 confirmed, 2 cancelled or failed.
    using Runner = std::function<int(CFileSelector& selector, CFileSpec& result, CStr& resultText)>;
    // The runner of the program's file dialog (RunShellFileDialog by default); tests replace it.
    static Runner& ShellRunner();

    CFileSelector(SBrowseInfo* request, const CStr& initialFile, CFileSelectorInfo* record, std::uint32_t statusMask,
                  const CStr& description, ui::Window* parent);
    ~CFileSelector() override;

    // Filters.
    void AddFileType(std::int32_t typeId);
    void AddFileTypes(const std::vector<std::int32_t>& typeIds, const CStr& caption);
    void AddAllFilesFilter();
    void AddCombinedFilter(const CStr& caption);
    const CFileFilterList& GetFilterList() const { return m_Filters; }
    CFileFilterList& GetFilterList() { return m_Filters; }

    // Criteria of the folder listing: attribute 0 is the application id, 3 the status.
    void AddApplicationCriteria(std::int32_t category);
    void AddExclusionCriterion(const CStr& applicationId);
    void AddInclusionCriterion(const CStr& applicationId);
    const std::vector<SFAttrItem>& GetInclusionCriteria() const { return m_Include; }
    const std::vector<SFAttrItem>& GetExclusionCriteria() const { return m_Exclude; }
    void SelectAllWhenNoSelection();

    virtual bool Run();

    // Results.
    CStr GetSelectedFile() const;
    const std::vector<CStr>& GetSelectedFiles() const { return m_SelectedFiles; }
    std::vector<CStr>& SelectedFiles() { return m_SelectedFiles; }
    std::vector<CFileSpec> GetSelectedFileSpecs() const;
    bool IsMultiSelect() const { return m_pRequest->multiSelect != 0; }
    bool IsSeveralFiles() const { return m_bSeveralFiles; }
    // The report file of report kinds: the chosen file, its base name "*.*" or text 1642 for
    // several files.
    const CFileSpec& GetReportFile() const { return m_ReportFile; }
    // The report destination (report kinds, with the report model's factory installed); null
    // otherwise.
    IReportDestination* GetReportDest() const { return m_pDestination.get(); }

    // Moves the selector to the folder of `path`; see the checks in the source.
    bool ChangeFolder(const CFileSpec& path);
    void RefreshFileList();
    const std::vector<SFileSearchHit>& GetFileRecords() const { return m_Records; }

    const SBrowseInfo& GetRequest() const { return *m_pRequest; }
    CFileSelectorInfo* GetDirectoryInfo() const { return m_pRecord; }
    const CStr& GetFolder() const { return m_Folder; }
    const CStr& GetFileName() const { return m_FileName; }
    const CStr& GetPattern() const { return m_Pattern; }
    const CStr& GetDescription() const { return m_Description; }
    const CFileSpec& GetInitialSpec() const { return m_InitialSpec; }
    const CStr& GetInitialFileName() const { return m_InitialFileName; }
    const CStr& GetInitialPattern() const { return m_InitialPattern; }
    std::uint32_t GetStatusMask() const { return m_nStatusMask; }
    ui::Window* GetOwnerWindow() const { return m_pOwner; }
    bool UsesShellDialog() const { return m_bShellDialog != 0; }
    bool IsSelectAll() const { return m_bSelectAll != 0; }
    CVHComboBoxTypedField<int>* GetStatusCombo() const { return m_pStatusCombo; }
    CVHDirSelectEditField* GetFolderField() const { return m_pFolderField; }

    // The status filter's entries accepted by `mask` (0 accepts every entry).
    static bool IsStatusAccepted(std::int32_t value, std::uint32_t mask) {
        return mask == 0 || (static_cast<std::uint32_t>(value) & mask) != 0;
    }

    // Field events.
    virtual int OnFileNameChanged(zEvent* event);
    virtual int OnStatusFilterChanged(zEvent* event);
    virtual int OnFolderFieldChanged(zEvent* event);
    virtual int OnListSelectionChanged(zEvent* event);
    virtual int OnListDoubleClick(zEvent* event);
    // The file-name field's change with `typed` as the field's text.
    void OnFileNameChangedForText(const CStr& typed) {
        m_FileName = typed;
        OnFileNameChanged(nullptr);
    }

    // The own list dialog.
    virtual void FillList();
    virtual void AddListRow(SFileSearchHit& record, int index);
    virtual void UpdateOkButton();
    bool CanOk() override { return CheckBeforeOk(); }
    bool CanCancel() override { return CheckBeforeCancel(); }
    virtual bool CheckBeforeOk();
    bool CheckBeforeCancel();
    bool AttachFields() override;
    CVHListCtrlField* GetListField() const { return m_pListField; }
    // Less-than of two file records by the signed 1-based column (negative: inverted); a column
    // past the last is never less. Texts by the locale's collation.
    // Columns: 1 name, 2 description, 3 time, 4 status, 5 application id, 6 attribute 9.
    static bool CompareFileRecords(const SFileSearchHit& a, const SFileSearchHit& b, int column);
    enum : int { COL_NAME = 1, COL_DESCRIPTION, COL_TIME, COL_STATUS, COL_APPLICATION, COL_SOURCE, COL_COUNT = COL_SOURCE };
    // The list control's compare: the sort parameter is the signed list column, mapped to what
    // that column shows.
    int CompareRows(std::intptr_t a, std::intptr_t b, std::intptr_t column) const;
    // "date time" in the user's locale.
    static CStr FormatRecordTime(std::int64_t time);

    // Lets a chosen file's type pick the directory record (not for kind 10).
    void ApplyFileTypeDirectory(const CFileSpec& chosen);
    // The file type of the first filter (not a combined one) that takes the chosen file's
    // extension; 0 when none names a type.
    std::int32_t FileTypeOf(const CFileSpec& chosen) const;

private:
    void CreateOwnDialogFields();
    void CreateListField();
    bool TypedNameChangesFolder();

    CFileSelectorInfo* m_pRecord;
    SBrowseInfo* m_pRequest;
    CStr m_Folder;
    CStr m_FileName;
    CStr m_Description;
    CStr m_Pattern;
    CFileSpec m_ReportFile;
    CFileSpec m_ReportFileBackup;
    std::unique_ptr<IReportDestination> m_pDestination;
    std::unique_ptr<IReportDestination> m_pDestinationBackup;
    std::vector<SFAttrItem> m_Include;
    std::vector<SFAttrItem> m_Exclude;
    int m_nStatusFilter = 0;
    int m_nChoice = -1;
    CVHComboBoxTypedField<int>* m_pStatusCombo = nullptr;
    CVHTextEditField* m_pFileNameField = nullptr;
    CVHTextEditField* m_pDescriptionField = nullptr;
    CVHDirSelectEditField* m_pFolderField = nullptr;
    CVHComboBoxTypedField<int>* m_pChoiceCombo = nullptr;
    CVHStaticField* m_pChoiceLabel = nullptr;
    CVHListCtrlField* m_pListField = nullptr;
    // Rows stand for records: the mark a row's record carries between fills.
    std::vector<bool> m_RecordSelected;
    std::vector<std::int32_t> m_ListColumns;  // what each list column shows (1 to 6)
    CStr m_FolderFieldText;
    ui::Window* m_pOwner;
    std::vector<CStr> m_SelectedFiles;
    CFileSpec m_InitialSpec;
    CFileFilterList m_Filters;
    std::vector<SFileSearchHit> m_Records;
    CStr m_InitialFileName;
    CStr m_InitialDescription;
    CStr m_InitialPattern;
    std::uint32_t m_nStatusMask;
    std::uint8_t m_bSelectAll = 0;
    std::uint8_t m_bShellDialog = 0;
    std::uint8_t m_bLibraryPlaces = 0;
    std::uint8_t m_bDefaultFilter = 1;
    bool m_bSeveralFiles = false;
};

std::unique_ptr<CFileSelector> MakeFileSelector(SBrowseInfo* request, const CStr& initialFile, CFileSelectorInfo* record);
std::unique_ptr<CFileSelector> MakeFileSelectorEx(SBrowseInfo* request, const CStr& initialFile, CFileSelectorInfo* record,
                                                  std::uint32_t statusMask, const CStr& description);

// Lets the user pick a picture ("*.EMF" or "*.BMP" from the .INI folder); an empty spec when
// nothing was chosen.
CFileSpec BrowseForPictureFile();

// The system version the program is told (its manifest names no system): 6.2.
struct SSystemVersion {
    int major;
    int minor;
};
SSystemVersion GetReportedSystemVersion();
