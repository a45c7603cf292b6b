/*
 * Supplies the default columns and plot options, stores a plot's options in a stream, and builds
 * the number formats of the interaction parameter and the material values. A plot record handles
 * its base part first and its quantity last, and reading must follow the order of writing. The
 * four descriptors share one helper and differ in their limits.
 */
#include "reporttypes/micropore/hk/HKRecords.h"

#include "foundation/CUnits.h"
#include "foundation/UnitCatalogue.h"
#include "resources/ids/HKReport.h"

void HKColumnArray::Reset() {
    columns = {HK_COL_ABSOLUTE_PRESSURE, HK_COL_RELATIVE_PRESSURE, HK_COL_QUANTITY_ADSORBED,
               HK_COL_PORE_WIDTH,        HK_COL_CUMULATIVE_VOLUME, HK_COL_DIFFERENTIAL_VOLUME};
}

void HKColumnArray::GetChoiceNames(std::vector<CStr>& names) const {
    // Includes the empty choice, so a name's position equals its column code and the resource ids
    // must follow the codes.
    for (unsigned code = HK_COL_NONE; code <= HK_COL_DIFFERENTIAL_VOLUME; ++code)
        names.push_back(CStr(res::IDS_HK_CHOICE_FIRST + code));
}

void HKPlotData::Reset() {
    OverlayPlotData::Reset();
    Quantity = HK_OVL_CUMULATIVE;
}

bool HKPlotData::ReadBody(std::istream& in) {
    if (!OverlayPlotData::ReadBody(in)) return false;
    // The version is tested first, so a version 1 record doesn't consume bytes that belong to
    // whatever follows.
    if (GetStoredVersion() >= 2 && !ReadLE(in, Quantity)) return false;
    return in.good();
}

bool HKPlotData::WriteBody(std::ostream& out) const {
    OverlayPlotData::WriteBody(out);
    WriteLE(out, Quantity);
    return out.good();
}

namespace {

// Both blocks: width 10, 3 decimals, scientific, switching at (bound, 0).
TNumericDesc<double> HKScientific(double lower, double upper, double bound, double third) {
    SNumberStyle style;
    style.width = 10;
    style.decimals = 3;
    style.notation = NOTATION_SCIENTIFIC;
    style.upper = bound;
    style.lower = 0.0;
    return TNumericDesc<double>{SNumericFormat(GetNoUnits(), style, style), lower, upper, third};
}

} // namespace

const TNumericDesc<double>& DHKEnteredIP::Descriptor() {
    // Built on the first call and then shared.
    static const TNumericDesc<double> desc = HKScientific(1e-46, 9.99e-40, -46.0, 1e-43);
    return desc;
}

const TNumericDesc<double>& DHKParamDensity::Descriptor() {
    static const TNumericDesc<double> desc = HKScientific(1e13, 9.99e15, 13.0, 1e14);
    return desc;
}

const TNumericDesc<double>& DHKParamMagSuscept::Descriptor() {
    static const TNumericDesc<double> desc = HKScientific(1e-30, 9.99e-28, -30.0, 1e-29);
    return desc;
}

const TNumericDesc<double>& DHKParamPolar::Descriptor() {
    static const TNumericDesc<double> desc = HKScientific(1e-25, 9.99e-23, -25.0, 1e-24);
    return desc;
}
