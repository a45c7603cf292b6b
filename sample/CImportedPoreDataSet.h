#pragma once
// Pore-size distributions imported from elsewhere and kept with a sample's report options: one
// named data set (boundaries in Å, decreasing; incremental volumes per interval; the cumulative
// volume outside the range at each end) and the list of up to 25 of them. The text import is
// reporttypes/mesopore/imported's, its dialog reporttypes/mesopore/editors'.

#include "foundation/CDataContainer.h"
#include "foundation/CNumVector.h"
#include "foundation/CStr.h"
#include "foundation/NMeta.h"

#include <cstdint>
#include <vector>

class CImportedPoreDataSet : public CDataContainer {
public:
    CImportedPoreDataSet() = default;

    // Empties the name only.
    void Reset() override { m_name.Empty(); }
    std::uint8_t GetVersion() const override { return 2; }
    // Version 1 kept the start value as the first of as many values as boundaries.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    CStr m_name;
    CNumVector<double> m_boundaries;
    CNumVector<double> m_values;
    double m_startValue = 0.0;
    double m_endValue = 0.0;
};

class CImportedPoreDataSetList : public CDataContainer, public NMeta::IsIterable {
public:
    static constexpr std::uint32_t kMaxDataSets = 25;

    void Reset() override { m_sets.clear(); }
    // A count above 25 fails before any data set is read.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    bool IsEmpty() const { return m_sets.empty(); }
    std::size_t GetSize() const { return m_sets.size(); }
    std::uint32_t CountImportedPoreDistributions() const;
    // Adds while fewer than 25 are held; answers whether it did.
    bool Add(const CImportedPoreDataSet& set);
    // Past the end: an empty set, never a read out of range.
    const CImportedPoreDataSet& GetImportedPoreDistribution(std::size_t index) const;
    // The set's new name; an index past the end changes nothing.
    void Rename(std::size_t index, const CStr& name);
    // Removes the sets at `indices` (any order, repeats and indices past the end ignored),
    // keeping the order of the rest.
    void Remove(std::vector<int> indices);
    std::vector<CImportedPoreDataSet>::const_iterator begin() const { return m_sets.begin(); }
    std::vector<CImportedPoreDataSet>::const_iterator end() const { return m_sets.end(); }

private:
    std::vector<CImportedPoreDataSet> m_sets;
};
