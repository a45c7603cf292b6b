/*
 * Stores and restores the page-header part of the report style. Both directions go through the
 * same fixed field order: title, two flags, logo file, logo height, logo width. Reading repairs
 * logo sizes as they come in, while the flags accept any value.
 */
#include "report/model/SRSCommonHeader.h"

#include "foundation/BinaryStream.h"
#include "report/model/ReportStyle.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

namespace NRSDefaults {

namespace {

// A failed read leaves the quantity as it was. The finite test comes first because clamping a NaN
// would hand the NaN back.
template <class Quantity>
void ReadSize(std::istream& in, Quantity& quantity) {
    double value = 0.0;
    if (!ReadLE(in, value)) return;
    const auto& desc = quantity.GetDesc();
    quantity.Set(std::isfinite(value) ? std::clamp(value, desc.lowerLimit, desc.upperLimit) : desc.defaultValue);
}

// Any non-zero value counts as true; a failed read leaves the flag alone.
bool ReadFlag16(std::istream& in, bool& flag) {
    std::uint16_t value = 0;
    if (!ReadLE(in, value)) return false;
    flag = value != 0;
    return true;
}

} // namespace

void SRSCommonHeader::ResetToDefaults() {
    title.Empty();
    showTitle = true;
    showLogo = true;
    logoFile = GetDefaultLogoPath();
    logoHeight = DRSBitmapHeight();
    logoWidth = DRSBitmapWidth();
}

bool SRSCommonHeader::ReadBody(std::istream& in) {
    title.Read(in);
    ReadFlag16(in, showTitle);
    ReadFlag16(in, showLogo);
    logoFile.Read(in);
    ReadSize(in, logoHeight);
    ReadSize(in, logoWidth);
    // A failure in any field above leaves the stream failed, so one test at the end covers them
    // all.
    return in.good();
}

bool SRSCommonHeader::WriteBody(std::ostream& out) const {
    title.Write(out);
    WriteLE<std::uint16_t>(out, showTitle ? 1 : 0);
    WriteLE<std::uint16_t>(out, showLogo ? 1 : 0);
    logoFile.Write(out);
    WriteLE(out, logoHeight.Get());
    WriteLE(out, logoWidth.Get());
    return out.good();
}

} // namespace NRSDefaults
