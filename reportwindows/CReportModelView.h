#pragma once
// The window that shows a whole report document: the toolbar with a tab per page at the top and
// below it the splitter of the current page. It also carries the state of a print or export job.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "platform/ui/Window.h"

#include <deque>
#include <functional>
#include <memory>
#include <vector>

struct CPrintInfo;
namespace ui {
class DC;
}
class CReportModel;
class CReportModelFrame;
class CReportModelSplitterWnd;
class CReportModelViewToolBar;
class CReportPageData;
class CReportPageWin;

// The toolbar's export file types.
constexpr int kReportFileTypePdf = 28;
constexpr int kReportFileTypeText = 29;
constexpr int kReportFileTypeXls = 31;

class CReportModelView : public ui::Window {
public:
    CReportModelView(std::shared_ptr<CReportModel> model, const CFileSpec& sourceFile, CReportModelFrame* frame);
    ~CReportModelView() override;

    // A visible child of `parent` at `rect` with child id `id`.
    bool CreateView(ui::Window* parent, const ui::Rect& rect, int id);
    // Shows `page` in a new splitter; a null page leaves the toolbar alone.
    void ShowPage(CReportPageData* page);
    void Layout();

    // The whole report printed once on the default printer, no dialog; written to a file by its
    // extension. Both answer whether anything was produced.
    bool PrintOnce();
    // Asks while the file cannot be written (OK tries again), then writes by the extension:
    // "*.XLS", "*.XML", "*.TXT", "*.ECD", "*.PDF" (any case). False when nothing was written.
    bool ExportToFile(const CFileSpec& file);
    // Lets the user choose a file of type 28 (PDF), 29 (text) or 31 (spreadsheet) near the
    // source file, then ExportToFile.
    bool ExportWithDialog(int fileType);
    // The pages as the item windows write them: UTF-16 text with a byte-order mark; the tables
    // tab-separated, one byte a character. False (logged with the path) when the file could
    // not be written.
    bool ExportReportModelToText(const CStr& path);
    bool ExportReportModelToEcd(const CStr& path);
    // One PDF page a printed sheet, drawn as printing draws them on the PDF library's A4 canvas.
    // False when nothing was written (the PDF export object reports its own failures).
    bool ExportReportModelToPdf(const CStr& path);
    // Each page to print in a temporary page window laid out for `canvas`, queued as for
    // printing; answers the sheets in all, 0 when cancelled (message 3754) or empty.
    int PaginateForPdf(ui::DC& canvas);
    bool IsExporting() const { return m_exporting; }

    // The print button: the print dialog, then the job; ignored while one runs. Answers whether
    // sheets were printed.
    bool OnPrintCommand();
    // The print loop's steps, in order: the dialog (false: no job), the temporary page windows
    // paginated on the printer's DC, one call per sheet (info.currentPage from 1), the end.
    bool OnPreparePrinting(CPrintInfo& info);
    void OnBeginPrinting(ui::DC& dc, CPrintInfo& info);
    void OnPrint(ui::DC& dc, CPrintInfo& info);
    void OnEndPrinting(ui::DC& dc, CPrintInfo& info);
    bool IsPrinting() const { return m_printing; }
    int GetTotalSheets() const { return m_totalSheets; }
    int GetSheetCounter() const { return m_sheetCounter; }
    const std::vector<CReportPageData*>& GetPagesToPrint() const { return m_pagesToPrint; }
    const std::deque<std::shared_ptr<CReportPageWin>>& GetPrintQueue() const { return m_printQueue; }

    const std::shared_ptr<CReportModel>& GetModel() const { return m_model; }
    const CFileSpec& GetSourceFile() const { return m_sourceFile; }
    CReportModelFrame* GetFrame() const { return m_frame; }
    CReportModelViewToolBar& GetToolBar() const { return *m_toolBar; }
    CReportModelSplitterWnd* GetSplitter() const { return m_splitter.get(); }
    bool IsDirectPrint() const { return m_directPrint; }

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

private:
    int OnCreate();
    // Our print loop: prepare, begin, a sheet at a time with a new sheet between sheets, end.
    bool RunPrintJob();
    // Each page in a temporary page window, handed to `write`.
    void WritePagesThrough(const char16_t* windowTitle, const std::function<void(CReportPageWin&)>& write);

    std::shared_ptr<CReportModel> m_model;
    CFileSpec m_sourceFile;
    std::unique_ptr<CReportModelViewToolBar> m_toolBar;
    CReportModelFrame* m_frame;
    bool m_directPrint = false;
    bool m_printing = false;
    bool m_exporting = false;
    int m_firstSheetOfPage = 0;
    int m_sheetCounter = 0;
    int m_totalSheets = 0;
    // The pages themselves, not their titles: two pages of one title are two pages.
    std::vector<CReportPageData*> m_pagesToPrint;
    std::deque<std::shared_ptr<CReportPageWin>> m_printQueue;
    std::shared_ptr<CReportPageWin> m_currentPrintPage;
    std::unique_ptr<CReportModelSplitterWnd> m_splitter;
};

// The report-style dialog over a view (the toolbar's style button). Whoever runs it is installed
// at start-up; without one the button does nothing.
using ReportStyleDialogRunner = std::function<void(CReportModelView& view)>;
// Answers the runner it replaces.
ReportStyleDialogRunner SetReportStyleDialogRunner(ReportStyleDialogRunner runner);
void ShowReportStyleDialog(CReportModelView& view);
