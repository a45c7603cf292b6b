#pragma once
// The six columns of the Dubinin tables and, while a table is made, their generated values.

#include "reporttypes/mesopore/CColumnArray.h"
#include "reporttypes/micropore/dubinin/DubininEnums.h"

#include <vector>

class CDUBColumnArray : public CColumnArray<EDUBColumnEnum, 6> {
public:
    CDUBColumnArray() { CDUBColumnArray::Reset(); }

    // Absolute and relative pressure, quantity, its logarithm, the transformed pressure and
    // the distribution.
    void Reset() override;
    // The eight choice texts in value order.
    void GetChoiceNames(std::vector<CStr>& names) const override;
    void GetColumnChoices(std::vector<CStr>& names) const { GetChoiceNames(names); }
};
