#pragma once
// The data sets of one report request, owned: the reported sample's first, then its overlays.
// Reading past the end answers the list's default entry, a data set without a sample, so a
// report on an empty list reads an empty record rather than failing.

#include "foundation/PtrTable.h"
#include "reporttypebase/GAD.h"

#include <cstdint>
#include <memory>

class GADList : public PtrTable<GAD> {
public:
    GADList();
    ~GADList() override;

    // Entry `index`, or the default entry from the count on.
    GAD& GetAt(std::uint16_t index);
    const GAD& GetAt(std::uint16_t index) const;
    // False (and the data set dropped) when the list is full.
    bool Append(std::unique_ptr<GAD> dataSet);
    // Before entry `index`; at or past the count appends.
    bool InsertAt(std::uint16_t index, std::unique_ptr<GAD> dataSet);
    const GAD& GetDefaultEntry() const { return *m_fallback; }

private:
    std::unique_ptr<GAD> m_fallback;
};
