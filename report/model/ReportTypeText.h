#pragma once
// Texts of report-type identifiers and axis scales, and the helpers report types call while
// they build their pages or read old streams.

#include "foundation/CStr.h"
#include "foundation/TFormattedNumeric.h"
#include "report/model/SReportResults.h"

#include <iosfwd>

class CTableColumnInfo;

// The display name of a report-type identifier (aliases share a name); unknown ones show the
// "no value" text.
CStr ReportTypeIdToText(ReportID id);
CStr ScaleToText(ScaleEnum scale);
// A kind's name where a line or a message puts its own separator or word after it: without the
// ":" a name may end in (the DFT kinds' names do), so "Name: No" never reads "Name:: No".
CStr ReportNameInText(const CStr& name);

// How a report column takes its number format from a quantity's descriptor. Forms 0 and 1 take
// the descriptor's format as fixed or scientific; form 2 turns scientific at and beyond the
// given bounds. Any other form leaves the column as it is.
struct SColumnFormatDesc {
    int form = 0;
    const TNumericDesc<double>* desc = nullptr;
    double lower = 0.0;
    double upper = 0.0;
    bool flag = false;  // carried with the description; the column has no use for it
};
void ApplyColumnFormat(CTableColumnInfo& column, const SColumnFormatDesc& format);

// Reads past a record that old report-type streams hold: two texts (tagged, or 80 narrow bytes),
// then 4, 2 and 2 bytes. False when the stream ended inside it.
bool SkipLegacyReportRecord(std::istream& in);
