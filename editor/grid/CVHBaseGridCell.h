#pragma once
// The base of the program's own grid cell kinds (numeric cells and the like).

#include "foundation/CStr.h"
#include "platform/ui/Grid.h"

#include <cstdint>

class CVHBaseColumnInfo;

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
    // Takes the format of the cell's column (numeric cells keep it; null: the column has none).
    virtual void ApplyFormat(const CVHBaseColumnInfo*) {}
    // Checks (and for numeric cells stores) a text typed into the cell; true when accepted.
    virtual bool ValidateText(const CStr& text) { return CheckText(text.Str()); }
    // The outcome of the table's check of the stored text, for cells that keep an error code.
    virtual void SetOwnerVerdict(bool, bool) {}
    // 0 when the cell is valid; numeric cells tell why not.
    virtual int GetErrorCode() const { return error; }

    std::int32_t m_nValue = 0;
    bool m_bKeepsOwnColours = false;
    std::int32_t m_nCharFilterStyle = 8;  // the style word of the character check of numeric cells
    std::int32_t m_nNewCellFlag = 1;      // the grid field's new-cell flag, copied by table editors
};

// The colours the program's tables give cells.
constexpr long kGridErrorColour = 0x0000FF;  // RGB(255, 0, 0)
constexpr long kGridWhite = 0xFFFFFF;
long GridReadOnlyColour();
