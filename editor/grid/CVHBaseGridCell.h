#pragma once
// The base of the program's own grid cell kinds (numeric cells and the like).

#include "platform/ui/Grid.h"

#include <cstdint>

struct SNumericFormat;

class CVHBaseGridCell : public ui::GridCell {
public:
    CVHBaseGridCell() = default;

    // Red for a cell in error, else white when editable and the button face when read-only;
    // nothing while the cell keeps its own colours.
    void UpdateBackground();

    virtual bool IsMarked() const { return (state & ui::kCellMarked) != 0; }
    virtual void SetMarked(bool on);
    // Shows the value again in the current format (numeric cells, e.g. after a unit change).
    virtual void Reformat() {}
    // Takes the format of the cell's column (numeric cells keep it).
    virtual void ApplyFormat(const SNumericFormat*) {}

    std::int32_t m_nValue = 0;
    bool m_bKeepsOwnColours = false;
    std::int32_t m_nCharFilterStyle = 8;  // the style word of the character check of numeric cells
    std::int32_t m_nNewCellFlag = 1;      // the grid field's new-cell flag, copied by table editors
};

// The colours the program's tables give cells.
constexpr long kGridErrorColour = 0x0000FF;  // RGB(255, 0, 0)
constexpr long kGridWhite = 0xFFFFFF;
long GridReadOnlyColour();
