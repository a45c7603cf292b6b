#pragma once
// The texts of axis tick labels and the drawing of labels with a raised exponent.

#include "platform/ui/Types.h"

class CStr;
namespace ui {
class DC;
}

// The label of a tick `value` at tick step `step`: a plain grouped number, or a base text with a
// raised exponent text ("2.5 x 10" and "9"; "10" and "-6" for whole decades). "????" when the
// step or the value cannot be shown.
void FormatTickLabel(double value, double step, CStr& baseText, CStr& exponentText, bool linear, bool exponentLabels,
                     bool mantissaLabels);
// "1,234,567", "-0.25": grouping by "," and the point "." whatever the locale.
CStr FormatGroupedNumber(double value, int decimals);

// The size of a base text with its exponent raised by half the exponent's height.
ui::Size MeasureExponentLabel(ui::DC& dc, const CStr& baseText, const CStr& exponentText);
// Draws the label placed at (x, y) as an axis at `position` places its labels: 0 centred below,
// 1 centred above, 2 and 4 to the left, 3 and 5 to the right.
void DrawExponentLabel(ui::DC& dc, const CStr& baseText, const CStr& exponentText, int x, int y, int position);
