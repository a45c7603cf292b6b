// The isotherm folder's benchmark sample: one kind over a collected table of `branch` adsorption
// points from p/po 0.01 to 0.99 and as many back down (desorption 5·x above), every data set a
// copy of it; and the loop that times a report against its plain counterpart in turn.
#pragma once

#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>

template <class Kind>
class IsothermBenchSample : public IGADSample {
public:
    explicit IsothermBenchSample(int branch)
        : kind(std::make_unique<Kind>(static_cast<CCoordSubset*>(nullptr))), m_branch(static_cast<std::uint16_t>(branch)) {
        kind->SetCollectErrors(false);
        kinds.Append(kind.get());
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
        collected->SetSize(static_cast<std::uint16_t>(2 * branch));
        for (int k = 0; k < 2 * branch; ++k) {
            const int step = k < branch ? k : 2 * branch - 1 - k;
            const double x = 0.01 + 0.98 * step / (branch - 1);
            const double q = 90.0 * 110.0 * x / ((89.0 * x + 1.0) * (1.0 - 0.95 * x)) + (k < branch ? 0.0 : 5.0 * x);
            collected->GetRow(static_cast<std::uint16_t>(k)) = CPressureData(x * 760.0, x, q);
        }
    }
    ~IsothermBenchSample() override { collected.reset(); }
    const CCoordSubset* GetReportOptionsSection() const override { return nullptr; }
    const CReportListBase& GetReportKinds() const override { return kinds; }
    bool IsReportSelected(ReportID) const override { return false; }
    CPressureTable* GetCollectedPressureTable() override { return collected.get(); }
    const CPressureTable* GetCollectedPressureTable() const override { return collected.get(); }
    CFileSpec GetSampleFileSpec() const override { return {}; }
    CStr GetSampleComment() const override { return {}; }
    const CGasCompressibilityBase* GetGasModel() const override { return nullptr; }
    int FillDataSet(GAD& dataSet) override {
        dataSet.Reset();
        dataSet.adsorptionCount = m_branch;
        dataSet.desorptionCount = m_branch;
        dataSet.FillPoints(*collected);
        return 0;
    }

    // The data sets, made at the first call.
    GADList& DataSets(int count) {
        if (m_list.GetCount() == 0) {
            for (int i = 0; i < count; ++i) {
                auto dataSet = std::make_unique<GAD>(this);
                FillDataSet(*dataSet);
                m_list.Append(std::move(dataSet));
            }
        }
        return m_list;
    }

    // DoPlotReport and every part into a report model of its own.
    void FullReport(int count, const char16_t* pageName) {
        GADList& list = DataSets(count);
        CReportModel model(u"bench");
        CReportPageData* page = model.AddPage(pageName);
        kind->DoPlotReport(list, count);
        CReportDataItemBase* previous = nullptr;
        for (int part = 0; part < kind->GetPartCount(); ++part) previous = kind->MakeReportPart(part, model, *page, list, previous);
        benchmark::DoNotOptimize(previous);
    }

    std::unique_ptr<Kind> kind;
    CReportListBase kinds;
    std::unique_ptr<CPressureTable> collected;

private:
    std::uint16_t m_branch;
    GADList m_list;  // last: its data sets go before the table and kinds they were filled from
};

// Both in turn within each iteration: the ratio of their times under the same load.
template <class Report, class Plain>
void TimeAgainstPlain(benchmark::State& state, Report report, Plain plain) {
    using Clock = std::chrono::steady_clock;
    double reportSeconds = 0.0, plainSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        report();
        const auto t1 = Clock::now();
        plain();
        const auto t2 = Clock::now();
        reportSeconds += std::chrono::duration<double>(t1 - t0).count();
        plainSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    state.counters["ratio"] = plainSeconds > 0.0 ? reportSeconds / plainSeconds : 0.0;
}
