#pragma once
// Drawing text in a font of the report style: select the slot's font (with its colour or a given
// one, turned by an angle) into a device context, draw, then restore what was there.

#include "platform/ui/DC.h"

#include <cstdint>

namespace NRSDefaults {
struct SSingleFontData;
}

// One selection, from SelectReportStyleFont… to RestoreReportStyleFont within one drawing.
struct SStyleFontSelection {
    ui::DC* dc = nullptr;
    ui::LogFont replacedFont;
    unsigned long replacedColor = 0;
};

// The logical font of a style font record for a device: the record's size (hundredths of an
// inch) at the device's vertical resolution, as a character height.
void MakeStyleLogFont(const NRSDefaults::SSingleFontData& font, std::int32_t angle, ui::DC& dc, ui::LogFont& out);
// In the slot's own colour, not turned.
void SelectReportStyleFont(SStyleFontSelection& selection, int slot, ui::DC& dc);
void SelectReportStyleFontAt(SStyleFontSelection& selection, int slot, unsigned long color, std::int32_t angle,
                             ui::DC& dc);
void SelectReportStyleFontColor(SStyleFontSelection& selection, int slot, unsigned long color, ui::DC& dc);
// Nothing when nothing was selected.
void RestoreReportStyleFont(SStyleFontSelection& selection);
