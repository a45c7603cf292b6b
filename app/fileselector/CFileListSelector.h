#pragma once
// The file selector's own list dialog with a second, ordered list: files picked in the folder
// list are added to the caller's list of full paths (edited in place), removed again and
// ordered with Ctrl+Up and Ctrl+Down, optionally up to a maximum count. With no maximum a
// check box (the caller's flag) stands for "all files of the folder".

#include "app/fileselector/CFileSelector.h"

#include <memory>
#include <vector>

class CSelectedFilesCtrl;
class CVHCheckField;

namespace detail {
// The selector's copy of the request, made before the selector part, which keeps a pointer.
struct SListSelectorRequest {
    SBrowseInfo request;
};
} // namespace detail

class CFileListSelector : private detail::SListSelectorRequest, public CFileSelector {
public:
    enum : int { IDC_ADD = 1444, IDC_ALL_FILES = 1445, IDC_SELECTED = 1450, IDC_REMOVE = 1451 };
    static constexpr unsigned kTemplateId = 1091;

    CFileListSelector(const SBrowseInfo& request, std::vector<CStr>& selectedFiles, short* allFilesFlag,
                      std::uint32_t statusMask, const CStr& initialFile, CFileSelectorInfo* record, int maximum);
    ~CFileListSelector() override;

    bool AttachFields() override;
    void AddListRow(SFileSearchHit& record, int index) override;
    bool CheckBeforeOk() override;

    bool AddChosenFiles();
    bool RemoveChosenFiles();
    void UpdateButtons();
    CSelectedFilesCtrl* GetSelectedFilesCtrl() const { return m_pSelected; }

private:
    int OnAddEvent(zEvent* event);
    int OnRemoveEvent(zEvent* event);
    int OnAllFilesClicked(zEvent* event);
    void EnableOk();

    CSelectedFilesCtrl* m_pSelected = nullptr;
    CVHButtonField* m_pRemove = nullptr;
    CVHButtonField* m_pAdd = nullptr;
    CVHCheckField* m_pAllFiles = nullptr;
    short* m_pAllFilesFlag;
    std::vector<CStr>& m_selectedFiles;
    int m_maximum;
};

std::unique_ptr<CFileListSelector> MakeFileListSelector(const SBrowseInfo& request, std::vector<CStr>& selectedFiles,
                                                        short* allFilesFlag, std::uint32_t statusMask,
                                                        const CStr& initialFile, CFileSelectorInfo* record, int maximum);
