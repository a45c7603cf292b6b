#pragma once
// A sample whose report options hold an MP-method kind, with its collected table over it, its
// own file name and the density factor a data set takes; the summary words reset around a
// test; hand-made MP records.

#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypes/mesopore/tests/BJHTestSupport.h"
#include "reporttypes/micropore/mp/CMPMethodReportType.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <memory>
#include <utility>
#include <vector>

class MPSample : public TestSample {
public:
    explicit MPSample(CStr file = u"/data/mp.SMP") : TestSample({}), mp(std::make_unique<CMPMethodReportType>(&options)), file(std::move(file)) {
        kinds.Append(mp.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
    }
    ~MPSample() override { collected.reset(); }

    CFileSpec GetSampleFileSpec() const override { return CFileSpec(file); }

    // Rows of (relative pressure, quantity); the absolute pressure is 760 times the relative.
    void SetRelativeRows(const std::vector<std::pair<double, double>>& rows) {
        collected->RemoveAll();
        collected->SetSize(static_cast<std::uint16_t>(rows.size()));
        for (std::size_t i = 0; i < rows.size(); ++i)
            collected->GetRow(static_cast<std::uint16_t>(i)) = CPressureData(rows[i].first * 760.0, rows[i].first, rows[i].second);
    }

    std::unique_ptr<GAD> MakeDataSet() {
        auto dataSet = std::make_unique<GAD>(this);
        adsorptionCount = static_cast<std::uint16_t>(collected->GetCount());
        desorptionCount = 0;
        FillDataSet(*dataSet);
        dataSet->densityFactor = densityFactor;
        dataSet->analysisTemperature = 77.35;
        dataSet->gasName = u"N2";
        return dataSet;
    }

    std::unique_ptr<CMPMethodReportType> mp;
    CStr file;
    double densityFactor = 0.0015468;
};

// The summary words back to off around a test.
class MPSummaryReset {
public:
    MPSummaryReset() { Clear(); }
    ~MPSummaryReset() { Clear(); }
    MPSummaryReset(const MPSummaryReset&) = delete;
    MPSummaryReset& operator=(const MPSummaryReset&) = delete;

private:
    static void Clear() {
        LegacySummaryFlags::SetSummaryOption(CMPMethodReportType::kSummaryEntry, 0);
        LegacySummaryFlags::SetSelected(CMPMethodReportType::kSummaryEntry, 0);
    }
};

// Hand-made records: the MP kind's plot records are `BJHBytes::QuantityPlot`.
using MPBytes = BJHBytes;
