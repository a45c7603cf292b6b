// The dialogs a graph window opens over itself.
#include "report/windows/graph/CReportGraphWin.h"

#include "platform/ui/Menu.h"
#include "report/windows/graph/CGraphCurveView.h"

bool CReportGraphWin::RunAxisDialog() { return false; }

bool CReportGraphWin::RunCurveStyleDialog(CGraphCurveView&) { return false; }
