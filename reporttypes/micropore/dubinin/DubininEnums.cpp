/*
 * Turns raw setting codes into display text. Each label function takes a plain int, so stored
 * values can be passed without a cast, and picks either a single resource text or a pair put
 * together by DubininJoined. The descriptor tables call these functions with array keys for
 * switches, report parts and the exponent, and with the stored value for columns. A code outside
 * the enumeration gets the IDS_DUB_NO_VALUE text, so damaged settings can still be listed.
 */
#include "reporttypes/micropore/dubinin/DubininEnums.h"

#include "resources/ids/DubininReport.h"

namespace {

// "first (second)" or "first (second, third)".
CStr DubininJoined(unsigned first, unsigned second, unsigned third = 0) {
    // A third id of 0 means there is no third text, so 0 cannot be used as a real id there. With
    // two ids the result is "first (second)"; the comma appears only with the third.
    CStr text = CStr(first) + CStr(u" (") + CStr(second);
    if (third != 0) text = text + CStr(u", ") + CStr(third);
    return text + CStr(u")");
}

} // namespace

CStr DUBFlagLabel(int value) {
    switch (value) {
    case DUB_FLAG_ASTAKHOV: return CStr(res::IDS_DUB_ASTAKHOV);
    case DUB_FLAG_RADUSHKEVICH: return CStr(res::IDS_DUB_RADUSHKEVICH);
    case DUB_FLAG_FIT_EXPONENT: return DubininJoined(res::IDS_DUB_ASTAKHOV, res::IDS_DUB_EXPONENT_FITTED);
    default: return CStr(res::IDS_DUB_NO_VALUE);
    }
}

CStr DUBReportLabel(int value) {
    switch (value) {
    case DUB_REPORT_TABULAR: return CStr(res::IDS_DUB_WORD_TABULAR);
    case DUB_REPORT_ISO_PLOT: return DubininJoined(res::IDS_DUB_WORD_ISOTHERM, res::IDS_DUB_WORD_TRANSFORMED);
    case DUB_REPORT_PORE_PLOT: return DubininJoined(res::IDS_DUB_WORD_DISTRIBUTION, res::IDS_DUB_WORD_PORE);
    case DUB_REPORT_SUMMARY: return CStr(res::IDS_DUB_WORD_SUMMARY);
    default: return CStr(res::IDS_DUB_NO_VALUE);
    }
}

CStr DUBDoubleLabel(int value) {
    return value == DUB_DOUBLE_EXPONENT ? CStr(res::IDS_DUB_EXPONENT) : CStr(res::IDS_DUB_NO_VALUE);
}

CStr DUBColumnLabel(int value) {
    switch (value) {
    case DUB_COL_NONE: return CStr(res::IDS_DUB_COL_NONE_LABEL);
    case DUB_COL_RELATIVE_PRESSURE: return DubininJoined(res::IDS_DUB_WORD_PRESSURE, res::IDS_DUB_WORD_RELATIVE);
    case DUB_COL_ABSOLUTE_PRESSURE: return DubininJoined(res::IDS_DUB_WORD_PRESSURE, res::IDS_DUB_WORD_ABSOLUTE);
    case DUB_COL_QUANTITY: return CStr(res::IDS_DUB_WORD_QUANTITY);
    case DUB_COL_LOG_QUANTITY: return DubininJoined(res::IDS_DUB_WORD_QUANTITY, res::IDS_DUB_WORD_LOG);
    case DUB_COL_TRANSFORMED: return CStr(res::IDS_DUB_TRANSFORMED_LABEL);
    case DUB_COL_DISTRIBUTION: return DubininJoined(res::IDS_DUB_DISTRIBUTION_LABEL, res::IDS_DUB_WORD_PORE);
    case DUB_COL_PORE_WIDTH: return CStr(res::IDS_DUB_PORE_WIDTH_LABEL);
    default: return CStr(res::IDS_DUB_NO_VALUE);
    }
}
