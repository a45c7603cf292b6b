#pragma once
// The six columns of the BJH and Dollimore-Heal tabular report.

#include "reporttypes/mesopore/CColumnArray.h"
#include "reporttypes/mesopore/bjh/BJHEnums.h"

class BJHColumnArray : public CColumnArray<BJHColumnEnum, 6> {
public:
    // Size range, average size, incremental and cumulative volume, incremental and cumulative
    // area.
    void Reset() override;
    // Twelve names, code 0 to 11; size names follow the pore-dimension choice.
    void GetChoiceNames(std::vector<CStr>& names) const override;
};

// The name of column code `code` from the text block starting at `firstId` (codes 1 and 11
// take the pore-dimension choice, 4, 5, 8 and 9 its unit); empty above 11.
CStr FormatBJHColumnText(unsigned firstId, unsigned code);
