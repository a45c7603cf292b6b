/*
 * Moves one reading through a stream, Po before minutes, an order that reading and writing must
 * share.
 */
#include "conditions/PoPoint.h"

#include "foundation/BinaryStream.h"

void PoPoint::Reset()
{
    m_Po = 0.0;
    m_Minutes = 0;
}

bool PoPoint::DoRead(std::istream& in)
{
    ReadLE(in, m_Po) && ReadLE(in, m_Minutes);
    return in.good();
}

bool PoPoint::DoWrite(std::ostream& out) const
{
    WriteLE(out, m_Po);
    WriteLE(out, m_Minutes);
    return out.good();
}
