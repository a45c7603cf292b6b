#pragma once
// The quantities a DFT pore table can show as columns, and the six-column choice of one table.

#include "foundation/CStr.h"
#include "reporttypes/mesopore/CColumnArray.h"

#include <cstdint>
#include <vector>

namespace NPoreCols {

enum EPoreCols : std::uint16_t {
    ePCNone = 0,
    ePCPoreWidth = 1,
    ePCIncrementalVolume = 2,
    ePCCumulativeVolume = 3,
    ePCVolumePerWidth = 4,
    ePCVolumePerLogWidth = 5,
    ePCIncrementalArea = 6,
    ePCCumulativeArea = 7,
    ePCAreaPerWidth = 8,
    ePCAreaPerLogWidth = 9,
};
constexpr int kPoreColCount = 10;

} // namespace NPoreCols

// The member-table name of a column value; the no-value text outside 0 to 9.
CStr GetPoreColName(int value);
// The column dialog's entry of a value; empty outside 0 to 9.
CStr GetPoreColChoiceText(int value);

class CPoreColumns : public CColumnArray<NPoreCols::EPoreCols, 6> {
public:
    CPoreColumns() { Reset(); }
    // Width, cumulative and incremental volume, cumulative and incremental area, empty.
    void Reset() override;
    // The same ten entries for every slot, in value order.
    void GetChoiceNames(std::vector<CStr>& names) const override;
};

// The column set's member table (the six values, labelled "1" to "6").
void RegisterPoreColumnsDescriptors();
