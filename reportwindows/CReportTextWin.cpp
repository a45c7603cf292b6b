/*
 * Shows one text item on the screen, on paper and in the text export, taking the text from the
 * item each time. Painting and printing share one drawing routine, and the height measurement uses
 * the same font and format, so lines break by the same rules. The client size kept from WM_SIZE
 * sets the area painted. Font and background mode are changed on the caller's context and must be
 * put back after drawing.
 */
#include "reportwindows/CReportTextWin.h"

#include "platform/sys/CodePage.h"
#include "platform/ui/DC.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"
#include "report/model/CReportTextData.h"
#include "report/model/ReportStyleFont.h"
#include "reportwindows/ItemWindowDrawing.h"

#include <ostream>

CReportTextWin::~CReportTextWin() = default;

CReportTextData* CReportTextWin::GetTextItem() const { return dynamic_cast<CReportTextData*>(GetItem()); }

unsigned CReportTextWin::TextFormat(int alignment) {
    // The three known alignments share 0x2810 and differ in the lowest bits. Any other value gives
    // 0, without those shared bits.
    switch (alignment) {
    case 0: return 0x2810;
    case 1: return 0x2811;
    case 2: return 0x2812;
    default: return 0;
    }
}

void CReportTextWin::OnItemUpdate(int code) {
    DispatchItemUpdate(code);
    Invalidate(true);
}

bool CReportTextWin::CreateItemWindow(CReportDataItemBase* item, ui::Window* parent) {
    return CreateItemWindowWithStyle(item, parent, ui::WS_CLIPCHILDREN | ui::WS_BORDER | ui::WS_TABSTOP);
}

void CReportTextWin::DrawItemText(ui::DC& dc, const ui::Rect& rect) const {
    const CReportTextData* text = GetTextItem();
    if (!text) return;
    SStyleFontSelection font;
    SelectReportStyleFont(font, text->GetStyleSlot(), dc);
    // With a transparent background the characters do not paint boxes over what is already there.
    // The old mode and font are restored below because the context belongs to the caller.
    const int mode = dc.SetBkMode(ui::TRANSPARENT);
    ui::Rect r = rect;
    dc.DrawText(text->GetDisplayText().Str(), r, TextFormat(text->GetAlignment()));
    dc.SetBkMode(mode);
    RestoreReportStyleFont(font);
}

void CReportTextWin::OnPaint(ui::DC& dc) {
    PaintItemBuffered(dc, m_client.width, m_client.height,
                      [this](ui::DC& target) { DrawItemText(target, {0, 0, m_client.width, m_client.height}); });
}

void CReportTextWin::FitToContent() {
    const CReportTextData* text = GetTextItem();
    if (!text) return;
    CItemScreenDC screen(*this);
    ui::DC& dc = screen.Get();
    dc.SetBkMode(ui::TRANSPARENT);
    SStyleFontSelection font;
    SelectReportStyleFont(font, text->GetStyleSlot(), dc);
    const ui::Rect item = GetItemRect();
    // The item's rectangle is in hundredths of an inch with its right edge included, hence the 1
    // added. At 96 pixels per inch, edges 0 and 499 give 96 * 500 / 100 = 480 pixels.
    const int width = static_cast<int>(dc.GetDeviceCaps(ui::LOGPIXELSX) * (item.right - item.left + 1.0) / 100.0);
    ui::Rect measure{0, 0, width, 0};
    // DT_CALCRECT only measures: nothing is drawn, and the height of the wrapped text is returned.
    const int h = dc.DrawText(text->GetDisplayText().Str(), measure, TextFormat(text->GetAlignment()) | ui::DT_CALCRECT);
    RestoreReportStyleFont(font);
    // Adds the frame at top and bottom and 4 pixels more: a text of 32 with a frame of 4 makes 44.
    SetItemHeightPixels(h + 2 * ui::GetSystemMetrics(ui::SM_CYFRAME) + 4, false);
}

ui::Rect CReportTextWin::PrintPage(ui::DC& dc, int page, const ui::Rect&) {
    // The slice given to this item decides where it prints, not the area passed in; a page without
    // a slice stays untouched.
    if (HasSliceOnPage(page)) DrawItemText(dc, GetSliceRect(page));
    return {};
}

void CReportTextWin::WriteText(std::wostream& out) {
    out << L"\r\n";
    if (const CReportTextData* text = GetTextItem()) {
        out << sys::Utf16ToWide(text->GetDisplayText().Str());
    }
    out << L"\r\n";
}

ui::LResult CReportTextWin::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    switch (msg) {
    case ui::WM_ERASEBKGND:
        if (auto* dc = reinterpret_cast<ui::DC*>(wParam)) dc->FillSolidRect(GetClientRect(), ui::GetSysColor(ui::COLOR_WINDOW));
        return CReportItemWnd::WindowProc(msg, wParam, lParam);
    case ui::WM_SIZE: {
        const ui::LResult r = CReportItemWnd::WindowProc(msg, wParam, lParam);
        // The base class handles the message first, and its result is returned whether or not the
        // new size leads to a repaint.
        if (m_client.Take(lParam)) {
            Invalidate(true);
        }
        return r;
    }
    default: return CReportItemWnd::WindowProc(msg, wParam, lParam);
    }
}
