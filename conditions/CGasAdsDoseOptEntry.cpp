/*
 * Gives one dosing rule its defaults, stores it and names its dose type. The body is 8 + 2 + 8 + 8
 * = 26 bytes, and ReadBody and WriteBody must keep the same field order.
 */
#include "conditions/CGasAdsDoseOptEntry.h"

#include "foundation/BinaryStream.h"
#include "resources/ids/Conditions.h"

#include <istream>
#include <ostream>

void CGasAdsDoseOptEntry::Reset() {
    m_startPressure = DPressureRel(0.1);
    m_doseIncrement = DDoseIncrement();
    m_doseParameter = 10.0;
    m_doseType = DoseByIncrement;
}

bool CGasAdsDoseOptEntry::ReadBody(std::istream& in) {
    double start = 0;
    double increment = 0;
    std::uint16_t type = 0;
    // Locals take the first three fields, so a failed read leaves the pressure, increment and type
    // as they were.
    if (!ReadLE(in, start) || !ReadLE(in, type) || !ReadLE(in, increment) || !ReadLE(in, m_doseParameter))
        return false;
    // Fresh typed values: version 1 records carried no formats of their own.
    m_startPressure = DPressureRel(start);
    m_doseIncrement = DDoseIncrement(increment);
    // Not range-checked: an unknown number is kept, written back unchanged and named by the
    // default text.
    m_doseType = static_cast<EnumDoseType>(type);
    return in.good();
}

bool CGasAdsDoseOptEntry::WriteBody(std::ostream& out) const {
    WriteLE(out, m_startPressure.Get());
    WriteLE(out, static_cast<std::uint16_t>(m_doseType));
    WriteLE(out, m_doseIncrement.Get());
    WriteLE(out, m_doseParameter);
    return out.good();
}

CStr EnumDoseTypeName(std::uint16_t value) {
    switch (value) {
    case 0:
        return CStr(res::IDS_DOSE_INCREMENT);
    case 1:
        return CStr(res::IDS_DOSE_PARAMETER);
    default:
        return CStr(res::IDS_COND_NO_VALUE);
    }
}
