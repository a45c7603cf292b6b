// The MP run over a report's data sets: each data set's points inside its own sample's range, the
// t-plot under the chosen thickness curve, its upper envelope from the origin, the 0.2 A grid,
// the smoothed quantity on it, and the area and volume distributions from the falling slopes.

#include "foundation/CCurveSmoother.h"
#include "foundation/CFileSpec.h"
#include "foundation/MessageFormat.h"
#include "reporttypebase/AmountTrend.h"
#include "reporttypes/micropore/mp/CMPMethodReportType.h"
#include "resources/ids/MPReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <cmath>
#include <new>
#include <span>
#include <vector>

namespace {

constexpr int kMPOverlayPathLength = 54;
constexpr std::uint32_t kMPSmootherPoints = 2500;
const char16_t* const kMPMemory = u"1002-  INTERNAL: Memory Exhausted Generating This Report";

} // namespace

const CThicknessFunction& CMPMethodReportType::GetThicknessCurve() const {
    return m_thicknessCurve == 0 ? static_cast<const CThicknessFunction&>(m_halsey)
                                 : static_cast<const CThicknessFunction&>(m_harkins);
}

std::vector<double> CMPMethodReportType::ThicknessGrid(double g1, double tLast, double& needed) {
    // The first multiple of 0.2 A strictly above g1; the small allowance keeps 8.6 / 0.2 from
    // landing one step short (b equal to g1, a zero-width interval).
    const double b = kGridStep * (std::floor(g1 / kGridStep + 1e-9) + 1.0);
    needed = tLast >= b ? std::trunc((tLast - g1) / kGridStep + 3.0) : 2.0;
    if (!(needed <= kMaxGrid)) return {};
    std::vector<double> grid(static_cast<std::size_t>(needed), 0.0);
    grid[1] = g1;
    if (grid.size() > 2) {
        grid[2] = b;
        for (std::size_t k = 3; k < grid.size(); ++k) grid[k] = grid[k - 1] + kGridStep;
    }
    return grid;
}

const SMPResults* CMPMethodReportType::GetResults(std::size_t index) const {
    if (index >= kMaxDataSets || m_dataSetFailed[index] != 0) return nullptr;
    return m_results[index].get();
}

namespace {

double MPFirstValue(const SMPResults* r, double SMPResults::*field) { return r && r->Valid ? r->*field : 0.0; }

} // namespace

DLength CMPMethodReportType::GetMeanHydraulicRadius() const {
    return DLength(MPFirstValue(GetResults(0), &SMPResults::MeanHydraulicRadius));
}
DSurfaceArea CMPMethodReportType::GetTotalArea() const { return DSurfaceArea(MPFirstValue(GetResults(0), &SMPResults::TotalArea)); }
DPoreVolume CMPMethodReportType::GetTotalVolume() const { return DPoreVolume(MPFirstValue(GetResults(0), &SMPResults::TotalVolume)); }
DLength CMPMethodReportType::GetLargestRadius() const { return DLength(MPFirstValue(GetResults(0), &SMPResults::LargestRadius)); }
DLength CMPMethodReportType::GetSmallestRadius() const { return DLength(MPFirstValue(GetResults(0), &SMPResults::SmallestRadius)); }

bool CMPMethodReportType::DoPlotReport(GADList& list, std::int32_t count) {
    if (count <= 0 || count > 65535) {
        AddNoSampleDataError();
        return false;
    }
    m_anyDataSetFailed = 0;
    m_dataSetFailed.fill(0);
    m_firstNoIntervalReason = 0;
    // Only the first 26 data sets have records.
    const auto n = static_cast<std::uint16_t>(std::min<std::int32_t>(count, static_cast<std::int32_t>(kMaxDataSets)));
    if (!PrepareDataSets(list, n)) return false;
    for (std::uint16_t i = 0; i < n; ++i) {
        if (m_dataSetFailed[i] != 0) continue;
        // Every volume and area of the method is an amount by way of the density factor.
        if (!AcceptsDensityFactor(list.GetAt(i))) {
            m_results[i].reset();
            m_dataSetFailed[i] = 1;
            m_anyDataSetFailed = 1;
            continue;
        }
        const unsigned reason = CalcDataSet(*m_dataSets[i], m_results[i]);
        if (!m_results[i] || m_results[i]->EntryCount < 2) {
            AddErrorMessage(reason != 0 ? reason : res::IDS_MP_NO_RESULT);
            m_dataSetFailed[i] = 1;
            m_anyDataSetFailed = 1;
            continue;
        }
        // One interval (an envelope of one chord from the origin, as a nonporous sample's t-plot
        // gives) distributes nothing: its parts show the record and say it holds no result; the
        // summary, which reads the run's texts, says why its figures are missing.
        if (m_results[i]->IntervalCount < 2) {
            AddErrorMessage(reason != 0 ? reason : res::IDS_MP_NO_RESULT);
            if (i == 0) m_firstNoIntervalReason = reason;
            continue;
        }
        // Said of a data set once its results stand, never ahead of the reason it has none.
        const CStr computed(res::IDS_MP_RESULT_NOTICE);
        if (computed != m_pointsNotice) {
            AddErrorText(computed);
            m_pointsNotice = computed;
        }
    }
    return true;
}

bool CMPMethodReportType::PrepareDataSets(GADList& list, std::uint16_t count) {
    count = static_cast<std::uint16_t>(std::min<std::size_t>(count, kMaxDataSets));
    const CStr notice(res::IDS_MP_PRIMARY_NOTICE);
    if (notice != m_prepareNotice) {
        AddErrorText(notice);
        m_prepareNotice = notice;
    }
    for (std::uint16_t i = 0; i < count; ++i) {
        const GAD& dataSet = list.GetAt(i);
        if (i > 0) {
            // The path is appended, never formatted: a "%" in it stays as it is.
            const CStr heading = CStr(res::IDS_MP_OVERLAY_PREFIX) + dataSet.GetSampleFile().GetCompactPath(kMPOverlayPathLength);
            if (std::find(m_overlayNotices.begin(), m_overlayNotices.end(), heading) == m_overlayNotices.end()) {
                AddErrorMessage(res::IDS_MP_OVERLAY_NOTICE);
                AddErrorText(heading);
                const auto empty = std::find_if(m_overlayNotices.begin(), m_overlayNotices.end(),
                                                [](const CStr& text) { return text.IsEmpty(); });
                if (empty != m_overlayNotices.end()) *empty = heading;
            }
        }
        m_dataSets[i].reset();
        std::unique_ptr<SMPDataSet> input(new (std::nothrow) SMPDataSet);
        if (!input) {
            AddErrorText(kMPMemory);
            return false;
        }
        input->DensityFactor = dataSet.densityFactor;
        dataSet.GetReportPoints(input->Points, GAD::kRelativeColumn, *this);
        input->HasPoints = input->Points.GetCount() >= 2 ? 1 : 0;
        m_dataSets[i] = std::move(input);
        if (m_dataSets[i]->HasPoints == 1) {
            m_results[i].reset();
            continue;
        }
        m_dataSetFailed[i] = 1;
        m_anyDataSetFailed = 1;
        AddErrorMessage(res::IDS_MP_NO_RESULT);
        if (i == 0) return false;
    }
    return true;
}

unsigned CMPMethodReportType::CalcDataSet(const SMPDataSet& dataSet, std::unique_ptr<SMPResults>& results) {
    // The t-plot with the origin first, sized to the data (never a fixed table).
    const std::size_t n = dataSet.Points.GetCount();
    std::vector<double> T(n + 1, 0.0), V(n + 1, 0.0);
    const CThicknessFunction& curve = GetThicknessCurve();
    for (std::size_t k = 1; k <= n; ++k) {
        const CVHPoint& point = dataSet.Points.GetAt(static_cast<std::uint16_t>(k - 1));
        T[k] = curve.Thickness(point.X());
        V[k] = point.Y();
    }
    // A quantity or factor that is not a number would carry into every slope after it: the
    // data set has no result, as when no slope rises from the origin. (A thickness outside its
    // equation's reach never joins the envelope.)
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!std::isfinite(dataSet.DensityFactor) || !std::all_of(V.begin(), V.end(), finite)) {
        results.reset(new (std::nothrow) SMPResults(0));
        return 0;
    }
    // Amounts that are all 0 have no envelope; amounts that are all equal or fall as the pressure
    // rises leave one of the first point alone, whose chord from the origin would stand as the
    // area (544 to 885 m2/g of a flat isotherm) of a sample with no t-plot behind it.
    unsigned reason = 0;
    const EAmountTrend trend = AmountTrendOf(std::span<const CVHPoint>(dataSet.Points.begin(), dataSet.Points.end()));
    switch (trend) {
    case EAmountTrend::None: reason = res::IDS_MP_NO_AMOUNT; break;
    case EAmountTrend::Flat: reason = res::IDS_MP_AMOUNTS_FLAT; break;
    case EAmountTrend::Falling: reason = res::IDS_MP_AMOUNTS_FALL; break;
    case EAmountTrend::Settles:
    case EAmountTrend::Rises: break;
    }
    if (reason != 0) {
        results.reset(new (std::nothrow) SMPResults(0));
        return reason;
    }
    // A plateau that settles (a micropore filling measured from above its filling pressure) is
    // taken as it is; where its envelope holds no interval to distribute, the pores filled below
    // the first point, and that is the reason, not a t-plot that never rises.
    const unsigned noInterval = trend == EAmountTrend::Settles ? res::IDS_MP_PLATEAU_ONLY : 0u;

    // The upper envelope: from the origin, always the steepest chord. Only points of greater
    // thickness are candidates (a zero thickness or a repeated one would divide by zero).
    std::vector<double> envT, envV;
    std::size_t c = 0;
    while (c < n) {
        double best = -1.0;
        std::size_t bestIndex = 0;
        for (std::size_t j = c + 1; j <= n; ++j) {
            if (!(T[j] > T[c])) continue;
            const double slope = (V[j] - V[c]) / (T[j] - T[c]);
            if (slope > best) {
                best = slope;
                bestIndex = j;
            }
        }
        if (bestIndex == 0 || !(best > 0.0)) break;
        envT.push_back(T[bestIndex]);
        envV.push_back(V[bestIndex]);
        c = bestIndex;
    }
    if (envT.empty()) {
        results.reset(new (std::nothrow) SMPResults(0));
        return noInterval;
    }

    const double g1 = envT.front();
    const double tLast = envT.back();
    double needed = 0.0;
    const std::vector<double> G = ThicknessGrid(g1, tLast, needed);
    if (G.empty()) {
        AddErrorText(u"1093-  INTERNAL: MP internal table overrun.");
        AddErrorText(CStr().AssignFormat(FormatFromText(CStr(u"      first intvl= %#g, last intvl=%#g")) % g1 % tLast));
        AddErrorText(CStr().AssignFormat(FormatFromText(CStr(u"      (last-first)/%d = %ld entries needed.")) % kGridStep
                                         % static_cast<long>(std::min(needed, 1e9))));
        m_anyDataSetFailed = 1;
        results.reset();
        return 0;
    }
    const auto N = static_cast<unsigned>(G.size());

    results.reset();
    std::unique_ptr<SMPResults> record(new (std::nothrow) SMPResults(static_cast<std::uint16_t>(N)));
    if (!record || record->AllocationFailed != 0) {
        m_anyDataSetFailed = 1;
        AddErrorText(kMPMemory);
        return 0;
    }
    SMPResults& r = *record;
    r.IntervalCount = static_cast<std::uint16_t>(N - 1);

    CCurveSmoother smoother;
    smoother.Build(envT.data(), envV.data(), static_cast<std::uint32_t>(envT.size()), 0, false, false, kMPSmootherPoints);
    std::vector<double> Q(N, 0.0);
    Q[1] = envV.front();
    // The last grid value may lie up to one step past the last envelope point, where the
    // smoother holds its end value: that flat piece would read as one more pore at the largest
    // radius. The envelope's last chord goes on there instead.
    const std::size_t e = envT.size();
    const double lastSlope = e >= 2 ? (envV[e - 1] - envV[e - 2]) / (envT[e - 1] - envT[e - 2]) : 0.0;
    for (unsigned k = 2; k < N; ++k)
        Q[k] = G[k] <= tLast ? smoother.Evaluate(G[k]) : envV[e - 1] + lastSlope * (G[k] - tLast);

    const double f = dataSet.DensityFactor;
    double previous = 0.0;
    for (unsigned i = 0; i + 1 < N; ++i) {
        const double slope = (Q[i + 1] - Q[i]) * f * 10000.0 / (G[i + 1] - G[i]);
        r.IncrementalArea[i] = i >= 1 ? previous - slope : 0.0;
        r.Radius[i] = G[i + 1];
        r.AverageRadius[i] = (G[i] + G[i + 1]) * 0.5;
        if (i == 0) r.SurfaceArea = slope;
        previous = slope;
    }
    const std::size_t m = r.IntervalCount;
    for (std::vector<double>* array :
         {&r.CumulativeArea, &r.AreaDistribution, &r.IncrementalVolume, &r.CumulativeVolume, &r.VolumeDistribution})
        (*array)[m] = 0.0;
    for (std::size_t i = 1; i + 1 < N; ++i) {
        const double width = r.Radius[i] - r.Radius[i - 1];
        r.CumulativeArea[i] = r.IncrementalArea[i] + r.CumulativeArea[i - 1];
        r.AreaDistribution[i] = r.IncrementalArea[i] / width;
        r.IncrementalVolume[i] = r.IncrementalArea[i] * 0.0001 * r.AverageRadius[i];
        r.CumulativeVolume[i] = r.IncrementalVolume[i] + r.CumulativeVolume[i - 1];
        r.VolumeDistribution[i] = r.IncrementalVolume[i] / width;
    }
    r.TotalArea = r.CumulativeArea[m - 1];
    r.TotalVolume = r.CumulativeVolume[m - 1];
    r.LargestRadius = r.Radius[m - 1];
    r.SmallestRadius = r.Radius[0];
    r.MeanHydraulicRadius = r.TotalArea != 0.0 ? r.TotalVolume * 10000.0 / r.TotalArea : 0.0;
    // Quantities so large that a slope or sum overflows give no figure worth showing.
    bool usable = std::isfinite(r.SurfaceArea) && std::isfinite(r.TotalArea) && std::isfinite(r.TotalVolume)
                  && std::isfinite(r.MeanHydraulicRadius);
    for (const std::vector<double>* array : {&r.IncrementalArea, &r.CumulativeArea, &r.AreaDistribution, &r.IncrementalVolume,
                                             &r.CumulativeVolume, &r.VolumeDistribution, &r.Radius, &r.AverageRadius})
        usable = usable && std::all_of(array->begin(), array->end(), finite);
    if (!usable) {
        results.reset(new (std::nothrow) SMPResults(0));
        return 0;
    }
    r.Valid = 1;
    results = std::move(record);
    return r.IntervalCount < 2 ? noInterval : 0u;
}
