#pragma once
// The print dialog of a report view (template 1022): the printer, the copies the printer makes,
// and the report's pages to print, listed in document order. OK needs at least one page.

#include "foundation/CStr.h"
#include "platform/ui/Dialog.h"

#include <memory>
#include <string>
#include <vector>

class CReportModelView;
class CReportPageData;

class CRSPrintDlg : public ui::Dialog {
public:
    explicit CRSPrintDlg(CReportModelView* view);

    // The pages selected when OK was pressed, in list order: titles, and the pages themselves,
    // which the job prints (two pages of one title are two pages).
    const std::vector<CStr>& GetSelectedPages() const { return m_selectedPages; }
    const std::vector<CReportPageData*>& GetSelectedPagePointers() const { return m_selectedPagePointers; }
    const std::u16string& GetPrinterName() const { return m_printer; }
    int GetCopies() const { return m_copies; }
    CReportModelView* GetView() const { return m_view; }

    void SelectAll();
    void SelectNone();
    // The pages that still have a tab in the view's toolbar.
    void SelectTabbed();
    // The page the view shows.
    void SelectShown();

    static const ui::MessageMap* Map();
    const ui::MessageMap* GetMessageMap() const override { return Map(); }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    void CollectSelected();
    ui::HWND List() const;
    void SelectWhere(const std::vector<CReportPageData*>& pages);
    ui::LResult OnListNotify(ui::WParam wParam, ui::LParam lParam);

    std::vector<CStr> m_selectedPages;
    CReportModelView* m_view;
    std::vector<CReportPageData*> m_selectedPagePointers;
    std::vector<std::u16string> m_printers;
    std::u16string m_printer;
    int m_copies = 1;
};

// What the print loop hands through a job: direct or with the dialog, the sheet range, the sheet
// being printed (from 1) and the printable rectangle of the printer's DC.
struct CPrintInfo {
    bool direct = false;
    std::unique_ptr<CRSPrintDlg> dialog;
    int minPage = 1;
    int maxPage = 65535;
    int currentPage = 1;
    ui::Rect drawRect;
};
