#pragma once
// The small enumerations of the BJH and Dollimore-Heal settings and their display texts. Every
// label function answers text 3433 for a value outside its enumeration; the 16-bit ones are
// read unsigned. The Kelvin-radius correction is CBJHCalc::ECorrection (GetBJHCorrectionLabel).

#include "foundation/CStr.h"

#include <cstdint>

// The tabular column codes.
enum BJHColumnEnum : std::uint16_t {
    eBJHColNone = 0,
    eBJHColAverageSize = 1,
    eBJHColIncVolume = 2,
    eBJHColCumVolume = 3,
    eBJHColDVdD = 4,
    eBJHColDVdLogD = 5,
    eBJHColIncArea = 6,
    eBJHColCumArea = 7,
    eBJHColDAdD = 8,
    eBJHColDAdLogD = 9,
    eBJHColPressureRange = 10,
    eBJHColSizeRange = 11,
};

// What a plot shows (plotKind) or adds to it (overlayData).
enum BJHPlotDataEnum : std::uint16_t {
    eBJHPlotNothing = 0,
    eBJHPlotOverlays = 1,
    eBJHPlotCumVolume = 2,
    eBJHPlotDVdD = 3,
    eBJHPlotDVdLogD = 4,
    eBJHPlotCumArea = 5,
    eBJHPlotDAdD = 6,
    eBJHPlotDAdLogD = 7,
    eBJHPlotImported = 8,
};

// The index of a plot among the six.
enum BJHPlotEnum : std::int32_t {
    eBJHCumVolumePlot = 0,
    eBJHDVdDPlot = 1,
    eBJHDVdLogDPlot = 2,
    eBJHCumAreaPlot = 3,
    eBJHDAdDPlot = 4,
    eBJHDAdLogDPlot = 5,
};

// The index of a report part among the eight switches.
enum BJHReportEnum : std::uint16_t {
    eBJHTabularPart = 0,
    eBJHFirstPlotPart = 1,
    eBJHSummaryFlag = 7,
};

enum BJHTabularReportEnum : std::uint16_t { eBJHTabularFixed = 0, eBJHTabularIntervals = 1 };

enum ECumPlotDataEnum : std::uint16_t { eCumForward = 0, eCumBackward = 1 };

CStr GetBJHColumnLabel(const BJHColumnEnum& value);
CStr GetBJHPlotDataLabel(const BJHPlotDataEnum& value);
CStr GetBJHPlotLabel(const BJHPlotEnum& value);
CStr GetBJHReportLabel(const BJHReportEnum& value);
CStr GetBJHTabularReportLabel(const BJHTabularReportEnum& value);
CStr GetCumPlotDataLabel(const ECumPlotDataEnum& value);
