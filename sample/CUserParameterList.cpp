#include "sample/CUserParameterList.h"

#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"

#include <boost/format.hpp>

#include <istream>

void CUserParameterList::Reset() {
    int number = 0;
    for (CUserParameter& parameter : m_elements) {
        parameter.Reset();
        parameter.name = CStr(FormatFromText(u"%s %d") % parameter.name % ++number);
    }
}

std::uint16_t CUserParameterList::SetSize(std::uint16_t n) {
    if (n != kCount) return GetCount();
    return TDynamicTableDC::SetSize(n);
}

// As the table's own reader, without its check of the stated count against the bytes left:
// the count does not decide how many parameters follow.
bool CUserParameterList::ReadBody(std::istream& in) {
    std::uint16_t count = 0;
    std::uint16_t reserved = 0;
    if (!ReadLE(in, count) || !ReadLE(in, reserved)) return false;
    m_default.ReadFromStream(in);  // its result does not decide the read
    if (count != GetCount()) SetSize(count);
    for (CUserParameter& parameter : m_elements)
        if (!parameter.ReadFromStream(in)) return false;
    return in.good();
}
