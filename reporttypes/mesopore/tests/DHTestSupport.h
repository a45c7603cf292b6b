#pragma once
// The BJH reference sample with the two Dollimore-Heal kinds beside the two BJH kinds.

#include "BJHReportTestSupport.h"
#include "reporttypes/mesopore/bjh/CDHReportTypes.h"

class DHSample : public BJHSample {
public:
    DHSample() : BJHSample(u"/data/dh.SMP") {
        dhAd = std::make_unique<CDHAdReportType>(&options);
        dhDes = std::make_unique<CDHDesReportType>(&options);
        for (CBJHBaseReportType* kind : {static_cast<CBJHBaseReportType*>(dhAd.get()), static_cast<CBJHBaseReportType*>(dhDes.get())}) {
            kinds.Append(kind);
            kind->range.Set(0.0, 1.0, 1);
            kind->minPoreSize = 0.0;
            kind->maxPoreSize = 1e9;
        }
        // The point table keeps a selection per kind: made again over all four.
        collected = std::make_unique<CPressureTable>(kinds);
        SetBranch(std::vector<double>(std::begin(poreref::kBranchX), std::end(poreref::kBranchX)),
                  std::vector<double>(std::begin(poreref::kBranchY), std::end(poreref::kBranchY)), false);
    }
    ~DHSample() override { collected.reset(); }

    std::unique_ptr<CDHAdReportType> dhAd;
    std::unique_ptr<CDHDesReportType> dhDes;
};
