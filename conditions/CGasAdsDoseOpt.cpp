#include "conditions/CGasAdsDoseOpt.h"

#include "foundation/BinaryStream.h"

#include <istream>
#include <ostream>

void CGasAdsDoseOpt::Reset() {
    m_entries.clear();
    m_entryCount = 0;
    m_lowPressureDose = 0;
    m_lowPressureAmount = 0.01;
    m_rangeMin = 0.0;
    m_rangeMax = 999.0;
    m_firstOption = 0;
    m_secondOption = 0;
    m_firstOptionValue = 0.01;
    m_secondOptionValue = 25.0;
    m_absTolerance = 5.0;
    m_percentTolerance = 5.0;
}

bool CGasAdsDoseOpt::InsertEntry(const CGasAdsDoseOptEntry& entry, std::uint16_t index) {
    if (m_entries.size() >= kMaxEntries || index > m_entries.size()) return false;
    m_entries.insert(m_entries.begin() + index, entry);
    m_entryCount = static_cast<std::uint16_t>(m_entries.size());
    return true;
}

bool CGasAdsDoseOpt::RemoveEntry(std::uint16_t index) {
    if (index >= m_entries.size()) return false;
    m_entries.erase(m_entries.begin() + index);
    m_entryCount = static_cast<std::uint16_t>(m_entries.size());
    return true;
}

bool CGasAdsDoseOpt::ReadBody(std::istream& in) {
    m_entries.clear();
    m_entryCount = 0;
    std::uint16_t count = 0;
    if (!ReadLE(in, count)) return false;
    if (count > kMaxEntries) {
        in.setstate(std::ios_base::failbit);
        return false;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        CGasAdsDoseOptEntry entry;
        if (!entry.ReadFromStream(in)) return false;
        m_entries.push_back(entry);
        m_entryCount = static_cast<std::uint16_t>(m_entries.size());
    }
    if (GetStoredVersion() < 2) {
        m_lowPressureDose = 0;
        m_lowPressureAmount = 0.01;
        m_rangeMin = 0.0;
        m_rangeMax = 999.0;
        return in.good();
    }
    if (!ReadLE(in, m_lowPressureDose) || !ReadLE(in, m_lowPressureAmount) || !ReadLE(in, m_rangeMin) ||
        !ReadLE(in, m_rangeMax))
        return false;
    return in.good();
}

bool CGasAdsDoseOpt::WriteBody(std::ostream& out) const {
    WriteLE(out, m_entryCount);
    for (const auto& entry : m_entries)
        if (!entry.WriteToStream(out)) return false;
    WriteLE(out, m_lowPressureDose);
    WriteLE(out, m_lowPressureAmount);
    WriteLE(out, m_rangeMin);
    WriteLE(out, m_rangeMax);
    return out.good();
}
