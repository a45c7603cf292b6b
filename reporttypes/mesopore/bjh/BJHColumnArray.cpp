/*
 * Supplies the default six-column layout and the names of the column codes; the choice list runs
 * each code through the same formatter that serves other text blocks.
 */
#include "reporttypes/mesopore/bjh/BJHColumnArray.h"

#include "foundation/CUnitSelection.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/MesoporeReport.h"

#include <boost/format.hpp>

void BJHColumnArray::Reset() {
    columns = {eBJHColSizeRange, eBJHColAverageSize, eBJHColIncVolume, eBJHColCumVolume, eBJHColIncArea, eBJHColCumArea};
}

void BJHColumnArray::GetChoiceNames(std::vector<CStr>& names) const {
    for (unsigned code = 0; code <= eBJHColSizeRange; ++code) names.push_back(FormatBJHColumnText(res::IDS_BJH_CHOICE_FIRST, code));
}

CStr FormatBJHColumnText(unsigned firstId, unsigned code) {
    if (code > eBJHColSizeRange) return CStr();
    // The text block must hold twelve consecutive ids in the order of BJHColumnEnum: code 5 reads
    // firstId + 5.
    const unsigned id = firstId + code;
    CStr text;
    switch (code) {
    case eBJHColAverageSize:
    case eBJHColSizeRange: text.AssignFormat(FormatFromResource(id) % GetUnitSelectionBJHPoreDim()->GetChoiceLabel()); break;
    case eBJHColDVdD:
    case eBJHColDVdLogD:
    case eBJHColDAdD:
    case eBJHColDAdLogD: text.AssignFormat(FormatFromResource(id) % UT_BJHPoreDim().GetLabel()); break;
    // These names carry no pore-dimension wording, so the plain text is enough.
    default: text = CStr(id); break;
    }
    return text;
}
