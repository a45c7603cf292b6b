#pragma once
// The pore sizes (angstrom, largest first) at which the pore-distribution reports can tabulate
// instead of at their computed intervals. On a stream: the 16-bit count, a 16-bit 0, the default
// size, then every size, each a plain 8-byte double.

#include "foundation/TDynamicTable.h"
#include "reporttypes/mesopore/records/CFixedPoreData.h"

class CLabelValueTable;

class CFixedPoreTable : public TDynamicTable<CFixedPoreData, 0> {
public:
    CFixedPoreTable() { CFixedPoreTable::Reset(); }

    // Two sizes, 10.0 and 5.0; the default size 0.
    void Reset() override;
    // The count is checked against the bytes left before the table grows; the read stops at the
    // first size that cannot be read.
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // A heading, the unit line, one numbered row a size in the displayed pore dimension, a
    // closing blank row.
    virtual void AppendSettingsRows(CLabelValueTable& table) const;
};
