/*
 * Starts the second series as all NaN and copies only the overlap: lengths 3 and 2 leave a NaN at
 * index 2, and surplus values are dropped.
 */
#include "report/model/SReportResults.h"

#include <limits>

SReportResults::SReportResults(const CStr& name, const CStr& label, const std::vector<double>& first, const std::vector<double>& second)
    : name(name), label(label), first(first) {
    this->second.assign(first.size(), std::numeric_limits<double>::quiet_NaN());
    for (std::size_t i = 0; i < first.size() && i < second.size(); ++i) this->second[i] = second[i];
}
