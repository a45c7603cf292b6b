/*
 * Stores a model header as a versioned record: reading passes on the stored version, writing
 * passes the current one, so older records load but are saved in the current form.
 */
#include "reporttypes/dft/models/CDFTModelSpec.h"

#include "resources/ids/DFTReport.h"

#include <istream>

// Assign skips the list tag, so a copy starts with tag 0.
CDFTModelSpec::CDFTModelSpec(const CDFTModelSpec& other) : CDataContainer(), CDFTModelSpecBase() { Assign(other); }

CDFTModelSpec& CDFTModelSpec::operator=(const CDFTModelSpec& other) {
    Assign(other);
    return *this;
}

CDFTModelSpec::~CDFTModelSpec() = default;

bool CDFTModelSpec::ReadFromStream(std::istream& in) {
    const bool ok = CDataContainer::ReadFromStream(in);
    // The framing leaves a record whose version it refused as it was.
    if (!ok) Reset();
    return ok;
}

bool CDFTModelSpec::ReadBody(std::istream& in) { return Read(in, GetStoredVersion()); }

bool CDFTModelSpec::WriteBody(std::ostream& out) const { return Write(out, GetVersion()); }

CStr CDFTModelSpec::GetCategoryText() const {
    return CStr(m_category == eDFTPoreSize ? res::IDS_DFT_CATEGORY_PORE_SIZE_REPORT : res::IDS_DFT_CATEGORY_OTHER_REPORT);
}
