/*
 * Turns a style font record into a device font and lends it to a device context for one drawing.
 * The selecting functions end in SelectReportStyleFontAt, which notes the former font and colour;
 * a selection must be restored before it is reused, or those are lost.
 */
#include "report/model/ReportStyleFont.h"

#include "report/model/ReportStyle.h"
#include "report/model/SSingleFontData.h"

void MakeStyleLogFont(const NRSDefaults::SSingleFontData& font, std::int32_t angle, ui::DC& dc, ui::LogFont& out) {
    out = ui::LogFont{};
    // Negative means character height, not cell height. Size 14 at 96 per inch gives 1344 / 100 =
    // 13, so -13.
    out.height = -(dc.GetDeviceCaps(ui::LOGPIXELSY) * font.size / 100);
    out.escapement = angle;
    out.weight = font.bold != 0 ? 700 : 0;
    out.italic = font.italic != 0;
    out.underline = font.underline != 0;
    out.faceName = font.face.Str().substr(0, 32);
}

void SelectReportStyleFontAt(SStyleFontSelection& selection, int slot, unsigned long color, std::int32_t angle,
                             ui::DC& dc) {
    ui::LogFont font;
    MakeStyleLogFont(GetReportStyleFont(slot), angle, dc, font);
    selection.replacedFont = dc.SelectFont(font);
    selection.replacedColor = dc.GetTextColor();
    dc.SetTextColor(color);
    selection.dc = &dc;
}

void SelectReportStyleFont(SStyleFontSelection& selection, int slot, ui::DC& dc) {
    const NRSDefaults::SSingleFontData& font = GetReportStyleFont(slot);
    SelectReportStyleFontAt(selection, slot, ui::Rgb(font.red, font.green, font.blue), 0, dc);
}

void SelectReportStyleFontColor(SStyleFontSelection& selection, int slot, unsigned long color, ui::DC& dc) {
    SelectReportStyleFontAt(selection, slot, color, 0, dc);
}

void RestoreReportStyleFont(SStyleFontSelection& selection) {
    if (selection.dc == nullptr) return;
    selection.dc->SetTextColor(selection.replacedColor);
    selection.dc->SelectFont(selection.replacedFont);
    // A null dc marks the selection as done, so a second restore does nothing.
    selection.dc = nullptr;
}
