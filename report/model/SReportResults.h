#pragma once
// The results a report hands to a user-defined report's script: named values and two series.

#include "foundation/CStr.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct SReportResults {
    explicit SReportResults(const CStr& name) : name(name) {}
    // The length comes from the first series; a shorter second one is padded with NaN, so both
    // always have that length.
    SReportResults(const CStr& name, const CStr& label, const std::vector<double>& first, const std::vector<double>& second);

    CStr name;
    std::map<std::string, double> values;  // "surface area", "bet constant", ...
    CStr label;
    std::vector<double> first;
    std::vector<double> second;
};

using ReportID = std::uint16_t;
// An axis scale choice, 0 to 3.
using ScaleEnum = int;
