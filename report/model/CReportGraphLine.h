#pragma once
// A vertical reference line of a graph at an x value, in display order after the curves.

#include "report/model/ReportColor.h"

#include <cstdint>

struct CReportGraphLine {
    std::int32_t kind = 1;  // vertical line
    std::uint8_t visible = 1;
    COLORREF color = 0;
    std::int32_t penStyle = 0;
    std::int32_t xAxisId = 1;
    std::int32_t yAxisId = 2;
    double xValue = 0.0;
};
