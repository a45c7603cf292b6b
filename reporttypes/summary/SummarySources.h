#pragma once
// What the summary page reads of the report kinds built after this folder (BJH and
// Dollimore-Heal pore distributions, Horvath-Kawazoe, Dubinin, MP and the DFT kinds). Each
// source checks the kind's class and answers false (or null) for another; the program installs
// them at start-up, and a source not installed counts as an absent kind.

#include "foundation/CStr.h"

#include <cstdint>
#include <functional>

class CReportDataItemBase;
class CReportModel;
class CReportPageData;
class CReportType;
class GADList;

// A pore distribution's figures of its first data set (internal units).
struct SSummaryPoreFigures {
    double totalArea = 0.0;
    double totalVolume = 0.0;
    double averageSize = 0.0;
    double minimumSize = 0.0;  // the pore window
    double maximumSize = 0.0;
};

struct SSummaryHKFigures {
    double poreVolume = 0.0;
    double relativePressure = 0.0;
    double poreWidth = 0.0;
};

struct SSummaryDubininFigures {
    bool astakhovEnabled = false;
    bool radushkevichEnabled = false;
    double astakhovArea = 0.0;
    double astakhovVolume = 0.0;
    double radushkevichArea = 0.0;
    double radushkevichCapacity = 0.0;
};

struct SSummaryMPFigures {
    double surfaceArea = 0.0;
    double poreVolume = 0.0;
    double firstBound = 0.0;   // the bound stored first
    double secondBound = 0.0;  // the bound stored second
    double poreLength = 0.0;
};

struct SummarySourceHooks {
    // Whether a kind found under a report id of these folders is of the class the summary reads.
    std::function<bool(const CReportType&, std::uint16_t reportId)> isExpectedClass;
    std::function<bool(const CReportType&, SSummaryPoreFigures&)> poreFigures;
    // The Kelvin pore size filled at a relative pressure, by a BJH adsorption kind; 0 for none.
    std::function<double(const CReportType&, double relativePressure, const CStr& adsorptive)> poreSizeAtPressure;
    std::function<bool(const CReportType&, SSummaryHKFigures&)> hkFigures;
    std::function<bool(const CReportType&, SSummaryDubininFigures&)> dubininFigures;
    std::function<bool(const CReportType&, SSummaryMPFigures&)> mpFigures;
    // Whether a DFT kind adds its summary items: its own switch, and a first data set that
    // computed (a run that failed there still answers true, so that its pages show why).
    std::function<bool(const CReportType&)> dftSummaryWanted;
    // The DFT kind's summary items below `previous`, given the page's running identifier; the
    // last item added (or `previous`).
    std::function<CReportDataItemBase*(CReportType&, CReportPageData&, CReportModel&, std::int32_t identifier,
                                       GADList&, CReportDataItemBase* previous)>
        dftSummaryItems;
};

SummarySourceHooks& SummarySources();
