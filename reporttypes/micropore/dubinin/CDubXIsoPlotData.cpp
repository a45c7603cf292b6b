/*
 * Reads two extra doubles after a version 1 plot body, keeping the stream aligned for what
 * follows; other versions leave both values untouched.
 */
#include "reporttypes/micropore/dubinin/CDubXIsoPlotData.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

bool CDubXIsoPlotData::ReadBody(std::istream& in) {
    if (!CPlotData::ReadBody(in)) return false;
    if (GetStoredVersion() == 1 && (!ReadLE(in, OldRangeLow) || !ReadLE(in, OldRangeHigh))) return false;
    return in.good();
}

bool CDubXIsoPlotData::WriteBody(std::ostream& out) const { return CPlotData::WriteBody(out); }
