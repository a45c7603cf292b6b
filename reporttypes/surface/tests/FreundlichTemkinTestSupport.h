#pragma once
// A sample whose report options hold a Freundlich and a Temkin kind, with its collected table
// over them; rows are given as (absolute pressure in mmHg, quantity).

#include "reporttypebase/GADList.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"
#include "reporttypes/surface/tests/BETTestSupport.h"

#include <memory>
#include <utility>
#include <vector>

class FTSample : public TestSample {
public:
    FTSample()
        : TestSample({}), freundlich(std::make_unique<CFreundlichReportType>(&options)),
          temkin(std::make_unique<CTemkinReportType>(&options)) {
        kinds.Append(freundlich.get());
        kinds.Append(temkin.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
    }
    ~FTSample() override { collected.reset(); }

    void SetAbsoluteRows(const std::vector<std::pair<double, double>>& rows) {
        std::vector<std::pair<double, double>> relative;
        for (const auto& [p, v] : rows) relative.emplace_back(p / 100.0, v);
        SetRows(relative);
    }
    std::unique_ptr<GAD> MakeDataSet(double temperature = 77.35) {
        auto dataSet = std::make_unique<GAD>(this);
        adsorptionCount = static_cast<std::uint16_t>(collected->GetCount());
        FillDataSet(*dataSet);
        dataSet->analysisTemperature = temperature;
        return dataSet;
    }

    std::unique_ptr<CFreundlichReportType> freundlich;
    std::unique_ptr<CTemkinReportType> temkin;
};

// The stored plot record: version 1, five flags, the two limit points.
inline BETBytes& FTPlot(BETBytes& bytes, double xMin, double yMin, double xMax, double yMax,
                        std::initializer_list<std::int16_t> flags = {1, 1, 1, 1, 0}) {
    return bytes.Put<std::uint8_t>(1).Flags(flags).Corner(xMin, yMin).Corner(xMax, yMax);
}
