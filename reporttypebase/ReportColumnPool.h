#pragma once
// The number columns a report kind hands its graphs, kept after a report is gone and filled
// again by the next build. A report of many overlays holds megabytes of columns: taken fresh
// each build, they come from pages the allocator returned to the system when the last report
// was freed, and every page faults in again. A column only the pool holds is free.

#include <cstddef>
#include <memory>
#include <vector>

class CDataSetColumn;

class CReportColumnPool {
public:
    CReportColumnPool() = default;
    // A copy of a kind shares no columns with it.
    CReportColumnPool(const CReportColumnPool&) {}
    CReportColumnPool& operator=(const CReportColumnPool&) { return *this; }
    ~CReportColumnPool();

    // An empty column (kind 0), as CDataSetColumn::Create makes one; filled by SetValues with a
    // pointer, it keeps the room its last report gave it.
    std::shared_ptr<CDataSetColumn> Take();

private:
    std::vector<std::shared_ptr<CDataSetColumn>> m_columns;
    std::size_t m_next = 0;
};
