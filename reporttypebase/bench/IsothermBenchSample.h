// The report kinds' benchmark fixture: a sample whose report kinds read one collected isotherm
// table, as a sample document's do, so that data sets fill from it; the data sets a report
// reads; a report run whole into a report model (the loop that times a report against its
// plain counterpart is in BenchAgainstPlain.h). Each bench chooses the kinds, the points and
// what its data sets carry.
#pragma once

#include "conditions/CPressureData.h"
#include "conditions/CPressureTable.h"
#include "datafiles/CCoordSubset.h"
#include "report/model/CReportListBase.h"
#include "report/model/CReportModel.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTypeBase.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/GADList.h"
#include "reporttypebase/IGADSample.h"
#include "reporttypebase/bench/BenchAgainstPlain.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

// A report-options section, for kinds that must belong to one.
class BenchReportOptions : public CCoordSubset {
public:
    explicit BenchReportOptions(CCoordSubset* parent = nullptr) : CCoordSubset(parent) {}
    std::uint16_t GetSubsetId() const override { return 338; }
    void Reset() override {}
};

class IsothermBenchSample : public IGADSample {
    // First: the kinds go after the table and the data sets that read them.
    std::vector<std::unique_ptr<CReportTypeBase>> m_owned;

public:
    // A kind owned by the sample, appended to its report list.
    template <class Kind>
    Kind& AddKind(CCoordSubset* owner = nullptr) {
        return Own(std::make_unique<Kind>(owner));
    }
    template <class Kind>
    Kind& Own(std::unique_ptr<Kind> kind) {
        Kind& added = *kind;
        kinds.Append(&added);
        m_owned.push_back(std::move(kind));
        return added;
    }

    // The collected table over the kinds appended so far: `rows` rows, row k being `row(k)`.
    template <class RowOf>
    void Collect(int rows, RowOf row) {
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
        collected->SetSize(static_cast<std::uint16_t>(rows));
        for (int k = 0; k < rows; ++k) collected->GetRow(static_cast<std::uint16_t>(k)) = row(k);
    }

    // A closed loop: `branch` adsorption points from p/po 0.01 to 0.99 (a BET shape of C 90 and
    // Vm 110 turning up near saturation) and as many back down, 5·x above.
    void CollectLoop(int branch) {
        adsorption = desorption = branch;
        Collect(2 * branch, [branch](int k) {
            const int step = k < branch ? k : 2 * branch - 1 - k;
            const double x = 0.01 + 0.98 * step / (branch - 1);
            const double q = 90.0 * 110.0 * x / ((89.0 * x + 1.0) * (1.0 - 0.95 * x)) + (k < branch ? 0.0 : 5.0 * x);
            return CPressureData(x * 760.0, x, q);
        });
    }

    const CCoordSubset* GetReportOptionsSection() const override { return options; }
    const CReportListBase& GetReportKinds() const override { return kinds; }
    bool IsReportSelected(ReportID) const override { return selected; }
    CPressureTable* GetCollectedPressureTable() override { return collected.get(); }
    const CPressureTable* GetCollectedPressureTable() const override { return collected.get(); }
    CFileSpec GetSampleFileSpec() const override { return file; }
    CStr GetSampleComment() const override { return {}; }
    const CGasCompressibilityBase* GetGasModel() const override { return nullptr; }
    // The collected rows in one branch or two, then what the sample gives every data set.
    int FillDataSet(GAD& dataSet) override {
        dataSet.Reset();
        dataSet.adsorptionCount = static_cast<std::uint16_t>(adsorption < 0 ? collected->GetCount() : adsorption);
        dataSet.desorptionCount = static_cast<std::uint16_t>(desorption);
        dataSet.FillPoints(*collected);
        if (carries) carries(dataSet);
        return 0;
    }

    // `count` data sets of this sample, made at the first call, each then set up by `setUp`.
    GADList& DataSets(int count, const std::function<void(GAD&)>& setUp = {});

    CReportListBase kinds;
    std::unique_ptr<CPressureTable> collected;
    const CCoordSubset* options = nullptr;
    bool selected = false;
    CFileSpec file;
    int adsorption = -1;  // -1: every collected row
    int desorption = 0;
    std::function<void(GAD&)> carries;

private:
    GADList m_list;  // last: its data sets go before the table and kinds they were filled from
};

// A data set of `sample`, filled and appended to `list`.
inline GAD& AppendBenchDataSet(GADList& list, IGADSample& sample) {
    auto dataSet = std::make_unique<GAD>(&sample);
    sample.FillDataSet(*dataSet);
    GAD& added = *dataSet;
    list.Append(std::move(dataSet));
    return added;
}

inline GADList& IsothermBenchSample::DataSets(int count, const std::function<void(GAD&)>& setUp) {
    if (m_list.GetCount() == 0)
        for (int i = 0; i < count; ++i) {
            GAD& dataSet = AppendBenchDataSet(m_list, *this);
            if (setUp) setUp(dataSet);
        }
    return m_list;
}

// DoPlotReport over `count` data sets, then every part onto one page of a report model of its
// own, each below the one before.
template <class Kind>
void RunBenchFullReport(Kind& kind, GADList& list, int count, const char16_t* pageName = u"page") {
    CReportModel model(u"bench");
    CReportPageData* page = model.AddPage(pageName);
    kind.DoPlotReport(list, count);
    CReportDataItemBase* previous = nullptr;
    for (int part = 0; part < kind.GetPartCount(); ++part) previous = kind.MakeReportPart(part, model, *page, list, previous);
    benchmark::DoNotOptimize(previous);
}

// DoPlotReport over `count` data sets, then each part on a page of its own, titled as the
// part; false, and no parts, when DoPlotReport fails.
template <class Kind>
bool RunBenchReportPagePerPart(Kind& kind, GADList& list, int count, const char16_t* modelName = u"bench") {
    if (!kind.DoPlotReport(list, count)) return false;
    CReportModel model(modelName);
    for (int part = 0; part < kind.GetPartCount(); ++part) {
        CReportPageData* page = model.AddPage(kind.GetPartTitle(part));
        benchmark::DoNotOptimize(kind.MakeReportPart(part, model, *page, list, nullptr));
    }
    return true;
}

