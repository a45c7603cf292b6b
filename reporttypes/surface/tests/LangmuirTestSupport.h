#pragma once
// A sample whose report options hold a Langmuir kind, with its collected table over it.

#include "reporttypebase/GADList.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "reporttypes/surface/tests/BETTestSupport.h"

#include <memory>
#include <utility>
#include <vector>

class LangmuirSample : public TestSample {
public:
    LangmuirSample() : TestSample({}), langmuir(std::make_unique<CLangmuirReportType>(&options)) {
        kinds.Append(langmuir.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
    }
    ~LangmuirSample() override { collected.reset(); }

    // Rows of (absolute pressure in mmHg, quantity), the relative pressure P / 760.
    void SetPressureRows(const std::vector<std::pair<double, double>>& rows) {
        collected->RemoveAll();
        collected->SetSize(static_cast<std::uint16_t>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i)
            collected->GetRow(static_cast<std::uint16_t>(i)) = CPressureData(rows[i].first, rows[i].first / 760.0, rows[i].second);
    }

    // A filled data set of every row as adsorption, or `adsorption` of them.
    std::unique_ptr<GAD> MakeDataSet(double crossSectionalArea = 0.162, int adsorption = -1) {
        auto dataSet = std::make_unique<GAD>(this);
        adsorptionCount = static_cast<std::uint16_t>(adsorption < 0 ? collected->GetCount() : adsorption);
        desorptionCount = static_cast<std::uint16_t>(collected->GetCount() - adsorptionCount);
        FillDataSet(*dataSet);
        dataSet->crossSectionalArea = crossSectionalArea;
        return dataSet;
    }

    std::unique_ptr<CLangmuirReportType> langmuir;
};

// The Langmuir model of Vm and b at the given pressures, exactly.
inline std::vector<std::pair<double, double>> LangmuirModelRows(double vm, double b, std::initializer_list<double> ps) {
    std::vector<std::pair<double, double>> rows;
    for (double p : ps) rows.emplace_back(p, vm * b * p / (1.0 + b * p));
    return rows;
}
