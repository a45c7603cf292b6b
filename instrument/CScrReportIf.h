#pragma once
// What the step scripts ask of a unit configuration for their reports: a map of report items,
// filled on first use.

#include "foundation/CStr.h"

#include <map>

class CScrReportIf {
public:
    using ReportItems = std::map<int, CStr>;

    virtual ~CScrReportIf() = default;
    virtual void PrepareReportItems() {}
    virtual void FillReportItems() {}

    const ReportItems& GetReportItems() {
        if (m_ReportItems.empty()) FillReportItems();
        return m_ReportItems;
    }

protected:
    ReportItems m_ReportItems;
};
