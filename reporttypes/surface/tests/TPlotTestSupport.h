#pragma once
// A sample whose report options hold a t-plot kind (and, on request, BET and Langmuir kinds),
// with its collected table over them and a file name of its own, and the little-endian byte
// writer for hand-made records.

#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "reporttypes/surface/tests/BETTestSupport.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"

#include <memory>
#include <utility>
#include <vector>

class TPlotSample : public TestSample {
public:
    explicit TPlotSample(bool withBET = false, bool withLangmuir = false, CStr file = u"/data/tplot.SMP")
        : TestSample({}), tplot(std::make_unique<CTPlotReportType>(&options)), file(std::move(file)) {
        kinds.Append(tplot.get());
        if (withBET) {
            bet = std::make_unique<CBETReportType>(&options);
            kinds.Append(bet.get());
        }
        if (withLangmuir) {
            langmuir = std::make_unique<CLangmuirReportType>(&options);
            kinds.Append(langmuir.get());
        }
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
    }
    ~TPlotSample() override { collected.reset(); }

    CFileSpec GetSampleFileSpec() const override { return CFileSpec(file); }

    // Rows of (relative pressure, quantity); the absolute pressure is 760 times the relative.
    void SetRelativeRows(const std::vector<std::pair<double, double>>& rows) {
        collected->RemoveAll();
        collected->SetSize(static_cast<std::uint16_t>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i)
            collected->GetRow(static_cast<std::uint16_t>(i)) =
                CPressureData(rows[i].first * 760.0, rows[i].first, rows[i].second);
    }

    std::unique_ptr<GAD> MakeDataSet(double densityFactor = 0.0015468) {
        auto dataSet = std::make_unique<GAD>(this);
        Refill(*dataSet, densityFactor);
        return dataSet;
    }
    // The data set again from the current rows.
    void Refill(GAD& dataSet, double densityFactor = 0.0015468) {
        adsorptionCount = static_cast<std::uint16_t>(collected->GetCount());
        desorptionCount = 0;
        FillDataSet(dataSet);
        dataSet.densityFactor = densityFactor;
        dataSet.crossSectionalArea = 0.162;
    }

    std::unique_ptr<CTPlotReportType> tplot;
    std::unique_ptr<CBETReportType> bet;
    std::unique_ptr<CLangmuirReportType> langmuir;
    CStr file;
};

// A user curve through the given (relative pressure, thickness) points, selected.
inline void SelectTPlotCurve(CTPlotReportType& kind, const std::vector<std::pair<double, double>>& points) {
    kind.m_UserDefined.ClearPoints();
    for (const auto& [x, t] : points) kind.m_UserDefined.AddPoint(x, t);
    kind.m_EquationType = CThicknessFunction::UserTable;
}
