#pragma once
// The report of a multi-type user-defined report document: its script runs, and each output
// item becomes one page.

#include "foundation/CStr.h"

class CReportHeaderData;

namespace NMultiType {
class CUDRType;
}

// Runs the document's script and shows one page per output item at the default destination;
// message 1568 when no page results.
void ProduceUserDefinedReport(NMultiType::CUDRType& document);
// Runs the document's script into its output list and its page's controls; false when no
// interpreter could run it (the report's error list says so).
bool RunUserReportScript(NMultiType::CUDRType& document, bool print);
// Item n's title; with other items of that title, the kind in parentheses, numbered when the
// kind repeats too.
CStr MakeDocumentPartName(const NMultiType::CUDRType& document, int n);
void AddUserReportHeader(const NMultiType::CUDRType& document, CReportHeaderData& header);
