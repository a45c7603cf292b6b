#pragma once
// "More Windows...": every document window of the main frame in a list, most recent first;
// Activate brings the chosen one to the front (and closes the list), Close Window(s) asks the
// chosen ones to close. The framework's help button (16921) is not offered.

#include "editor/fields/CVHFormDialog.h"
#include "platform/ui/Types.h"

#include <vector>

class CVHListBoxField;
namespace ui {
class MdiFrameWindow;
}
struct zEvent;

class CWindowMenuDlg : public CVHFormDialog {
public:
    static constexpr int kTemplateId = 1372;
    enum : int { IDC_WINDOWS = 1501, IDC_ACTIVATE = 1502, IDC_CLOSE_WINDOWS = 1503, IDC_HELP = 16921 };

    explicit CWindowMenuDlg(ui::MdiFrameWindow& frame);

    bool AttachFields() override;
    const std::vector<ui::HWND>& GetListedWindows() const { return m_windows; }

private:
    void FillList();
    int OnActivate(zEvent* event);
    int OnCloseWindows(zEvent* event);

    ui::MdiFrameWindow& m_frame;
    CVHListBoxField* m_pList = nullptr;
    std::vector<ui::HWND> m_windows;
};
