#pragma once
// Formats of the DFT report's texts, filled with their arguments in order (names go in as
// arguments, so a "%" in them stays as it is), and where its imported pore distributions live.

#include "foundation/CStr.h"
#include "foundation/MessageFormat.h"
#include "foundation/PositionalFormat.h"

#include <boost/format.hpp>

#include <memory>
#include <type_traits>
#include <vector>

class CDFTCalc;
class CDFTReportType;
class CImportedPoreDataSetList;
class GAD;

template <class... Args>
CStr DFTFormat(unsigned formatId, const Args&... args) {
    const CStr text(formatId);
    // Titles of texts only: plain substitution where the format allows it.
    if constexpr ((std::is_same_v<Args, CStr> && ...))
        if (std::optional<CStr> done = SubstitutePositional(text, {&args...})) return *std::move(done);
    boost::wformat format = FormatFromText(text);
    (format % ... % args);
    return CStr(format);
}

template <class... Args>
CStr DFTFormatText(const CStr& text, const Args&... args) {
    boost::wformat format = FormatFromText(text);
    (format % ... % args);
    return CStr(format);
}

// The imported distributions of the data set's sample (its report options), or of the report
// options that own the report type; null outside report options.
const CImportedPoreDataSetList* DFTImportedSetsOfSample(const GAD& dataSet);
const CImportedPoreDataSetList* DFTImportedSetsOfOwner(const CDFTReportType* owner);

// The first calculation of a report's list; the list may be empty (cleared, or a first data set
// that failed), and then the report type's stand-in for a missing one (a failed calculation).
std::shared_ptr<const CDFTCalc> FirstCalc(const CDFTReportType& reportType,
                                          const std::vector<std::shared_ptr<const CDFTCalc>>& calcs);
