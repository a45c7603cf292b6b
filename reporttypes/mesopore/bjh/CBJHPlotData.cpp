/*
 * Keeps a plot's stored options in step between reset, stream and old-record conversion, and turns
 * a plot quantity into its display name. Reading and writing both let the overlay base handle its
 * part first, then take xAxis and plotKind in that order.
 */
#include "reporttypes/mesopore/bjh/CBJHPlotData.h"

#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/MesoporeReport.h"

#include <boost/format.hpp>

void CBJHPlotData::Reset() {
    OverlayPlotData::Reset();
    xAxis = 0;
    plotKind = eBJHPlotCumVolume;
}

bool CBJHPlotData::ReadBody(std::istream& in) {
    if (!OverlayPlotData::ReadBody(in) || !ReadLE(in, xAxis)) return false;
    // The version test short-circuits, so a version 1 stream is never asked for bytes it does not
    // hold.
    if (GetStoredVersion() >= 2 && !ReadLE(in, plotKind)) return false;
    return in.good();
}

bool CBJHPlotData::WriteBody(std::ostream& out) const {
    OverlayPlotData::WriteBody(out);
    WriteLE(out, xAxis);
    WriteLE(out, plotKind);
    return out.good();
}

void CBJHPlotData::ConvertOldPlotOptions(const SOldPlotOptions& old, std::uint8_t recordByte1) {
    CPlotData::ConvertOldPlotOptions(old);
    xAxis = recordByte1 != 0 ? 1 : 0;
}

CStr GetOverlayName(std::uint16_t value) {
    // The texts must have consecutive ids in value order: 3 gives IDS_BJH_OVERLAY_FIRST + 3, a
    // format that takes the pore dimension's label. Above 8 the id goes unused.
    const unsigned id = res::IDS_BJH_OVERLAY_FIRST + value;
    switch (value) {
    case 0:
    case 1:
    case 2:
    case 5:
    case 8: return CStr(id);
    case 3:
    case 4:
    case 6:
    case 7: {
        CStr name;
        name.AssignFormat(FormatFromResource(id) % UT_BJHPoreDim().GetLabel());
        return name;
    }
    default: return CStr(u"INTERNAL: Error in GetOverlayName()");
    }
}
