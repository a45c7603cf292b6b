#pragma once
// The saturation-pressure readings of one way of measuring Po, in the order taken. As a nested
// record: version byte 1, the 16-bit count, a 16-bit 0, the default reading, every reading.

#include "conditions/PoPoint.h"
#include "foundation/TDynamicTableDC.h"

class CReportDataItemBase;
class CReportPageData;
class CReportTableData;

class PoTable : public TDynamicTableDC<PoPoint, 0, 1> {
public:
    PoTable() { PoTable::Reset(); }

    // Empties the table.
    void Reset() override { RemoveAll(); }

    // Sets the reading at `index`, growing the table with copies of the default reading when
    // the index is at or past the end. False, the table unchanged, for index 65535: its table
    // would need more readings than a 16-bit count holds.
    bool SetPoint(std::uint16_t index, double po, std::uint16_t minutes);

    // A table of the readings on `page` below `previous` (number, minutes, Po in the Po
    // unit); its heading only when there are none. The table's item, or null without a page.
    CReportTableData* AddToReport(CReportPageData* page, CReportDataItemBase* previous, bool showLabels) const;
};
