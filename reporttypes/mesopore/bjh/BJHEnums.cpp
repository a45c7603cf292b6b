/*
 * Turns the codes stored in the BJH settings into display texts put together from single word
 * resources. Plot, plot-data and report-part codes are brought to one quantity index from 0 to 5
 * and share a switch, so those three name a quantity alike. Column codes have a longer switch of
 * their own, as they add incremental and range columns. Codes are compared as plain numbers, and
 * one without a case ends in the no-value text.
 */
#include "reporttypes/mesopore/bjh/BJHEnums.h"

#include "foundation/NMeta.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/MesoporeReport.h"

namespace {

using NMeta::TextSource;

TextSource Text(unsigned id) { return MakeResourceTextSource(id); }

// head (a, b)
CStr Paren2(unsigned head, unsigned a, unsigned b) {
    // The joins build a source; the trailing () makes the string.
    return JoinTextSourcesParenthesised(Text(head), JoinTextSourcesComma(Text(a), Text(b)))();
}
// head (a)
CStr Paren1(unsigned head, unsigned a) { return JoinTextSourcesParenthesised(Text(head), Text(a))(); }

CStr NoValue() { return CStr(res::IDS_META_NO_VALUE); }

// The six distribution quantities, shared by the plot, report-part and plot-data labels.
CStr QuantityLabel(int k) {
    using namespace res;
    // The order is that of BJHPlotEnum, and the callers' offsets rely on it.
    switch (k) {
    case 0: return Paren2(IDS_BJH_WORD_VOLUME, IDS_BJH_WORD_PORE, IDS_BJH_WORD_CUMULATIVE);
    case 1: return Paren1(IDS_BJH_WORD_DV_DD, IDS_BJH_WORD_PORE);
    case 2: return Paren1(IDS_BJH_WORD_DV_DLOGD, IDS_BJH_WORD_PORE);
    case 3: return Paren2(IDS_BJH_WORD_AREA, IDS_BJH_WORD_PORE, IDS_BJH_WORD_CUMULATIVE);
    case 4: return Paren1(IDS_BJH_WORD_DA_DD, IDS_BJH_WORD_PORE);
    case 5: return Paren1(IDS_BJH_WORD_DA_DLOGD, IDS_BJH_WORD_PORE);
    default: return NoValue();
    }
}

} // namespace

CStr GetBJHColumnLabel(const BJHColumnEnum& value) {
    using namespace res;
    switch (static_cast<unsigned>(value)) {
    case 0: return CStr(IDS_BJH_WORD_NONE);
    case 1: return Paren2(IDS_BJH_WORD_SIZE, IDS_BJH_WORD_PORE, IDS_BJH_WORD_AVERAGE);
    case 2: return Paren2(IDS_BJH_WORD_VOLUME, IDS_BJH_WORD_PORE, IDS_BJH_WORD_INCREMENTAL);
    case 3: return Paren2(IDS_BJH_WORD_VOLUME, IDS_BJH_WORD_PORE, IDS_BJH_WORD_CUMULATIVE);
    case 4: return Paren1(IDS_BJH_WORD_DV_DD, IDS_BJH_WORD_PORE);
    case 5: return Paren1(IDS_BJH_WORD_DV_DLOGD, IDS_BJH_WORD_PORE);
    case 6: return Paren2(IDS_BJH_WORD_AREA, IDS_BJH_WORD_PORE, IDS_BJH_WORD_INCREMENTAL);
    case 7: return Paren2(IDS_BJH_WORD_AREA, IDS_BJH_WORD_PORE, IDS_BJH_WORD_CUMULATIVE);
    case 8: return Paren1(IDS_BJH_WORD_DA_DD, IDS_BJH_WORD_PORE);
    case 9: return Paren1(IDS_BJH_WORD_DA_DLOGD, IDS_BJH_WORD_PORE);
    case 10: return Paren1(IDS_BJH_WORD_RANGE, IDS_BJH_WORD_PRESSURE);
    case 11: return Paren1(IDS_BJH_WORD_SIZE, IDS_BJH_WORD_SIZE_RANGE);
    default: return NoValue();
    }
}

CStr GetBJHPlotDataLabel(const BJHPlotDataEnum& value) {
    const unsigned v = value;
    if (v == 0) return CStr(res::IDS_BJH_WORD_NONE);
    if (v == 1) return CStr(res::IDS_BJH_WORD_OVERLAYS);
    if (v == 8) return CStr(res::IDS_BJH_WORD_IMPORTED);
    // Codes 0, 1 and 8 are gone by now, so 2 to 7 map to 0 to 5: code 5 becomes 3, the cumulative
    // area.
    return v <= 7 ? QuantityLabel(static_cast<int>(v) - 2) : NoValue();
}

CStr GetBJHPlotLabel(const BJHPlotEnum& value) { return QuantityLabel(value); }

CStr GetBJHReportLabel(const BJHReportEnum& value) {
    const unsigned v = value;
    if (v == 0) return CStr(res::IDS_BJH_PART_TABULAR);
    if (v == 7) return CStr(res::IDS_BJH_PART_SUMMARY);
    // Parts 1 to 6 are the plots, one place after their index: part 4 becomes 3, the cumulative
    // area.
    return v <= 6 ? QuantityLabel(static_cast<int>(v) - 1) : NoValue();
}

CStr GetBJHTabularReportLabel(const BJHTabularReportEnum& value) {
    switch (static_cast<unsigned>(value)) {
    case 0: return CStr(res::IDS_BJH_TABULAR_FIXED);
    case 1: return CStr(res::IDS_BJH_TABULAR_INTERVALS);
    default: return NoValue();
    }
}

CStr GetCumPlotDataLabel(const ECumPlotDataEnum& value) {
    const unsigned v = value;
    // Tested first, because the choice below would read any value other than 0 as backward.
    if (v > 1) return NoValue();
    const unsigned direction = v == 0 ? res::IDS_BJH_WORD_FORWARD : res::IDS_BJH_WORD_BACKWARD;
    return JoinTextSourcesComma(Text(res::IDS_BJH_WORD_VOLUME),
                                JoinTextSourcesParenthesised(Text(res::IDS_BJH_WORD_CUMULATIVE), Text(direction)))();
}
