#pragma once
// The window of a page's header item. It draws nothing of its own: each part of the header
// (logo, title, the small tables, the free text) gets an ordinary item window, made in the page
// window beside it, and the header stacks them inside its rectangle, hides the ones switched off
// or empty and sizes itself to the stack. Printing, pagination and the text go through it, and
// while a sheet prints it writes the sheet number into the page-number cell.

#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/IReportPageNumberCell.h"

#include <memory>
#include <vector>

class CReportHeaderData;

class CReportHeaderWin : public CReportItemWnd, public IReportPageNumberCell {
public:
    // Where a hidden part is put: out of sight to the right.
    static constexpr int kHiddenLeft = 32767;
    // Between stacked parts, 1/100 inch.
    static constexpr int kPartGap = 6;

    CReportHeaderWin() = default;
    ~CReportHeaderWin() override;

    void OnItemUpdate(int code) override;
    void OnItemRectChanged() override;
    void OnItemMoved() override;
    void OnItemResized() override;
    bool CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) override;
    void FitToContent() override;
    void SetPrintScroll(int x, int y) override;
    unsigned PaginateForPrint(ui::DC& dc, const ui::Rect& page, const ui::Rect& band) override;
    ui::Rect PrintPage(ui::DC& dc, int page, const ui::Rect& area) override;
    void WriteText(std::wostream& out) override;
    void OnReportStyleChanged() override;

    // Stacks the parts; answers the header's height in 1/100 inch (0 without item).
    int LayoutHeaderChildren();
    CReportDataItemViewBase* FindChildView(const CReportDataItemBase* part) const;
    const std::vector<std::shared_ptr<CReportDataItemViewBase>>& GetChildren() const { return m_children; }
    CReportHeaderData* GetHeader() const;

    CStr GetPageNumberCellText() const override;
    void SetPageNumberText(int sheet, int total) override;
    void RestorePageNumberCellText(const CStr& text) override;

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

protected:
    void OnPaint(ui::DC& dc) override;

private:
    // Whether the part is shown: title and logo by their flags, the free text when not empty.
    bool IsPartShown(const CReportDataItemBase* part) const;
    class CReportTableWin* PageNumberTable() const;

    std::vector<std::shared_ptr<CReportDataItemViewBase>> m_children;
    ui::Window* m_parentWindow = nullptr;
    bool m_stacking = false;
};
