#pragma once
// The dialog-size log: controls whose caption does not fit are written to "FieldSizes.txt" in
// the folder of the .INI file when [private] "LogDlgSizeError" is not 0.

#include "foundation/CStr.h"

namespace ui {
class Window;
}

// Read for every control measured, so switching it on takes effect at once.
bool IsFieldSizeLogOn();
// Pixels a control's own drawing takes beside its caption: check box 18, push and radio
// button 8, static text 2, anything else 0.
int ControlTextMargin(const ui::Window& control);
// The width of `text` in the control's own font.
int MeasureControlText(const ui::Window& control, const CStr& text);
// One line "Dialog %d: Control %d: need %d  avail %d "; the file is opened once per run, with a
// separator and a "Start:" line.
void WriteFieldSizeLog(int templateId, int controlId, int need, int available);
// For tests: closes the log so that the next line opens it again (another .INI folder).
void ResetFieldSizeLog();
