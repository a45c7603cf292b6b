#pragma once
// Report lists for the row and table tests, the fuzz target and the benchmarks: report types
// that do or do not work on a selection of points.

#include "report/model/CReportListBase.h"
#include "report/model/tests/TestReportType.h"

#include <initializer_list>
#include <utility>

class PointReportType : public TestReportType {
public:
    PointReportType(ReportID id, bool points, int optionFlag = 0) : TestReportType(id, optionFlag), m_points(points) {}
    bool UsesPointSelection() const override { return m_points; }
    // A copy is a point report too: copied report lists keep their selections.
    CReportTypeBase* Clone(CCoordSubset* owner) const override {
        (void)owner;
        if (failClone) return nullptr;
        auto* copy = new PointReportType(GetReportId(), m_points, GetOptionFlagIndex());
        copy->value = value;
        return copy;
    }

private:
    bool m_points;
};

// An owning list of report types: {id, uses points}.
class PointReportList : public CReportListBase {
public:
    PointReportList(std::initializer_list<std::pair<ReportID, bool>> types) {
        SetOwning(true);
        for (const auto& [id, points] : types) Append(new PointReportType(id, points));
    }
};

// 102 takes no point selection; 103, 104 and 121 do, at positions 0, 1 and 2 of a table's list.
inline const CReportListBase& StandardReports() {
    static const PointReportList list{{102, false}, {103, true}, {104, true}, {121, true}};
    return list;
}
