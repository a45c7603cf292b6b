#pragma once
// The base of a document's report options: the report types it offers (its own list, owning
// clones) and which of them are selected. Its record and editors come with the report options
// of each document kind.

#include "datafiles/CCoordSubset.h"
#include "report/model/CReportListBase.h"

#include <array>
#include <cstdint>

class CReportOptionsBase : public CCoordSubset {
public:
    static constexpr std::uint16_t kMaxSelected = 30;

    CReportOptionsBase();
    explicit CReportOptionsBase(CCoordSubset* parent);
    ~CReportOptionsBase() override;

    CReportListBase& GetReportList() { return m_reportList; }
    const CReportListBase& GetReportList() const { return m_reportList; }
    // Empties the own list, then clones the given one's report types under this object.
    void FillReportList(const CReportListBase& source);

    // Adds an id the report list knows and that is not selected yet, while room remains.
    void AddReportId(ReportID id);
    // Later ids move down; freed slots become 0.
    void RemoveReportId(ReportID id);
    void ClearSelection();
    // Whether the report type at list index `index` is selected.
    bool IsSelectedAt(std::uint16_t index) const;
    std::uint16_t GetSelectedCount() const { return m_selectedCount; }

protected:
    CReportListBase m_reportList;
    std::uint16_t m_selectedCount = 0;
    std::array<std::uint16_t, kMaxSelected> m_selectedIds{};
};
