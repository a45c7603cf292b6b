#pragma once
// A report as an XML file other programs read: one element per page and item, in list order,
// texts in UTF-8, numbers in the C locale, stored with a byte-order mark and CR LF line ends.

#include "foundation/CStr.h"

#include <ostream>
#include <string>

class CReportModel;

// False when the file could not be written (nothing is left behind then).
bool ExportReportModelToXml(const CReportModel& model, const CStr& targetPath);
// The same document into a stream (LF line ends; the file adds the CR).
void WriteReportModelXml(const CReportModel& model, std::ostream& out);
// printf's "%f" (six decimals), in the C locale whatever the program's.
std::string FormatDoubleFixed(double value);
// UTF-16 to UTF-8 for XML 1.0: characters it forbids (controls other than tab, CR and LF, lone
// surrogates, U+FFFE and U+FFFF) become U+FFFD, so every file parses.
std::string ToXmlUtf8(const CStr& text);
