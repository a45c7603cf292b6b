// The report view's PDF export: every page to print laid out in a temporary page window on the
// PDF library's A4 canvas, then each sheet printed onto a canvas of its own, a PDF page each.
#include "reportwindows/CReportModelView.h"

#include "foundation/LogDispatch.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportPdfExport.h"
#include "reportwindows/CReportPageWin.h"
#include "resources/ids/ReportWindows.h"

namespace {

// A4 in hundredths of an inch; a header taller than this leaves the page no room.
constexpr int kPdfPaperWidth = 826;
constexpr int kPdfPaperHeight = 1169;
constexpr int kPdfTallHeader = 677;
// Device units kept free at the bottom of every PDF page, and at the top without a header.
constexpr int kPdfFreeBand = 25;

} // namespace

bool CReportModelView::ExportReportModelToPdf(const CStr& path) {
    // The pages themselves: two pages of one title are two pages.
    m_pagesToPrint.clear();
    if (m_model) {
        for (auto it = m_model->PagesBegin(); it != m_model->PagesEnd(); ++it)
            if (*it) m_pagesToPrint.push_back(it->get());
    }
    if (m_pagesToPrint.empty()) return false;

    CReportPdfExport pdf;
    // The print queue and its windows go on every path.
    struct SPdfQueueScope {
        CReportModelView& view;
        ~SPdfQueueScope() {
            while (!view.m_printQueue.empty()) {
                view.m_printQueue.front()->DestroyWindow();
                view.m_printQueue.pop_front();
            }
            view.m_currentPrintPage.reset();
        }
    } queueScope{*this};

    ui::DC* canvas = pdf.GetCanvasDC();
    if (!canvas) {
        // An unusable library says why when saving; a refused canvas has its own error.
        if (pdf.IsUsable()) pdf.ReportLastError();
        else pdf.SaveToFile(path);
        return false;
    }
    const int total = PaginateForPdf(*canvas);
    if (total == 0) return false;

    m_sheetCounter = 0;
    m_totalSheets = total;
    int first = 0;
    m_currentPrintPage = m_printQueue.front();
    for (int i = 0; i < total && canvas; ++i) {
        while (i - first >= m_currentPrintPage->GetSheetCount() && m_printQueue.size() > 1) {
            if (!m_pagesToPrint.empty()) m_pagesToPrint.erase(m_pagesToPrint.begin());
            m_printQueue.pop_front();
            m_currentPrintPage = m_printQueue.front();
            first = i;
        }
        canvas->SetBkMode(ui::TRANSPARENT);
        m_currentPrintPage->PrintSheet(*canvas, i - first, m_sheetCounter, total);
        // A refused page is logged by the object; the next one goes on.
        if (i == 0) pdf.AddFirstPage();
        else pdf.AddNextPage();
        if (i + 1 < total) canvas = pdf.GetCanvasDC();
        ++m_sheetCounter;
    }
    return pdf.SaveToFile(path);
}

int CReportModelView::PaginateForPdf(ui::DC& canvas) {
    const int width = (canvas.GetDeviceCaps(ui::LOGPIXELSX) * kPdfPaperWidth + 50) / 100;
    const int height = (canvas.GetDeviceCaps(ui::LOGPIXELSY) * kPdfPaperHeight + 50) / 100 - kPdfFreeBand;
    bool warn = true;
    int total = 0;
    m_printQueue.clear();
    for (CReportPageData* page : m_pagesToPrint) {
        auto window = std::make_shared<CReportPageWin>(2);
        window->Attach(page);
        if (!window->CreatePageWindow(CStr(u"Temp Printing Report"), {0, 0, 0, 0}, this)) continue;
        // Never seen: hidden, so the toolkit spends nothing on showing its items.
        window->ShowWindow(ui::SW_HIDE);
        window->Update(0);
        const CReportHeaderData* header = page->GetHeader();
        if (warn && header && header->GetRect().bottom - header->GetRect().top + 1 > kPdfTallHeader) {
            warn = false;
            SLogAnswer answer = kAnswerFirst;
            CStr text;
            text.LoadString(res::IDS_REPORT_PDF_TALL_HEADER);
            AskOkCancel(answer, text);
            if (AnswerIsCancel(answer)) {
                window->DestroyWindow();
                return 0;
            }
        }
        const ui::Rect area{0, header ? 0 : kPdfFreeBand, width, height};
        window->PreparePrint(canvas, area);
        total += window->Paginate(canvas);
        m_printQueue.push_back(std::move(window));
    }
    return total;
}
