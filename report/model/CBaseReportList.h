#pragma once
// The sub-reports of a report type, by position. An owning list deletes what it drops,
// including the entries a shorter stored list cuts off.

#include "foundation/TDynamicPtrTable.h"
#include "report/model/CBaseReport.h"

#include <cstdint>

class CReportDataItemBase;
class CReportPageData;
class CReportTableData;

class CBaseReportList : public TDynamicPtrTable<CBaseReport, 0> {
public:
    explicit CBaseReportList(std::uint16_t initialCount = 0, bool owning = true);
    ~CBaseReportList() override;

    // Replaces entry `index` (deleting the old one when owning); an index beyond the count
    // changes nothing. Answers the entry now at that index (null beyond the count).
    CBaseReport* SetAt(std::uint16_t index, CBaseReport* report);

    // A label/value table of each sub-report's name and whether it is on, titled by message
    // 3067, 75 to 775 wide, below `anchor`.
    CReportTableData* AddSubReportTable(CReportPageData& page, bool showLabels, CReportDataItemBase* anchor) const;
};
