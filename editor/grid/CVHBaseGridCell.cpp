/*
 * Derives a cell's background from its state, an error taking precedence over read-only, and
 * switches the marked bit.
 */
#include "editor/grid/CVHBaseGridCell.h"

#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"

long GridReadOnlyColour() { return static_cast<long>(ui::GetSysColor(ui::COLOR_BTNFACE)); }

void CVHBaseGridCell::UpdateBackground() {
    if (m_bKeepsOwnColours) return;
    if (error) background = kGridErrorColour;
    else background = (state & ui::kCellReadOnly) ? GridReadOnlyColour() : kGridWhite;
}

void CVHBaseGridCell::SetMarked(bool on) {
    // The bit changes only when IsMarked, which a subclass may override, disagrees with the
    // request.
    if (on && !IsMarked()) state |= ui::kCellMarked;
    else if (!on && IsMarked()) state &= ~ui::kCellMarked;
}
