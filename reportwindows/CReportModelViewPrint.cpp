// Printing a report: the print dialog, one temporary page window per page laid out for the
// printer's DC, and one job whose sheets repeat each page's header numbered across the job.
#include "reportwindows/CReportModelView.h"

#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/DC.h"
#include "platform/ui/Printer.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reportwindows/CRSPrintDlg.h"
#include "reportwindows/CReportPageWin.h"
#include "resources/ids/ReportPrinting.h"

#include <boost/format.hpp>

#include <algorithm>

namespace {

void LogPrintFailed(const std::u16string& printer) {
    LogError(CStr(FormatFromResource(res::IDS_REPORT_PRINT_FAILED) % CStr(printer)));
}

} // namespace

// Prints without asking. Clearing m_pagesToPrint makes OnBeginPrinting take every page of the
// report, and m_directPrint makes OnPreparePrinting skip the dialog.
bool CReportModelView::PrintOnce() {
    m_directPrint = true;
    m_sheetCounter = 0;
    m_pagesToPrint.clear();
    return RunPrintJob();
}

bool CReportModelView::OnPrintCommand() {
    // Turns away a second command while a job runs. The flag is cleared by OnEndPrinting, or by
    // OnPreparePrinting when the user cancels.
    if (m_printing) return false;
    m_printing = true;
    m_sheetCounter = 0;
    return RunPrintJob();
}

bool CReportModelView::RunPrintJob() {
    CPrintInfo info;
    // Once this has succeeded, each way out must pass OnEndPrinting, which destroys the queued
    // windows and clears m_printing.
    if (!OnPreparePrinting(info)) return false;
    // Copies of a destination are jobs of their own: the driver makes one of each.
    const bool fromDialog = !info.direct && info.dialog;
    ui::PrintJob job(fromDialog ? info.dialog->GetPrinterName() : std::u16string(), fromDialog ? info.dialog->GetCopies() : 1);
    if (!job.IsValid()) {
        LogPrintFailed(job.GetPrinterName());
        OnEndPrinting(job.GetDC(), info);
        return false;
    }
    OnBeginPrinting(job.GetDC(), info);
    bool printed = false;
    // A job without sheets starts nothing on the printer.
    const std::u16string document = m_model ? m_model->GetTitle().Str() : std::u16string();
    // OnBeginPrinting has by now replaced the provisional maxPage with the number of sheets laid
    // out.
    if (info.maxPage > 0 && job.Begin(GetHandle(), document)) {
        for (int sheet = 1; sheet <= info.maxPage; ++sheet) {
            // Called only between sheets: a job of three sheets calls it twice.
            if (sheet > 1) job.NewSheet();
            info.currentPage = sheet;
            OnPrint(job.GetDC(), info);
        }
        printed = job.End();
        if (!printed) LogPrintFailed(job.GetPrinterName());
    } else if (info.maxPage > 0 && (!job.IsPdf() || !job.GetOutputFile().empty())) {
        LogPrintFailed(job.GetPrinterName());  // not a PDF file the user declined to name
    }
    OnEndPrinting(job.GetDC(), info);
    return printed;
}

bool CReportModelView::OnPreparePrinting(CPrintInfo& info) {
    info.direct = m_directPrint;
    info.dialog = std::make_unique<CRSPrintDlg>(this);
    info.minPage = 1;
    info.maxPage = 65535;
    if (info.direct) return true;
    const bool chosen = info.dialog->DoModal() == ui::IDOK;
    if (!chosen) m_printing = false;
    return chosen;
}

void CReportModelView::OnBeginPrinting(ui::DC& dc, CPrintInfo& info) {
    if (!info.direct && info.dialog) m_pagesToPrint = info.dialog->GetSelectedPagePointers();
    std::vector<CReportPageData*> all;
    if (m_model) {
        for (auto it = m_model->PagesBegin(); it != m_model->PagesEnd(); ++it) all.push_back(it->get());
    }
    // An empty selection stands for the whole report.
    if (m_pagesToPrint.empty()) m_pagesToPrint = all;
    int total = 0;
    info.drawRect = {0, 0, dc.GetDeviceCaps(ui::HORZRES), dc.GetDeviceCaps(ui::VERTRES)};
    m_printQueue.clear();
    std::vector<CReportPageData*> queued;
    for (CReportPageData* page : m_pagesToPrint) {
        // A page the report no longer holds is skipped.
        if (std::find(all.begin(), all.end(), page) == all.end()) continue;
        // Shared, because m_currentPrintPage holds the window as well as the queue does.
        auto window = std::make_shared<CReportPageWin>(2);
        window->Attach(page);
        if (!window->CreatePageWindow(CStr(u"Temp Printing Report"), {0, 0, 0, 0}, this)) continue;
        window->Update(0);
        window->PreparePrint(dc, info.drawRect);
        total += window->Paginate(dc);
        m_printQueue.push_back(std::move(window));
        queued.push_back(page);
    }
    // Keeps the list in step with the queue: pages skipped above are in neither, so OnPrint can
    // drop the front of both together.
    m_pagesToPrint = std::move(queued);
    m_totalSheets = total;
    info.maxPage = total;
    m_firstSheetOfPage = info.currentPage;
    m_currentPrintPage = m_printQueue.empty() ? nullptr : m_printQueue.front();
}

void CReportModelView::OnPrint(ui::DC& dc, CPrintInfo& info) {
    dc.SetBkMode(ui::TRANSPARENT);
    if (!m_currentPrintPage) return;
    // Moves on when the sheet lies past the current page. With m_firstSheetOfPage at 1 and a page
    // of two sheets, sheet 3 gives 3 - 1 = 2, so the next window becomes current, its first sheet
    // is 3 and the index below is 0. The last window stays queued, so front always has something
    // to return.
    const int c = info.currentPage;
    // Pages that paginated to no sheet are passed over as well.
    while (c - m_firstSheetOfPage >= m_currentPrintPage->GetSheetCount() && m_printQueue.size() > 1) {
        if (!m_pagesToPrint.empty()) m_pagesToPrint.erase(m_pagesToPrint.begin());
        m_printQueue.pop_front();
        m_currentPrintPage = m_printQueue.front();
        m_firstSheetOfPage = c;
    }
    // The index counts within the page, while m_sheetCounter counts from 0 across the whole job.
    m_currentPrintPage->PrintSheet(dc, c - m_firstSheetOfPage, m_sheetCounter, m_totalSheets);
    ++m_sheetCounter;
}

void CReportModelView::OnEndPrinting(ui::DC&, CPrintInfo&) {
    // The queue may be empty here, as when the job was not valid; the loop then does nothing.
    while (!m_printQueue.empty()) {
        m_printQueue.front()->DestroyWindow();
        m_printQueue.pop_front();
    }
    m_currentPrintPage.reset();
    m_printing = false;
}
