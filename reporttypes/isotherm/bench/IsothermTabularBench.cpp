// The isotherm kind's tabular part of a sample document's data set of 2,000 points and 500 Po
// readings (every column on), against the same lines formatted into plain vectors (numbers in
// display units, the time and elapsed texts), in the same run. Target: within 3 times.
#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "conditions/CGasCollPoAndT.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetOptions.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/QuantityTypes.h"
#include "platform/sys/TempFiles.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/bench/IsothermBenchSample.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "sample/CReportOptionsSubset.h"
#include "sampledocument/CGasAdsCollectedData.h"
#include "sampledocument/CGasAdsSample.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr std::uint16_t kTabBenchPoints = 2000;
constexpr std::uint16_t kTabBenchReadings = 500;

// Builds one real sample document in a temporary folder and gives it a made-up isotherm and Po
// readings. The kind that gets timed belongs to the sample's own report list; the prototype only
// serves to fill that list.
struct TabBench {
    TabBench() {
        manager = CFileManager::CreateInstance(u"Dravelin");
        manager->SetApplicationItems({{0, u"Dravelin", 2}});
        RegisterAllSubsetOptions();
        folder = sys::MakeTempFolder({}, "dravelin-tabbench-");
        const CFileSpec spec(CStr::FromUtf8((std::filesystem::path(folder) / "bench.SMP").string()));
        sample.reset(static_cast<CGasAdsSample*>(CreateGasAdsSample(spec, VHI_EXCLUSIVE)));
        CReportListBase prototypes;
        prototypes.Append(&prototype);
        sample->GetReportOptions()->FillReportList(prototypes);
        // A borrowed pointer into the sample's report list, valid only while the sample lives.
        kind = dynamic_cast<CIsothermReportType*>(sample->GetReportOptions()->GetReportList().FindById(102));
        // Turns on the composition, time and elapsed options that MakeTabularPart checks.
        kind->tabularOptions = {1, 1, 1};
        kind->SetCollectErrors(false);
        sample->GetAdsorptiveData()->SetCompressibilityCorrection(true);
        CGasCollPoAndT& po = sample->GetGasAdsCollectedData()->GetPoAndTSection();
        po.m_poSource = 1;
        // Taken as minutes, the third values run 5, 17, 29 up to 5993 and the points below run 1,
        // 4, 7 up to 5998. Divided by 3 they leave 2 and 1, so no reading shares a minute with a
        // point and each one needs a line of its own. Both ranges fit in 16 bits, which limits how
        // far the two counts can be raised.
        for (std::uint16_t j = 0; j < kTabBenchReadings; ++j)
            po.m_readings1.SetPoint(j, 758.0 + 0.002 * j, static_cast<std::uint16_t>(12 * j + 5));
        auto dataSet = std::make_unique<GAD>(sample.get());
        // Starts from an empty table whatever the new data set holds, so that the row count is
        // exactly the number of points appended.
        dataSet->points.RemoveAll();
        for (std::uint16_t k = 0; k < kTabBenchPoints; ++k) {
            // Runs evenly from 0.01 at k = 0 to 0.99 at k = 1999.
            const double x = 0.01 + 0.98 * k / (kTabBenchPoints - 1);
            // The quantity rises with x. The last factor stays above zero because 0.95 * 0.99 is
            // 0.9405, so there is no division by zero. At x = 0.5 the result is about 207.2.
            const double q = 90.0 * 110.0 * x / ((89.0 * x + 1.0) * (1.0 - 0.95 * x));
            dataSet->points.AppendRow(CPressureData(760.0 * x, x, q, 0.0, static_cast<std::uint16_t>(3 * k + 1)));
        }
        // The points form a single adsorption branch, so the count covers the whole table.
        dataSet->adsorptionCount = kTabBenchPoints;
        list.Append(std::move(dataSet));
    }
    // Takes things down in the reverse of their use: the data sets were made on the sample, and
    // the sample's file lies in the folder, which goes last.
    ~TabBench() {
        list.RemoveAll();
        sample.reset();
        CFileManager::DeleteInstance();
        std::filesystem::remove_all(folder);
    }

    CFileManager* manager = nullptr;
    std::string folder;
    // Must stay above the prototype: members are initialised in the order they are declared, and
    // the prototype's initialiser reads this pointer.
    CCoordSubset* prototypeOwner = nullptr;
    CIsothermReportType prototype{prototypeOwner};
    std::unique_ptr<CGasAdsSample> sample;
    CIsothermReportType* kind = nullptr;
    GADList list;
};

// Built at the first call and shared by the report run and the plain run, so neither may change
// it. The first call falls inside a timed loop, which therefore carries the cost of the set-up
// once.
TabBench& TabBenchData() {
    static TabBench data;
    return data;
}

// A new model for each run keeps the items of earlier runs from piling up on the page.
void TabBenchPart() {
    TabBench& data = TabBenchData();
    CReportModel model(u"bench");
    CReportPageData* page = model.AddPage(u"Isotherm");
    benchmark::DoNotOptimize(data.kind->MakeTabularPart(*page, data.list, nullptr));
}

// Repeats the rule of CIsothermReportType::FormatMinutes, empty text for zero included, so that
// both sides do the same formatting work. Change the two together.
CStr TabBenchMinutes(int minutes) {
    if (minutes == 0) return CStr();
    char text[32];
    std::snprintf(text, sizeof text, "%02d:%02d", minutes / 60, minutes % 60);
    return CStr::FromUtf8(text);
}

// The same lines: the rows and readings read, converted and formatted into plain vectors.
void TabBenchPlain() {
    TabBench& data = TabBenchData();
    const CUnits& rel = DPressureRel::Descriptor().format.units;
    const CUnits& abs = DPressureAbs::Descriptor().format.units;
    const CUnits& quantity = DVolumeAds::Descriptor().format.units;
    CNumVector<double> readings;
    CNumVector<std::uint32_t> times;
    data.sample->GetGasAdsCollectedData()->GetPoAndTSection().GetPoReadings(readings, times);
    const CPressureTable& rows = data.list.GetAt(0).points;
    std::vector<double> relative, absolute, amount, composition, po;
    std::vector<CStr> time, elapsed;
    // Room for one line per row and one per reading, so no vector grows while the loop is timed.
    const std::size_t lines = std::size_t{rows.GetCount()} + readings.GetCount();
    for (auto* v : {&relative, &absolute, &amount, &composition, &po}) v->reserve(lines);
    time.reserve(lines);
    elapsed.reserve(lines);
    std::uint32_t k = 0;
    int last = 0;
    char text[16];
    for (std::uint16_t r = 0; r < rows.GetCount(); ++r) {
        const CPressureData& row = rows.GetRow(r);
        const int minute = row.ElapsedMinutes;
        // The same forward-only merge as in MakeTabularPart, without its special case for the data
        // kind. No reading falls in a row's minute here, so rows can write NaN for Po without
        // looking for one.
        for (; k < readings.GetCount() && static_cast<int>(times[k] / 60000) < minute; ++k) {
            const int m = static_cast<int>(times[k] / 60000);
            relative.push_back(NAN);
            absolute.push_back(NAN);
            amount.push_back(NAN);
            composition.push_back(NAN);
            time.push_back(TabBenchMinutes(m));
            // Needs no blank for a first reading: the row at minute 1 comes before the reading at
            // minute 5, which shows "0004".
            std::snprintf(text, sizeof text, "%04d", m - last);
            elapsed.push_back(CStr::FromUtf8(text));
            po.push_back(abs.ToDisplay(readings[k]));
            last = m;
        }
        const double q = row.GetPointValue(GAD::kQuantityColumn);
        relative.push_back(rel.ToDisplay(row.GetPointValue(GAD::kRelativeColumn)));
        absolute.push_back(abs.ToDisplay(row.GetPointValue(GAD::kAbsoluteColumn)));
        amount.push_back(quantity.ToDisplay(q));
        composition.push_back(q / 22414.0 * 28.01 * 100.0);
        time.push_back(TabBenchMinutes(minute));
        std::snprintf(text, sizeof text, "%04d", minute - last);
        elapsed.push_back(CStr::FromUtf8(text));
        po.push_back(NAN);
        last = minute;
    }
    // Makes the results count as used, so the compiler cannot drop the loop that filled them.
    benchmark::DoNotOptimize(po.data());
    benchmark::DoNotOptimize(elapsed.data());
}

void BM_IsothermTabularPart(benchmark::State& state) {
    for (auto _ : state) TabBenchPart();
}
BENCHMARK(BM_IsothermTabularPart)->Unit(benchmark::kMillisecond);

void BM_IsothermTabularPlain(benchmark::State& state) {
    for (auto _ : state) TabBenchPlain();
}
BENCHMARK(BM_IsothermTabularPlain)->Unit(benchmark::kMillisecond);

// Passes both functions to one timing loop. Each takes no arguments and finds its data through
// TabBenchData, so they can run in either order.
void BM_IsothermTabularAgainstPlain(benchmark::State& state) { TimeAgainstPlain(state, TabBenchPart, TabBenchPlain); }
BENCHMARK(BM_IsothermTabularAgainstPlain)->Unit(benchmark::kMillisecond);

} // namespace
