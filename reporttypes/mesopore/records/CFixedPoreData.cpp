/*
 * Streams the single double of a pore size and takes success from the stream's state.
 */
#include "reporttypes/mesopore/records/CFixedPoreData.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

bool CFixedPoreData::ReadBody(std::istream& in) { return ReadLE(in, m_Value) && in.good(); }

bool CFixedPoreData::WriteBody(std::ostream& out) const {
    WriteLE(out, m_Value);
    return out.good();
}
