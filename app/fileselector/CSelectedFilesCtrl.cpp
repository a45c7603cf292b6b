/*
 * Keeps a list box and the caller's vector of paths in step, with line i always standing for
 * element i. Changes go into the vector first and are then shown, by a full Reload after inserting
 * or removing and by replacing just two lines after a move. The arrow keys arrive in OnMoveEntry,
 * which swaps neighbours through MoveFile and reports a real change to the owning editor.
 */
#include "app/fileselector/CSelectedFilesCtrl.h"

#include "editor/fields/CRedrawGuard.h"
#include "editor/fields/CVHEditorBase.h"
#include "platform/ui/Messages.h"

#include <algorithm>

namespace {
constexpr unsigned kSelectedVkUp = 0x26;
constexpr unsigned kSelectedVkDown = 0x28;
} // namespace

// The vector is held by reference and must outlive the control.
CSelectedFilesCtrl::CSelectedFilesCtrl(CVHEditorBase* owner, int controlId, std::vector<CStr>& files)
    : CVHFancyListCtrl(owner, controlId), m_files(files), m_owner(owner) {}

void CSelectedFilesCtrl::Reload() {
    ResetContent();
    for (std::size_t i = 0; i < m_files.size(); ++i) InsertItem(static_cast<int>(i), m_files[i], kLineValue, i == 0, 0);
}

int CSelectedFilesCtrl::InsertFiles(const std::vector<CStr>& paths) {
    CVHFancyListField* list = GetListField();
    int at = 0;
    if (list && list->GetWnd()) {
        const std::vector<int>& selected = list->GetSelectedIndices();
        if (!selected.empty()) at = *std::min_element(selected.begin(), selected.end());
    }
    // Keeps the iterator below inside the vector even if the list box reports a line the vector
    // doesn't have.
    at = std::clamp(at, 0, GetCount());
    // The paths must not be this same vector, as vector::insert doesn't allow a range from itself.
    m_files.insert(m_files.begin() + at, paths.begin(), paths.end());
    Reload();
    if (list && list->GetWnd())
        for (int i = 0; i < GetCount(); ++i)
            ui::SendMessage(list->GetWnd()->GetHandle(), ui::LB_SETSEL,
                            i >= at && i < at + static_cast<int>(paths.size()) ? 1 : 0, i);
    return GetCount();
}

void CSelectedFilesCtrl::RemoveFiles(const std::vector<int>& indices) {
    std::vector<int> sorted(indices);
    // Erasing from the back keeps the remaining indices right: {1, 3} on A, B, C, D removes D,
    // then B. Each index may occur only once, since a second 1 would remove the file that has
    // moved up.
    std::sort(sorted.rbegin(), sorted.rend());
    for (int index : sorted)
        if (index >= 0 && index < GetCount()) m_files.erase(m_files.begin() + index);
    Reload();
}

void CSelectedFilesCtrl::MoveFile(int from, int to) {
    CVHFancyListField* list = GetListField();
    if (!list || !list->GetWnd() || from < 0 || to < 0 || from >= GetCount() || to >= GetCount()) return;
    const ui::HWND handle = list->GetWnd()->GetHandle();
    CRedrawGuard guard(handle, true);
    // Read first, because replacing lines can scroll the list.
    const int top = static_cast<int>(ui::SendMessage(handle, ui::LB_GETTOPINDEX));
    std::swap(m_files[static_cast<std::size_t>(from)], m_files[static_cast<std::size_t>(to)]);
    for (int line : {from, to}) {
        DeleteItem(line);
        InsertItem(line, m_files[static_cast<std::size_t>(line)], kLineValue, false, 0);
    }
    // Index -1 addresses all lines, so only the moved file ends up selected. It also gets the
    // caret, which ScrollToSelection reads.
    ui::SendMessage(handle, ui::LB_SETSEL, 0, -1);
    ui::SendMessage(handle, ui::LB_SETSEL, 1, to);
    ui::SendMessage(handle, ui::LB_SETCARETINDEX, static_cast<ui::WParam>(to), 0);
    ScrollToSelection(top);
}

// Restores the given top line, moving it only as far as the caret line needs.
void CSelectedFilesCtrl::ScrollToSelection(int top) {
    CVHFancyListField* list = GetListField();
    if (top == -1 || !list || !list->GetWnd() || GetCount() == 0) return;
    const ui::HWND handle = list->GetWnd()->GetHandle();
    int selected = static_cast<int>(ui::SendMessage(handle, ui::LB_GETCARETINDEX));
    if (selected < 0) selected = 0;
    int newTop = top;
    if (selected < top) {
        newTop = selected;
    } else {
        const int clientHeight = list->GetWnd()->GetClientRect().bottom;
        int sum = 0;
        for (int line = selected; line >= top; --line) {
            sum += static_cast<int>(ui::SendMessage(handle, ui::LB_GETITEMHEIGHT, static_cast<ui::WParam>(line)));
            if (sum > clientHeight) {
                newTop = line == 0 ? 0 : line + 1;
                break;
            }
        }
    }
    ui::SendMessage(handle, ui::LB_SETTOPINDEX, static_cast<ui::WParam>(newTop));
}

ui::LResult CSelectedFilesCtrl::OnMoveEntry(unsigned key, int index) {
    if ((key != kSelectedVkUp && key != kSelectedVkDown) || index < 0 || index >= GetCount()) return 0;
    // Only a move that changes the order marks the dialog modified.
    const std::vector<CStr> before = m_files;
    if (key == kSelectedVkUp) MoveFile(index, index - 1);
    else if (index + 1 < GetCount()) MoveFile(index, index + 1);
    if (m_owner && m_files != before) m_owner->SetModified(true);
    return 1;
}
