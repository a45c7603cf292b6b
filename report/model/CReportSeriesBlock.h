#pragma once
// A block of series sharing one x column, drawn on a graph's axes and written side by side by
// the spreadsheet export.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class CDataSetColumn;

class CReportSeriesBlock {
public:
    CReportSeriesBlock(std::int32_t xAxisId, std::int32_t yAxisId, std::int32_t thirdAxisId)
        : xAxisId(xAxisId), yAxisId(yAxisId), thirdAxisId(thirdAxisId) {}

    void SetXData(std::shared_ptr<CDataSetColumn> data) { xData = std::move(data); }
    void AddYData(std::shared_ptr<CDataSetColumn> data) { yData.push_back(std::move(data)); }
    void ClearYData() { yData.clear(); }
    // Null for a series the block does not have.
    std::shared_ptr<CDataSetColumn> GetYData(std::size_t index) const { return index < yData.size() ? yData[index] : nullptr; }
    void SetThirdData(std::shared_ptr<CDataSetColumn> data) { thirdData = std::move(data); }

    std::int32_t xAxisId;
    std::int32_t yAxisId;
    std::int32_t thirdAxisId;
    std::shared_ptr<CDataSetColumn> xData;
    std::vector<std::shared_ptr<CDataSetColumn>> yData;
    std::shared_ptr<CDataSetColumn> thirdData;
};
