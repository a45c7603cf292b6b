#pragma once
// Fonts by handle: a face at a size in tenths of a point and a weight, made for a device of a
// given resolution, with its text metrics. Windows take one with WM_SETFONT (wParam the font,
// lParam nonzero to redraw) and answer it to WM_GETFONT (0: the layer's dialog font).

#include "platform/ui/Types.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ui {

class Window;

using HFONT = std::uint32_t;

// The weights of the system the program was written for (400 normal, 700 bold, 900 black).
constexpr int FW_NORMAL = 400, FW_BOLD = 700, FW_BLACK = 900;

// A font's metrics, by handle here or as selected into a device context (DC.h).
struct TextMetrics {
    int height = 0;  // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;
    int externalLeading = 0;
    int aveCharWidth = 0;
    int maxCharWidth = 0;
    int weight = 0;
};

struct FontDescription {
    std::u16string face;       // as asked
    std::u16string shownFace;  // the face drawn: a face the system lacks is the pinned dialog face
    int tenthsOfPoint = 0;
    int weight = FW_NORMAL;
    int dpi = 96;
    int pixelHeight = 0;       // tenths × dpi / 720, rounded
};

// A font for a device of `dpi` dots per inch. 0 for a size below 1 or a dpi below 1.
HFONT CreatePointFont(std::u16string_view face, int tenthsOfPoint, int weight, int dpi);
// The installed fixed-pitch family, for texts whose columns must line up (program code).
std::u16string FixedPitchFace();
// False for a font that is not (or no longer) there.
bool DeleteFont(HFONT font);
bool IsFont(HFONT font);
// Nothing (all zero) for an unknown font.
FontDescription GetFontDescription(HFONT font);
TextMetrics GetTextMetrics(HFONT font);
Size GetTextExtent(HFONT font, std::u16string_view text);

// The vertical logical resolution of the screen the window is on; the primary screen's for 0.
int GetWindowDpi(HWND hwnd);
// The extent of `text` in the control's own font (the one WM_SETFONT gave it, else the dialog
// font), outside painting.
Size GetControlTextExtent(const Window& control, std::u16string_view text);
// The same with tabs expanded to the list boxes' default stops (every 8 average character widths).
Size GetControlTabbedTextExtent(const Window& control, std::u16string_view text);
// The widest of `texts` by the same rule, with one set of metrics for all; a stretch between tabs
// that came before is not measured again (lists fill with rows that share their columns' texts).
int GetControlTabbedTextWidth(const Window& control, const std::vector<std::u16string_view>& texts);

} // namespace ui
