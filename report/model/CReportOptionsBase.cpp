#include "report/model/CReportOptionsBase.h"

#include "report/model/CReportTypeBase.h"

#include <algorithm>

CReportOptionsBase::CReportOptionsBase() { m_reportList.SetOwning(true); }

CReportOptionsBase::CReportOptionsBase(CCoordSubset* parent) : CCoordSubset(parent) { m_reportList.SetOwning(true); }

CReportOptionsBase::~CReportOptionsBase() = default;

void CReportOptionsBase::FillReportList(const CReportListBase& source) { m_reportList.CloneFrom(source, this); }

void CReportOptionsBase::AddReportId(ReportID id) {
    if (m_reportList.IndexOfId(id) < 0 || m_selectedCount >= kMaxSelected) return;
    const auto end = m_selectedIds.begin() + m_selectedCount;
    if (std::find(m_selectedIds.begin(), end, id) != end) return;
    m_selectedIds[m_selectedCount++] = static_cast<std::uint16_t>(id);
}

void CReportOptionsBase::RemoveReportId(ReportID id) {
    const auto end = m_selectedIds.begin() + m_selectedCount;
    const auto found = std::find(m_selectedIds.begin(), end, id);
    if (found == end) return;
    std::copy(found + 1, m_selectedIds.end(), found);
    m_selectedIds.back() = 0;
    --m_selectedCount;
}

void CReportOptionsBase::ClearSelection() {
    m_selectedCount = 0;
    m_selectedIds.fill(0);
}

bool CReportOptionsBase::IsSelectedAt(std::uint16_t index) const {
    const CReportTypeBase* type = m_reportList.GetAt(index);
    if (!type) return false;
    const auto end = m_selectedIds.begin() + m_selectedCount;
    return std::find(m_selectedIds.begin(), end, static_cast<std::uint16_t>(type->GetReportId())) != end;
}
