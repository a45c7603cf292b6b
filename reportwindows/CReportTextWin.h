#pragma once
// The window of a text item: the item's text (placeholders expanded in the units in force)
// word-wrapped in its report-style font, aligned left, centred or right. The item is sized to
// the wrapped text; the text is printed into its slice and written for the text export. The
// page header shows its title and free text with it too.

#include "foundation/CUnitSelectionChangeNotify.h"
#include "reportwindows/CReportDataItemViewBase.h"
#include "reportwindows/ItemWindowDrawing.h"

namespace ui {
class DC;
}
class CReportTextData;

class CReportTextWin : public CReportItemWnd, public CUnitSelectionChangeNotify {
public:
    CReportTextWin() = default;
    ~CReportTextWin() override;

    void OnItemUpdate(int code) override;
    bool CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) override;
    void FitToContent() override;
    ui::Rect PrintPage(ui::DC& dc, int page, const ui::Rect& area) override;
    void WriteText(std::wostream& out) override;
    void OnUnitSelectionChanged() override { OnItemUpdate(0); }

    // The DrawText format of an alignment: 0 left, 1 centred, 2 right, others left.
    static unsigned TextFormat(int alignment);
    // The text in the item's style font into `rect`.
    void DrawItemText(ui::DC& dc, const ui::Rect& rect) const;
    CReportTextData* GetTextItem() const;

    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

protected:
    void OnPaint(ui::DC& dc) override;

private:
    SItemClientSize m_client;
};
