#include "reporttypebase/ReportColumnPool.h"

#include "report/model/CDataSetColumn.h"

CReportColumnPool::~CReportColumnPool() = default;

std::shared_ptr<CDataSetColumn> CReportColumnPool::Take() {
    // Columns are taken in the order a build takes them, so the search resumes where the last
    // one ended; a column some report still holds is passed over.
    std::shared_ptr<CDataSetColumn> column;
    for (std::size_t looked = 0; looked < m_columns.size() && !column; ++looked) {
        if (m_next >= m_columns.size()) m_next = 0;
        std::shared_ptr<CDataSetColumn>& candidate = m_columns[m_next++];
        if (candidate.use_count() == 1) column = candidate;
    }
    if (!column) {
        column = CDataSetColumn::Create();
        m_columns.push_back(column);
        m_next = m_columns.size();
        return column;
    }
    column->Clear();
    return column;
}
