/*
 * Ties four item data types, each by its typeid, to a function that makes the matching window.
 */
#include "reportwindows/ReportItemViews.h"

#include "report/model/CReportHeaderData.h"
#include "report/model/CReportImageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/CReportHeaderWin.h"
#include "reportwindows/CReportImageWin.h"
#include "reportwindows/CReportTableWin.h"
#include "reportwindows/CReportTextWin.h"

namespace {

// The item pointer is ignored: the window is default-constructed, and attaching it to its item is
// left to the caller.
template <class TWindow>
std::shared_ptr<CReportDataItemViewBase> MakeReportItemWindow(CReportDataItemBase*) {
    return std::make_shared<TWindow>();
}

} // namespace

// Graph items are not among these; RegisterGraphItemView is a separate call.
void RegisterReportItemViews() {
    SetReportItemViewMaker(typeid(CReportTextData), MakeReportItemWindow<CReportTextWin>);
    SetReportItemViewMaker(typeid(CReportImageData), MakeReportItemWindow<CReportImageWin>);
    SetReportItemViewMaker(typeid(CReportTableData), MakeReportItemWindow<CReportTableWin>);
    SetReportItemViewMaker(typeid(CReportHeaderData), MakeReportItemWindow<CReportHeaderWin>);
}
