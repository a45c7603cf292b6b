/*
 * Stores imported pore distributions and the bounded list that holds them. Each set reads and
 * writes itself, and the list puts a count in front of its sets and passes the stream to each in
 * turn. Sets in the older layout are converted while being read, so the rest of the code sees one
 * form. Both ways into the list, reading and adding, keep to the same maximum.
 */
#include "sample/CImportedPoreDataSet.h"

#include "foundation/BinaryStream.h"
#include "foundation/NumArrayStream.h"

#include <algorithm>
#include <istream>
#include <ostream>

bool CImportedPoreDataSet::ReadBody(std::istream& in) {
    m_name.Read(in);
    if (!in.good() || !ReadDoubleArray(in, m_boundaries) || !ReadDoubleArray(in, m_values)) return false;
    if (GetStoredVersion() < 2) {
        m_endValue = 0.0;
        m_startValue = 0.0;
        // Without one value per boundary the start value cannot be split off, so both arrays are
        // emptied. The name stays and the read still succeeds. The test for zero also keeps the
        // count minus 1 below from wrapping round.
        if (m_boundaries.GetCount() != m_values.GetCount() || m_values.GetCount() == 0) {
            m_boundaries.Resize(0);
            m_values.Resize(0);
        } else {
            // Values 0.5, 0.1, 0.2, 0.3 over four boundaries become a start value of 0.5 and the
            // three interval values 0.1, 0.2, 0.3.
            m_startValue = m_values[0];
            CNumVector<double> rest;
            rest.Resize(m_values.GetCount() - 1);
            for (std::uint32_t i = 1; i < m_values.GetCount(); ++i) rest[i - 1] = m_values[i];
            m_values = rest;
        }
        return in.good();
    }
    return ReadLE(in, m_startValue) && ReadLE(in, m_endValue);
}

bool CImportedPoreDataSet::WriteBody(std::ostream& out) const {
    m_name.Write(out);
    WriteDoubleArray(out, m_boundaries);
    WriteDoubleArray(out, m_values);
    WriteLE(out, m_startValue);
    WriteLE(out, m_endValue);
    return out.good();
}

bool CImportedPoreDataSetList::ReadBody(std::istream& in) {
    m_sets.clear();
    std::uint32_t count = 0;
    if (!ReadLE(in, count)) return false;
    if (count > kMaxDataSets) {
        // The count itself was read without error, so the stream is marked failed by hand for
        // callers that look at its state.
        in.setstate(std::ios_base::failbit);
        return false;
    }
    for (std::uint32_t i = 0; i < count; ++i) {
        CImportedPoreDataSet set;
        if (!set.ReadFromStream(in)) return false;
        m_sets.push_back(std::move(set));
    }
    return in.good();
}

bool CImportedPoreDataSetList::WriteBody(std::ostream& out) const {
    WriteLE(out, static_cast<std::uint32_t>(m_sets.size()));
    for (const CImportedPoreDataSet& set : m_sets)
        if (!set.WriteToStream(out)) return false;
    return out.good();
}

std::uint32_t CImportedPoreDataSetList::CountImportedPoreDistributions() const {
    return static_cast<std::uint32_t>(std::min<std::size_t>(m_sets.size(), kMaxDataSets));
}

bool CImportedPoreDataSetList::Add(const CImportedPoreDataSet& set) {
    if (m_sets.size() >= kMaxDataSets) return false;
    m_sets.push_back(set);
    return true;
}

const CImportedPoreDataSet& CImportedPoreDataSetList::GetImportedPoreDistribution(std::size_t index) const {
    // Static, so the reference handed out stays valid after the return.
    static const CImportedPoreDataSet empty;
    return index < m_sets.size() ? m_sets[index] : empty;
}

void CImportedPoreDataSetList::Rename(std::size_t index, const CStr& name) {
    if (index < m_sets.size()) m_sets[index].m_name = name;
}

void CImportedPoreDataSetList::Remove(std::vector<int> indices) {
    std::sort(indices.begin(), indices.end());
    // A repeated index would otherwise also erase the set that moved into the freed place.
    indices.erase(std::unique(indices.begin(), indices.end()), indices.end());
    // Goes from the highest index down, so an erase does not shift the places still to be visited.
    // For 1 and 3 out of five sets, erasing 1 first would put the old fourth set at 2 and make 3
    // hit the fifth.
    for (auto it = indices.rbegin(); it != indices.rend(); ++it)
        if (*it >= 0 && static_cast<std::size_t>(*it) < m_sets.size()) m_sets.erase(m_sets.begin() + *it);
}
