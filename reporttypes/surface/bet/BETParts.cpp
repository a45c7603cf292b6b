// The parts a BET report shows and their titles.

#include "reporttypes/surface/bet/CBETReportType.h"

std::uint16_t CBETReportType::GetPartCount() const {
    std::uint16_t count = m_failures.failed != 0 ? 1 : 0;
    for (int part : {PART_TABLE, PART_BET_PLOT, PART_ISOTHERM_PLOT})
        if (m_PartSwitches[static_cast<std::size_t>(part)] != 0) ++count;
    return count;
}
