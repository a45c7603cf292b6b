/*
 * Gives the step types their common text formatting and their reading and writing of flags and
 * numbers. The report text is the details text, so a step that overrides GetDetails changes both.
 */
#include "schedule/steps/CScrDVLStep.h"

#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "foundation/SNumericFormat.h"
#include "foundation/TFormattedNumeric.h"

#include <boost/format.hpp>

#include <sstream>

bool CScrDVLStep::HasEditor() const { return true; }
CStr CScrDVLStep::GetReportText() const { return GetDetails(); }

CStr CScrDVLStep::FormatText(unsigned id, std::initializer_list<CStr> args) {
    boost::wformat format = FormatFromResource(id);
    for (const CStr& arg : args) format % arg;
    return CStr(format);
}

// The stream's default precision keeps six significant digits: 0.12345678 becomes 0.123457, with
// the locale's decimal sign.
CStr CScrDVLStep::Plain(double value) {
    std::wostringstream out;
    out.imbue(GetNumberLocale());
    out << value;
    return FromWideText(out.str());
}

// The number locale is not imbued here; the stream keeps the global one.
CStr CScrDVLStep::Integer(long long value) {
    std::wostringstream out;
    out << value;
    return FromWideText(out.str());
}

bool CScrDVLStep::ReadFlag(std::istream& in, std::uint16_t& value) { return ReadLE(in, value); }

// The value is set only after a complete read, so a failed read leaves it unchanged.
bool CScrDVLStep::ReadNumber(std::istream& in, TFormattedNumeric<double>& value) {
    double raw = 0.0;
    if (!ReadLE(in, raw)) return false;
    value.Set(raw);
    return true;
}

void CScrDVLStep::WriteFlag(std::ostream& out, std::uint16_t value) { WriteLE(out, value); }
void CScrDVLStep::WriteNumber(std::ostream& out, const TFormattedNumeric<double>& value) { WriteLE(out, value.Get()); }
