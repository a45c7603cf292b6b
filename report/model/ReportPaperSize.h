#pragma once
// Page sizes of the printer paper-size codes in device pixels, and the integer inverse the
// style dialog uses to turn a chosen font height back into a style size.

#include "platform/ui/DC.h"
#include "platform/ui/Types.h"

// Width and height of the paper in hundredths of an inch; letter (850 x 1100) for a code the
// table does not know.
ui::Size GetPaperSizeHundredths(int paperSize);
// The same in the device's pixels, each rounded to the nearest pixel.
ui::Size GetPaperSizePixels(int paperSize, ui::DC& dc);

// The value v found by stepping from a * b / c: down while v * c / b is above a, then up while
// it is below a. For b and c above zero.
int FindScaledValue(int a, int b, int c);
