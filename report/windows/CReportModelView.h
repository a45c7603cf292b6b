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
class CReportModel;
class CReportModelFrame;
class CReportModelSplitterWnd;
class CReportModelViewToolBar;
class CReportPageData;
class CReportPageWin;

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
    bool ExportToFile(const CFileSpec& file);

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

    std::shared_ptr<CReportModel> m_model;
    CFileSpec m_sourceFile;
    std::unique_ptr<CReportModelViewToolBar> m_toolBar;
    CReportModelFrame* m_frame;
    bool m_directPrint = false;
    bool m_printing = false;
    [[maybe_unused]] bool m_exporting = false;
    int m_firstSheetOfPage = 0;
    int m_sheetCounter = 0;
    int m_totalSheets = 0;
    // The pages themselves, not their titles: two pages of one title are two pages.
    std::vector<CReportPageData*> m_pagesToPrint;
    std::deque<std::shared_ptr<CReportPageWin>> m_printQueue;
    std::shared_ptr<CReportPageWin> m_currentPrintPage;
    std::unique_ptr<CReportModelSplitterWnd> m_splitter;
};

// Export to PDF, text and ECD files is built on the view later; until then whoever writes those
// files is installed here (tests count the calls). Without one, nothing is written, an error is
// logged and the answer is false.
using ReportExportHandler = std::function<bool(CReportModelView& view, const CFileSpec& file)>;
class ScopedReportOutputHandlers {
public:
    explicit ScopedReportOutputHandlers(ReportExportHandler exportToFile);
    ~ScopedReportOutputHandlers();
    ScopedReportOutputHandlers(const ScopedReportOutputHandlers&) = delete;
    ScopedReportOutputHandlers& operator=(const ScopedReportOutputHandlers&) = delete;

private:
    ReportExportHandler m_export;
};

// The report-style dialog over a view (the toolbar's style button). Whoever runs it is installed
// at start-up; without one the button does nothing.
using ReportStyleDialogRunner = std::function<void(CReportModelView& view)>;
// Answers the runner it replaces.
ReportStyleDialogRunner SetReportStyleDialogRunner(ReportStyleDialogRunner runner);
void ShowReportStyleDialog(CReportModelView& view);
