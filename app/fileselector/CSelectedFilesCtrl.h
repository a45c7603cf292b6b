#pragma once
// The ordered list of selected files of the file list selector: one line per full path of the
// caller's list, which it edits in place; Ctrl+Up and Ctrl+Down move the caret's file.

#include "editor/lists/CVHFancyListCtrl.h"
#include "foundation/CStr.h"

#include <vector>

class CVHEditorBase;

class CSelectedFilesCtrl : public CVHFancyListCtrl {
public:
    static constexpr std::int32_t kLineValue = static_cast<std::int32_t>(0x80000000u);

    CSelectedFilesCtrl(CVHEditorBase* owner, int controlId, std::vector<CStr>& files);

    void Update() override { Reload(); }
    void Reload();
    // Inserts before the first selected line (or at the top), leaving only them selected; the
    // new number of files.
    int InsertFiles(const std::vector<CStr>& paths);
    void RemoveFiles(const std::vector<int>& indices);
    // Swaps two files; nothing when either index lies outside the list.
    void MoveFile(int from, int to);
    void ScrollToSelection(int top);
    int GetCount() const { return static_cast<int>(m_files.size()); }

protected:
    ui::LResult OnMoveEntry(unsigned key, int index) override;

private:
    std::vector<CStr>& m_files;
    CVHEditorBase* m_owner;
};
