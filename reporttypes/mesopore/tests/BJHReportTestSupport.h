#pragma once
// A sample whose report options hold both BJH kinds, with its collected table over them: the
// rows are one desorption branch (falling pressures) or one adsorption branch, and the kinds
// take every point and every pore size unless a test narrows them.

#include "PoreReferenceData.inc"
#include "reporttypebase/GADList.h"
#include "reporttypes/mesopore/bjh/CBJHAdReportType.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"
#include "reporttypes/surface/tests/SurfaceTestSupport.h"

#include <iterator>
#include <memory>
#include <utility>
#include <vector>

constexpr double kBJHTestFactor = 0.0015468;

class BJHSample : public TestSample {
public:
    explicit BJHSample(CStr file = u"/data/bjh.SMP", bool withKinds = true) : TestSample({}), file(std::move(file)) {
        if (withKinds) {
            ad = std::make_unique<CBJHAdReportType>(&options);
            des = std::make_unique<CBJHDesReportType>(&options);
            kinds.Append(ad.get());
            kinds.Append(des.get());
            for (CBJHBaseReportType* kind : {static_cast<CBJHBaseReportType*>(ad.get()), static_cast<CBJHBaseReportType*>(des.get())}) {
                kind->range.Set(0.0, 1.0, 1);
                kind->minPoreSize = 0.0;
                kind->maxPoreSize = 1e9;
                kind->correction = CBJHCalc::eBJHStandard;
            }
        }
        collected = std::make_unique<CPressureTable>(kinds);
        collected->RemoveAll();
        SetBranch(std::vector<double>(std::begin(poreref::kBranchX), std::end(poreref::kBranchX)),
                  std::vector<double>(std::begin(poreref::kBranchY), std::end(poreref::kBranchY)), false);
    }
    ~BJHSample() override { collected.reset(); }

    CFileSpec GetSampleFileSpec() const override { return CFileSpec(file); }

    // The rows as one branch of the first cycle.
    void SetBranch(const std::vector<double>& x, const std::vector<double>& y, bool adsorption) {
        collected->RemoveAll();
        collected->SetSize(static_cast<std::uint16_t>(x.size()));
        for (std::size_t i = 0; i < x.size(); ++i)
            collected->GetRow(static_cast<std::uint16_t>(i)) = CPressureData(x[i] * 760.0, x[i], y[i]);
        adsorptionCount = adsorption ? static_cast<std::uint16_t>(x.size()) : 0;
        desorptionCount = adsorption ? 0 : static_cast<std::uint16_t>(x.size());
    }

    std::unique_ptr<GAD> MakeDataSet(double densityFactor = kBJHTestFactor, const char16_t* gas = u"N2") {
        auto dataSet = std::make_unique<GAD>(this);
        Refill(*dataSet, densityFactor, gas);
        return dataSet;
    }
    // The data set again from the current rows.
    void Refill(GAD& dataSet, double densityFactor = kBJHTestFactor, const char16_t* gas = u"N2") {
        FillDataSet(dataSet);
        dataSet.densityFactor = densityFactor;
        dataSet.gasName = CStr(gas);
    }

    std::unique_ptr<CBJHAdReportType> ad;
    std::unique_ptr<CBJHDesReportType> des;
    CStr file;
};
