/*
 * Stores one attribute as a little-endian 16-bit id followed by its text, the id cast to unsigned
 * and back so that negative ids keep their bits.
 */
#include "datafiles/CFAttrDesc.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

void CFAttrDesc::Reset() {
    id = kDefaultId;
    name.Empty();
}

bool CFAttrDesc::DoRead(std::istream& in) {
    std::uint16_t raw = 0;
    if (!ReadLE(in, raw)) return false;
    id = static_cast<std::int16_t>(raw);
    name.Read(in);
    return bool(in);
}

bool CFAttrDesc::DoWrite(std::ostream& out) const {
    WriteLE(out, static_cast<std::uint16_t>(id));
    name.Write(out);
    return bool(out);
}
