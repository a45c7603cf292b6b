/*
 * Resets and streams the compressibility table together with its flag, the table first.
 */
#include "adsorptive/CCompressibilityDataContainer.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

CCompressibilityDataContainer::~CCompressibilityDataContainer() = default;

void CCompressibilityDataContainer::Reset()
{
    m_table = CGasCompressibilityTable();
    m_flag = 0;
}

bool CCompressibilityDataContainer::ReadFromStream(std::istream& in)
{
    // Any failure the base reports ends in an empty table and a zero flag.
    if (CDataContainer::ReadFromStream(in)) return true;
    Reset();
    return false;
}

bool CCompressibilityDataContainer::ReadBody(std::istream& in)
{
    // The flag follows the table, so it is read only after the table succeeded.
    if (m_table.Read(in)) ReadLE(in, m_flag);
    return in.good();
}

bool CCompressibilityDataContainer::WriteBody(std::ostream& out) const
{
    if (m_table.Write(out)) WriteLE(out, m_flag);
    return out.good();
}
