#pragma once
// The report of one gas-adsorption sample: the data sets of the sample and of the overlay
// samples its report options name, the problems met on the way, and, given a report model, the
// pages (remarks, errors, one per part of every selected, available report kind), each with
// the sample's header. Without a model it is only the data-set list an interactive report
// editor shares.

#include "foundation/CStr.h"
#include "reporttypebase/GADList.h"

#include <array>
#include <cstddef>
#include <memory>
#include <vector>

class CGasAdsSample;
class CReportModel;

class CGasAdsReportGen : public GADList {
public:
    static constexpr std::size_t kOverlaySlots = 25;

    // All the work is done here; `model` may be null.
    CGasAdsReportGen(CGasAdsSample& sample, CReportModel* model);
    ~CGasAdsReportGen() override;
    CGasAdsReportGen(const CGasAdsReportGen&) = delete;
    CGasAdsReportGen& operator=(const CGasAdsReportGen&) = delete;

    // Kind 0: overlay missing; 1: a kind without parts; 2: a data set that could not be filled
    // (`failure` the collected data's answer); 3: a kind ticked on a sample with no data yet.
    // Kind 1 ends with `advice`, what to change so that the kind prints. An empty message is
    // not kept.
    void AddMessage(int kind, const CGasAdsSample* sample, const CStr& text, int failure, const CStr& advice = CStr());

    const std::vector<CStr>& GetMessages() const { return m_messages; }
    // The overlay sample opened for slot `slot`; null for an empty slot.
    CGasAdsSample* GetOverlaySample(std::size_t slot) const;

private:
    void CollectOverlays();
    void BuildPages(CReportModel& model);

    CGasAdsSample& m_sample;
    std::array<std::unique_ptr<CGasAdsSample>, kOverlaySlots> m_overlays;
    std::vector<CStr> m_messages;
};
