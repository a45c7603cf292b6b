#include "conditions/CGasAdsAnalysisEquil.h"

#include "foundation/BinaryStream.h"
#include "resources/ids/Conditions.h"

#include <istream>
#include <ostream>

void CGasAdsAnalysisEquil::Reset() {
    m_rowCount = 1;
    m_rows[0] = {5, 1.0};
    m_highPressureDelay = 600;
    m_method = MethodInterval;
    m_fixedTime = 10;
}

void CGasAdsAnalysisEquil::SetSingleInterval(std::uint16_t interval) {
    m_rowCount = 1;
    m_rows[0] = {interval, 1.0};
}

bool CGasAdsAnalysisEquil::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v < 3) {
        std::uint16_t interval = 0;
        if (!ReadLE(in, interval)) return false;
        SetSingleInterval(interval);
    } else {
        std::uint16_t count = 0;
        if (!ReadLE(in, count)) return false;
        if (count > kMaxRows) {
            in.setstate(std::ios_base::failbit);
            return false;
        }
        m_rowCount = count;
        for (auto& row : m_rows)
            if (!ReadLE(in, row.interval) || !ReadLE(in, row.pressure)) return false;
    }
    if (!ReadLE(in, m_highPressureDelay)) return false;
    if (v >= 2) {
        std::uint16_t method = 0;
        if (!ReadLE(in, method) || !ReadLE(in, m_fixedTime)) return false;
        m_method = static_cast<EnumAnalysisMethod>(method);
    }
    return in.good();
}

bool CGasAdsAnalysisEquil::WriteBody(std::ostream& out) const {
    WriteLE(out, m_rowCount);
    for (const auto& row : m_rows) {
        WriteLE(out, row.interval);
        WriteLE(out, row.pressure);
    }
    WriteLE(out, m_highPressureDelay);
    WriteLE(out, static_cast<std::uint16_t>(m_method));
    WriteLE(out, m_fixedTime);
    return out.good();
}

CStr EnumAnalysisMethodName(std::uint16_t value) {
    switch (value) {
    case 0:
        return CStr(res::IDS_ANC_EQUILIBRATION);
    case 1:
        return CStr(res::IDS_EQUIL_METHOD_FIXED);
    default:
        return CStr(res::IDS_COND_NO_VALUE);
    }
}
