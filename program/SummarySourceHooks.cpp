// The summary page's sources among the report kinds above its folder: BJH, Dollimore-Heal,
// Horvath-Kawazoe, Dubinin, MP and the DFT kinds. Each answers only for a kind of its own class.

#include "program/InstallSubsystems.h"

#include "reporttypes/dft/calc/CDFTCalc.h"
#include "reporttypes/dft/report/CDFTReportType.h"
#include "reporttypes/mesopore/bjh/CBJHAdReportType.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"
#include "reporttypes/mesopore/bjh/CDHReportTypes.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"
#include "reporttypes/micropore/dubinin/DubininEnums.h"
#include "reporttypes/micropore/hk/CHKReportType.h"
#include "reporttypes/micropore/mp/CMPMethodReportType.h"
#include "reporttypes/micropore/mp/SMPResults.h"
#include "reporttypes/summary/SummarySources.h"

namespace {

bool IsSummaryClass(const CReportType& kind, std::uint16_t reportId) {
    switch (reportId) {
    case 106: return dynamic_cast<const CBJHAdReportType*>(&kind) != nullptr;
    case 107: return dynamic_cast<const CBJHDesReportType*>(&kind) != nullptr;
    case 108: return dynamic_cast<const CHKReportType*>(&kind) != nullptr;
    case 109: return dynamic_cast<const CDubininReportType*>(&kind) != nullptr;
    case 110: return dynamic_cast<const CMPMethodReportType*>(&kind) != nullptr;
    case 118: return dynamic_cast<const CDFTPoreSizeReportType*>(&kind) != nullptr;
    case 119: return dynamic_cast<const CDFTSurfaceEnergyReportType*>(&kind) != nullptr;
    case 120: return dynamic_cast<const CDHAdReportType*>(&kind) != nullptr;
    case 121: return dynamic_cast<const CDHDesReportType*>(&kind) != nullptr;
    case 125: return dynamic_cast<const CDFTDualModelReportType*>(&kind) != nullptr;
    default: return false;
    }
}

} // namespace

void InstallSummarySources() {
    SummarySourceHooks& hooks = SummarySources();
    hooks.isExpectedClass = IsSummaryClass;
    hooks.poreFigures = [](const CReportType& kind, SSummaryPoreFigures& f) {
        const auto* bjh = dynamic_cast<const CBJHBaseReportType*>(&kind);
        if (!bjh) return false;
        f.totalArea = bjh->GetTotalArea();
        f.totalVolume = bjh->GetTotalPoreVolume();
        f.averageSize = bjh->GetAveragePoreSize();
        f.minimumSize = bjh->GetMinimumPoreSize();
        f.maximumSize = bjh->GetMaximumPoreSize();
        return true;
    };
    hooks.poreSizeAtPressure = [](const CReportType& kind, double pressure, const CStr& adsorptive) {
        const auto* bjh = dynamic_cast<const CBJHAdReportType*>(&kind);
        return bjh ? bjh->PoreSizeAtPressure(pressure, adsorptive) : 0.0;
    };
    hooks.hkFigures = [](const CReportType& kind, SSummaryHKFigures& f) {
        const auto* hk = dynamic_cast<const CHKReportType*>(&kind);
        if (!hk) return false;
        f.poreVolume = hk->GetTotalPoreVolume().Get();
        f.relativePressure = hk->GetTotalVolumePressure().Get();
        f.poreWidth = hk->GetMedianPoreWidth().Get();
        return true;
    };
    hooks.dubininFigures = [](const CReportType& kind, SSummaryDubininFigures& f) {
        const auto* dub = dynamic_cast<const CDubininReportType*>(&kind);
        if (!dub) return false;
        f.astakhovEnabled = dub->m_methodFlags[DUB_FLAG_ASTAKHOV] != 0;
        f.radushkevichEnabled = dub->m_methodFlags[DUB_FLAG_RADUSHKEVICH] != 0;
        f.astakhovArea = dub->GetAstakhovArea().Get();
        f.astakhovVolume = dub->GetAstakhovVolume().Get();
        f.radushkevichArea = dub->GetRadushkevichArea().Get();
        f.radushkevichCapacity = dub->GetRadushkevichCapacity().Get();
        return true;
    };
    hooks.mpFigures = [](const CReportType& kind, SSummaryMPFigures& f) {
        const auto* mp = dynamic_cast<const CMPMethodReportType*>(&kind);
        // A first data set without results gives no figures: the run may still answer true. Nor
        // does one of a single interval, whose totals of 0 its parts call no result.
        const SMPResults* first = mp ? mp->GetResults(0) : nullptr;
        if (!first || !first->Valid || first->IntervalCount < 2) return false;
        f.surfaceArea = mp->GetTotalArea().Get();
        f.poreVolume = mp->GetTotalVolume().Get();
        f.firstBound = mp->GetLargestRadius().Get();
        f.secondBound = mp->GetSmallestRadius().Get();
        f.poreLength = mp->GetMeanHydraulicRadius().Get();
        return true;
    };
    // The DFT kinds keep no summary switch of their own yet: a computed kind is summarised. Its
    // run answers true after a failed first data set (its pages then show the messages), so the
    // first calculation itself must have succeeded.
    hooks.dftSummaryWanted = [](const CReportType& kind) {
        const auto* dft = dynamic_cast<const CDFTReportType*>(&kind);
        return dft && dft->GetResultCount() > 0 && dft->GetCalc(0)->IsOk();
    };
    hooks.dftSummaryItems = [](CReportType& kind, CReportPageData& page, CReportModel&, std::int32_t, GADList& list,
                               CReportDataItemBase* previous) -> CReportDataItemBase* {
        auto* dft = dynamic_cast<CDFTReportType*>(&kind);
        return dft ? dft->MakeSummaryPart(page, list, previous) : previous;
    };
}
