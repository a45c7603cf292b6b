/*
 * Sets a sample mass record to its defaults, reads and writes it as a type number followed by net,
 * tare, gross and density, and names its mass type. ReadBody and WriteBody must keep the same
 * field order and widths.
 */
#include "datafiles/CSampleMass.h"

#include "foundation/BinaryStream.h"
#include "resources/ids/DataFiles.h"
#include "resources/ids/Foundation.h"

void CSampleMass::Reset() {
    massType = Direct;
    sampleMass.Set(DSampleMass::Descriptor().defaultValue);
    tareMass.Set(DSampleMass::Descriptor().defaultValue);
    // Has to follow both Set calls, since it adds the values they stored.
    grossMass.Set(tareMass.Get() + sampleMass.Get());
    density.Set(DSampleDensity::Descriptor().defaultValue);
}

bool CSampleMass::ReadBody(std::istream& in) {
    std::int32_t type = 0;
    double net = 0, tare = 0, gross = 0, dens = 0;
    // Everything goes into locals first, so a short stream returns false and leaves the members as
    // they were.
    if (!ReadLE(in, type) || !ReadLE(in, net) || !ReadLE(in, tare) || !ReadLE(in, gross) || !ReadLE(in, dens))
        return false;
    massType = static_cast<EMassType>(type);
    sampleMass.Set(net);
    tareMass.Set(tare);
    grossMass.Set(gross);
    density.Set(dens);
    return true;
}

bool CSampleMass::WriteBody(std::ostream& out) const {
    WriteLE(out, static_cast<std::int32_t>(massType));
    WriteLE(out, sampleMass.Get());
    WriteLE(out, tareMass.Get());
    WriteLE(out, grossMass.Get());
    WriteLE(out, density.Get());
    return bool(out);
}

CStr MassTypeText(const CSampleMass::EMassType& type) {
    switch (type) {
    case CSampleMass::Direct: return CStr(res::IDS_MASS_TYPE_DIRECT);
    case CSampleMass::TareAndGross: return CStr(res::IDS_MASS_TYPE_TARE_GROSS);
    }
    return CStr(res::IDS_META_NO_VALUE);
}
