/*
 * Maps report type numbers and axis scales to resource texts, builds a column's number format from
 * a quantity's descriptor, and skips an old record in a stream. The helpers share no state and can
 * be called in any order.
 */
#include "report/model/ReportTypeText.h"

#include "foundation/MessageFormat.h"
#include "report/model/CTableColumnInfo.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/ReportModel.h"

#include <boost/format.hpp>

#include <istream>

namespace {

constexpr std::streamsize kLegacyTextBytes = 80;

// Irregular numbers and aliases are listed; runs at a constant distance from their message are
// computed after the switch, so 105 gives 3405 and 2003 gives 3428.
unsigned ReportTypeMessage(ReportID id) {
    switch (id) {
    case 100: case 2000: return 3400;
    case 101: case 1002: case 2018: return 3401;
    case 102: case 1000: return 3402;
    case 103: case 2001: return 3403;
    case 104: case 1004: case 2002: return 3404;
    case 112: case 1003: case 2019: return 3412;
    case 113: case 1005: return 3413;
    case 114: case 1006: return 3414;
    case 115: case 1010: return 3415;
    case 124: case 1008: case 2017: return 3424;
    case 125: return 3425;
    case 126: case 1011: return 3645;
    case 127: return 3646;
    case 128: return 3647;
    case 1001: return 3426;
    case 1007: return 3427;
    case 2020: return 3676;
    default: break;
    }
    if ((id >= 105 && id <= 111) || (id >= 116 && id <= 123)) return id + 3300u;
    if (id >= 2003 && id <= 2006) return id + 1425u;
    return res::IDS_META_NO_VALUE;
}

bool SkipText(std::istream& in) {
    if (PeekStringTag(in)) {
        CStr text;
        text.Read(in);
    } else {
        in.ignore(kLegacyTextBytes);
        // A short ignore sets just eofbit, so failbit is added for callers that test for failure.
        if (in.gcount() != kLegacyTextBytes) in.setstate(std::ios_base::failbit);
    }
    return in.good();
}

} // namespace

CStr ReportTypeIdToText(ReportID id) {
    // These ten share one numbered text: 2009 shows 3.
    if (id >= 2007 && id <= 2016) return CStr(FormatFromResource(res::IDS_REPORT_TYPE_NUMBERED) % (id - 2006));
    return CStr(ReportTypeMessage(id));
}

// Strips from the end until another character appears, so "Name : " becomes "Name"; a text of only
// colons and spaces becomes empty.
CStr ReportNameInText(const CStr& name) {
    std::u16string text = name.Str();
    while (!text.empty() && (text.back() == u':' || text.back() == u' ')) text.pop_back();
    return CStr(text);
}

CStr ScaleToText(ScaleEnum scale) {
    switch (scale) {
    case 0: return CStr(res::IDS_SCALE_LINEAR);
    case 1: return CStr(res::IDS_SCALE_LOGARITHMIC);
    case 2: return CStr(res::IDS_SCALE_LINEAR) + u" (2)";
    case 3: return CStr(res::IDS_SCALE_LOGARITHMIC) + u" (2)";
    default: return CStr(res::IDS_META_NO_VALUE);
    }
}

void ApplyColumnFormat(CTableColumnInfo& column, const SColumnFormatDesc& format) {
    if (format.desc == nullptr || format.form < 0 || format.form > 2) return;
    // A copy, so the descriptor's own format stays unchanged for its other users.
    SNumericFormat built = format.desc->format;
    SNumberStyle& style = built.textStyle;
    switch (format.form) {
    case 0:
        style.notation = NOTATION_FIXED;
        break;
    case 1:
        style.notation = NOTATION_SCIENTIFIC;
        break;
    default:
        style.notation = NOTATION_AUTOMATIC;
        style.lower = format.lower;
        style.upper = format.upper;
        // Numbers beyond the bounds then show as many decimals as those within.
        style.scientificDecimals = style.decimals;
        break;
    }
    column.numericFormat = built;
}

bool SkipLegacyReportRecord(std::istream& in) {
    if (!SkipText(in) || !SkipText(in)) return false;
    // The three numbers are skipped as one run, since their values are not needed.
    in.ignore(8);
    if (in.gcount() != 8) in.setstate(std::ios_base::failbit);
    return in.good();
}
