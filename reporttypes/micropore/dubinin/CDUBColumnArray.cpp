/*
 * Sets the default columns of the Dubinin tables and lists their choice texts. Texts are found by
 * adding the enum value to the first resource id, so both must keep the same order.
 */
#include "reporttypes/micropore/dubinin/CDUBColumnArray.h"

#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/DubininReport.h"

#include <boost/format.hpp>

void CDUBColumnArray::Reset() { columns = {2, 1, 3, 4, 5, 6}; }

void CDUBColumnArray::GetChoiceNames(std::vector<CStr>& names) const {
    for (unsigned value = DUB_COL_NONE; value <= DUB_COL_PORE_WIDTH; ++value) {
        if (value != DUB_COL_TRANSFORMED) {
            names.emplace_back(res::IDS_DUB_CHOICE_FIRST + value);
            continue;
        }
        boost::wformat format = FormatFromResource(res::IDS_DUB_CHOICE_FIRST + value);
        // With exceptions off, a text lacking the placeholder does not throw.
        format.exceptions(boost::io::no_error_bits);
        format % UT_InvRelativePressure().GetLabel();
        names.emplace_back(format);
    }
}
