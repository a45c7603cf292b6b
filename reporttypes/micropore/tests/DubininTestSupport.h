#pragma once
// A sample whose report options hold a Dubinin kind, with its collected table over it, its own
// file name and the adsorptive values a data set takes; resetting the program-wide summary
// words around a test; the byte writer of the mesopore tests for hand-made records.

#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypes/mesopore/tests/BJHTestSupport.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <memory>
#include <utility>
#include <vector>

class DubininSample : public TestSample {
public:
    explicit DubininSample(CStr file = u"/data/carbon.SMP")
        : TestSample({}), dubinin(std::make_unique<CDubininReportType>(&options)), file(std::move(file)) {
        kinds.Append(dubinin.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
    }
    ~DubininSample() override { collected.reset(); }

    CFileSpec GetSampleFileSpec() const override { return CFileSpec(file); }

    // Rows of (relative pressure, quantity); the absolute pressure is 760 times the relative.
    void SetRelativeRows(const std::vector<std::pair<double, double>>& rows) {
        collected->RemoveAll();
        collected->SetSize(static_cast<std::uint16_t>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i)
            collected->GetRow(static_cast<std::uint16_t>(i)) =
                CPressureData(rows[i].first * 760.0, rows[i].first, rows[i].second);
    }
    void SetRelativeRows(const double* pressures, const double* quantities, std::size_t n) {
        std::vector<std::pair<double, double>> rows;
        for (std::size_t i = 0; i < n; ++i) rows.emplace_back(pressures[i], quantities[i]);
        SetRelativeRows(rows);
    }

    std::unique_ptr<GAD> MakeDataSet() {
        auto dataSet = std::make_unique<GAD>(this);
        adsorptionCount = static_cast<std::uint16_t>(collected->GetCount());
        desorptionCount = 0;
        FillDataSet(*dataSet);
        dataSet->densityFactor = densityFactor;
        dataSet->crossSectionalArea = 0.162;
        dataSet->analysisTemperature = temperature;
        dataSet->gasName = gasName;
        return dataSet;
    }

    std::unique_ptr<CDubininReportType> dubinin;
    CStr file;
    double densityFactor = 0.0015468;
    double temperature = 77.35;
    CStr gasName{u"N2"};
};

// Both program-wide Dubinin summary words cleared before and after a test.
class DubininSummaryWords {
public:
    DubininSummaryWords() { Clear(); }
    ~DubininSummaryWords() { Clear(); }
    DubininSummaryWords(const DubininSummaryWords&) = delete;
    DubininSummaryWords& operator=(const DubininSummaryWords&) = delete;

    static void Clear() {
        for (int entry : {CDubininReportType::kSummaryEntryFirst, CDubininReportType::kSummaryEntrySecond}) {
            LegacySummaryFlags::SetSummaryOption(entry, 0);
            LegacySummaryFlags::SetSelected(entry, 0);
        }
    }
};

// The plot body: five flags and the two corners.
inline BJHBytes& DubininPlotBody(BJHBytes& bytes, std::initializer_list<std::int16_t> flags = {1, 1, 1, 1, 0},
                                 double x0 = 0.0, double y0 = 0.0, double x1 = 1.0, double y1 = 1000.0) {
    for (std::int16_t f : flags) bytes.Put(f);
    return bytes.Put<std::uint16_t>(2).Put(x0).Put(y0).Put<std::uint16_t>(2).Put(x1).Put(y1);
}
