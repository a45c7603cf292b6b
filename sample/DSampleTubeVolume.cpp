#include "sample/DSampleTubeVolume.h"

#include "foundation/UnitCatalogue.h"

// Laid out like the free-space volumes beside it in the tube record: a 9-character cell and
// running text without a width, both with 4 decimals.
const TNumericDesc<double>& DSampleTubeVolume::Descriptor() {
    static const TNumericDesc<double> desc = [] {
        SNumberStyle entry;
        entry.width = 9;
        entry.decimals = 4;
        SNumberStyle text;
        text.decimals = 4;
        return TNumericDesc<double>{SNumericFormat(UT_freeSpaceVolume(), entry, text), 0.0, 9999.0, 1.0};
    }();
    return desc;
}
