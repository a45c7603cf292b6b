// The sample's user-defined report over 26 data sets of 2,000 points, one slot whose script reads
// every isotherm (DoPlotReport, then every part laid out), against RunScriptJob of the same script
// on the same values handed over as plain arrays. Target: the report within twice the plain job.

#include <benchmark/benchmark.h>

#include <boost/python.hpp>

#include "conditions/CPressureTable.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"
#include "udr/CPyManager.h"
#include "udr/CUDRScripts.h"
#include "udr/CUDRSubReport.h"
#include "udr/CUDRType.h"
#include "udr/SampleScript.h"

#include <cmath>
#include <memory>

namespace sample_udr_bench {

// PlainJob files set 0 as the main isotherm and sets 1 to 25 as overlays. The script takes samples
// 0 to 8 through vht.isotherm and the overlay keys 9 to 25 directly: 9 + 17 = 26, so each set
// enters the total once.
constexpr int kSets = 26;
// Relative divides by kPoints - 1, so this must stay at 2 or more.
constexpr int kPoints = 2000;

// vht.isotherm reaches the first eight overlays; the others are read from the input itself.
constexpr char16_t kScript[] = u"import vht\n"
                               u"import numpy as np\n"
                               u"total = 0.0\n"
                               u"for i in range(9):\n"
                               u"    p, q = vht.isotherm(sample_number=i)[:2]\n"
                               u"    total += float(q.sum())\n"
                               u"for k, iso in vht._param['Overlay'].items():\n"
                               u"    if k > 8:\n"
                               u"        total += float(np.array(iso[2]).sum())\n"
                               u"vht.summary('Total').add('s', ['total'], [repr(total)])\n";

// Spaces the points evenly from 1e-4 at r = 0 to 0.99 at r = 1999, a step of about 0.000495. The
// product with r is already a double when it is divided, so no integer division cuts it.
double Relative(int r) { return 1e-4 + (0.99 - 1e-4) * r / (kPoints - 1); }
// A curve that rises and flattens, scaled by 100 + set so that no two sets hold the same
// quantities. At the last point, 0.99 / 5.95 is about 0.1664, which gives 16.64 for set 0 and
// 20.80 for set 25.
double Quantity(int set, int r) { return (100.0 + set) * Relative(r) / (1.0 + 5.0 * Relative(r)); }

// The least a sample must answer for a GAD to be built on it: most getters return null or an empty
// value, and only the kinds list and the pressure table are real objects.
class BenchSample : public IGADSample {
public:
    BenchSample() {
        kinds.SetOwning(false);
        table = std::make_unique<CPressureTable>(kinds);
    }
    // The table was built from kinds, so it goes first. The member order, kinds before table,
    // gives the same sequence and should be kept.
    ~BenchSample() override { table.reset(); }
    const CCoordSubset* GetReportOptionsSection() const override { return nullptr; }
    const CReportListBase& GetReportKinds() const override { return kinds; }
    bool IsReportSelected(ReportID) const override { return false; }
    CPressureTable* GetCollectedPressureTable() override { return table.get(); }
    const CPressureTable* GetCollectedPressureTable() const override { return table.get(); }
    CFileSpec GetSampleFileSpec() const override { return {}; }
    CStr GetSampleComment() const override { return {}; }
    const CGasCompressibilityBase* GetGasModel() const override { return nullptr; }
    // Leaves the data set as it is: FillList writes the points itself.
    int FillDataSet(GAD&) override { return 0; }

    CReportListBase kinds;
    std::unique_ptr<CPressureTable> table;
};

// Each data set is built with the sample's address, so callers declare the sample before the list;
// locals are destroyed in reverse, and the list goes first.
void FillList(BenchSample& sample, GADList& list) {
    for (int s = 0; s < kSets; ++s) {
        auto dataSet = std::make_unique<GAD>(&sample);
        for (int r = 0; r < kPoints; ++r) {
            // The arguments are absolute pressure, relative pressure and quantity. For set 0 the
            // last row is 752.4, 0.99 and about 16.64; columns 3 and 4 then repeat the pressure
            // and the quantity.
            CPressureData row(Relative(r) * 760.0, Relative(r), Quantity(s, r));
            row.Values.Columns[3] = Relative(r) * 760.0;
            row.Values.Columns[4] = Quantity(s, r);
            dataSet->points.AppendRow(std::move(row));
        }
        // The count covers all 2,000 rows, which leaves none for a desorption branch.
        dataSet->adsorptionCount = kPoints;
        list.Append(std::move(dataSet));
    }
}

void BM_SampleUserDefinedReport(benchmark::State& state) {
    SetPythonHome(u"/usr/lib/python3/dist-packages/");
    // Error texts are dropped during the run; a failed report shows in the loop's check of the
    // part count instead.
    SetUDRErrorPresenter([](const CStr&) {});
    BenchSample sample;
    GADList list;
    FillList(sample, list);
    NGasAds::CUDRType kind(static_cast<CCoordSubset*>(nullptr));
    auto configs = kind.GetConcreteState();
    // Only slot 0 gets a script, through the id AddScript returns, which is why the loop expects
    // exactly one part. Overlays are switched on because the script reads samples beyond the
    // first.
    configs->configs[0]->scriptId = configs->scripts->AddScript(u"bench.py", kScript);
    configs->configs[0]->inUse = 1;
    configs->configs[0]->overlays = 1;
    kind.DoPlotReport(list, 1);  // the interpreter and numpy, once
    for (auto _ : state) {
        if (!kind.DoPlotReport(list, 1) || kind.GetPartCount() != 1) state.SkipWithError("the report made no part");
        // A new model for each pass keeps pages from piling up between iterations; building it is
        // part of the measured time.
        auto model = MakeReportModel(u"Bench");
        for (int part = 0; part < kind.GetPartCount(); ++part) {
            CReportPageData* page = model->AddPage(kind.GetPartTitle(part));
            kind.MakeReportPart(part, *model, *page, list, nullptr);
        }
    }
    SetUDRErrorPresenter({});
}
// Wall time decides the iteration count, so waiting for work on another thread is counted too. All
// three benchmarks use the same clock and unit, which makes their figures comparable.
BENCHMARK(BM_SampleUserDefinedReport)->Unit(benchmark::kMillisecond)->UseRealTime();

// The report's job alone: the copies of the data sets and the run, without the report around it.
void BM_SampleScriptJob(benchmark::State& state) {
    SetPythonHome(u"/usr/lib/python3/dist-packages/");
    BenchSample sample;
    GADList list;
    FillList(sample, list);
    for (auto _ : state) {
        // Each pass needs a new sub-report: the check below counts its output, and a reused one
        // could still hold the summary of the pass before.
        auto job = std::make_shared<NGasAds::CPyScript>(std::make_shared<CUDRSubReport>(), u"", NGasAds::ReferencedReports{},
                                                        CPressureRange(), list, kSets, kScript);
        RunScriptJob(nullptr, job);
        // The script creates its summary in its last statement, so a count of 1 also shows that
        // the run got that far.
        if (job->GetOutput()->GetCount() != 1) state.SkipWithError("the script made no summary");
    }
}
BENCHMARK(BM_SampleScriptJob)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same script over the same values as plain arrays in the isotherm lists.
class PlainJob : public CUDRScriptBase {
public:
    PlainJob() : CUDRScriptBase(std::make_shared<CUDRSubReport>(), u"", kScript) {}
    CStr GetDataType() const override { return u"Physisorption"; }
    // Builds for each set a list of ten entries whose order matters: relative pressure, absolute
    // pressure, quantity, two columns of ones, the point count, three zeros and an empty text. The
    // script reads the quantity as iso[2], so it must stay third. Five columns of 2,000 values for
    // 26 sets make 260,000 floats to convert per job.
    bool FillInputData(boost::python::dict& input) override {
        boost::python::dict overlays;
        for (int s = 0; s < kSets; ++s) {
            std::vector<double> relative, absolute, quantity, ones(kPoints, 1.0);
            // The same two functions as in FillList, so both kinds of job add up the same numbers.
            for (int r = 0; r < kPoints; ++r) {
                relative.push_back(Relative(r));
                absolute.push_back(Relative(r) * 760.0);
                quantity.push_back(Quantity(s, r));
            }
            boost::python::list iso;
            iso.append(ToPyFloatList(relative));
            iso.append(ToPyFloatList(absolute));
            iso.append(ToPyFloatList(quantity));
            iso.append(ToPyFloatList(ones));
            iso.append(ToPyFloatList(ones));
            iso.append(kPoints);
            iso.append(0.0);
            iso.append(0.0);
            iso.append(0.0);
            iso.append("");
            // Overlay keys are the set numbers and start at 1; the script's test k > 8 depends on
            // that.
            if (s == 0)
                input["Isotherm"] = iso;
            else
                overlays[s] = iso;
        }
        input["Overlay"] = overlays;
        return true;
    }
};

void BM_PlainScriptJob(benchmark::State& state) {
    SetPythonHome(u"/usr/lib/python3/dist-packages/");
    // One run ahead of the loop, so that starting the interpreter and importing numpy are not
    // timed.
    RunScriptJob(nullptr, std::make_shared<PlainJob>());
    for (auto _ : state) {
        auto job = std::make_shared<PlainJob>();
        RunScriptJob(nullptr, job);
        if (job->GetOutput()->GetCount() != 1) state.SkipWithError("the script made no summary");
    }
}
BENCHMARK(BM_PlainScriptJob)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace sample_udr_bench
