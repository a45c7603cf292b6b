// The dialogs a graph window opens over itself, held by its modal dialog manager while open.
#include "reportwindows/graph/CReportGraphWin.h"

#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "reportwindows/graph/CGraphAxisView.h"
#include "reportwindows/graph/CGraphCurveView.h"
#include "reportwindows/graph/CRSGraphAxisDlg.h"

namespace {

// Runs the axis and curve style dialogs modally and answers whether the user accepted; bringing
// the views up to date afterwards is left to the caller.
ui::Window* GraphDialogParent() { return ui::FromHandle(ui::Application::Instance().GetMainWindow()); }

} // namespace

bool CReportGraphWin::RunAxisDialog() {
    CRSGraphAxisDlg dialog(GraphDialogParent(), FindAxisView(0), FindAxisView(2), FindAxisView(3));
    const std::weak_ptr<void> alive = GetLiveness();
    SetOpenDialog(&dialog);
    const int result = dialog.DoModal();
    // The window can be destroyed while the dialog runs, so no member is touched before this test.
    if (alive.expired()) return false;
    SetOpenDialog(nullptr);
    return result == ui::IDOK;
}

bool CReportGraphWin::RunCurveStyleDialog(CGraphCurveView& view) { return view.EditStyle(*this) == ui::IDOK; }
