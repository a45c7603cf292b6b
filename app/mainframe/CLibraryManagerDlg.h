#pragma once
// Command 1101: the shell libraries in use, one per document kind that has one; Manage refreshes
// the chosen library's folders and opens the desktop's management dialog for it.

#include "editor/fields/CVHFormDialog.h"

#include <cstdint>

template <class T>
class CVHComboBoxTypedField;
struct zEvent;

class CLibraryManagerDlg : public CVHFormDialog {
public:
    static constexpr int kTemplateId = 1240;
    enum : int { IDC_LIBRARIES = 2195, IDC_MANAGE = 2194 };

    explicit CLibraryManagerDlg(ui::Window* owner);
    int GetItemCount() const { return m_count; }

private:
    int OnManage(zEvent* event);

    CVHComboBoxTypedField<int>* m_pLibraries = nullptr;
    int m_chosen = 0;
    int m_count = 0;
};
