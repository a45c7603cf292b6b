#pragma once
// The page-header part of the report style: the title every page header shows and the logo
// picture with its size.

#include "foundation/CDataContainer.h"
#include "foundation/CStr.h"
#include "foundation/QuantityTypes.h"

namespace NRSDefaults {

struct SRSCommonHeader : public CDataContainer {
    SRSCommonHeader() { ResetToDefaults(); }

    void Reset() override { ResetToDefaults(); }
    // The logo file becomes the default logo path in force at the call.
    void ResetToDefaults();
    // Logo sizes read as anything but a number inside their limits take the default or the
    // nearer limit: the header turns them into page coordinates.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr title;
    bool showTitle = true;
    bool showLogo = true;
    CStr logoFile;
    DRSBitmapHeight logoHeight;  // inches
    DRSBitmapWidth logoWidth;    // inches
};

} // namespace NRSDefaults
