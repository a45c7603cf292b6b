/*
 * Stores, reads back and judges the limits of a statistic, for item classes that keep one array
 * entry per statistic. WriteScrStatBody emits the whole field sequence, while ReadScrStatLimitTail
 * reads just its end, from the secondary flags on, so a change to the layout has to be made in
 * both. EvaluateScrStatLimits takes a value with its finished text and answers either that text
 * and unit or one message with a status. DescribeScrStatLimits words the limits alone; both pass
 * limit numbers through item.FormatValue, so the same limit reads alike in each.
 */
#pragma once
// The limit check and limit texts the two statistics items share; `Item` has the per-statistic
// flag, limit and text arrays, FormatValue and GetStatisticUnit. For the items' sources only.

#include "foundation/MessageFormat.h"
#include "resources/ids/ScheduleStatistics.h"
#include "scriptreports/ScrStatLimits.h"

#include <boost/format.hpp>

#include "foundation/BinaryStream.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <istream>
#include <ostream>

namespace scrstat {
constexpr std::int32_t kTableLeft = 75, kTableRight = 775;
// Widths of the narrow texts of older records: name, decimals, label.
constexpr int kOldNameBytes = 64, kOldDecimalsBytes = 2, kOldLabelBytes = 16;

// On failure the elements before the failed one are already overwritten, so an item whose read
// answered false is partly filled.
template <typename T, std::size_t N>
bool ReadArray(std::istream& in, std::array<T, N>& values, std::size_t count = N) {
    // A count above N reads N elements and leaves the rest in the stream. A smaller one keeps the
    // tail: count 3 into 7 elements fills 0 to 2 and leaves 3 to 6 as they were.
    for (std::size_t i = 0; i < count && i < N; ++i)
        if (!ReadLE(in, values[i])) return false;
    return true;
}

template <typename T, std::size_t N>
void WriteArray(std::ostream& out, const std::array<T, N>& values) {
    // No element count is stored, so changing the size of an array changes the record layout.
    for (const T& v : values) WriteLE(out, v);
}

// Nothing is answered here; a failed text shows in the stream state, which ReadScrStatLimitTail
// tests at its end.
template <std::size_t N>
void ReadTexts(std::istream& in, std::array<CStr, N>& texts) {
    for (CStr& text : texts) text.Read(in);
}

template <std::size_t N>
void WriteTexts(std::ostream& out, const std::array<CStr, N>& texts) {
    for (const CStr& text : texts) text.Write(out);
}
} // namespace scrstat

// Both items store, after their show-if rule, the same fields in the same order.
template <class Item>
bool WriteScrStatBody(std::ostream& out, const Item& item) {
    using namespace scrstat;
    item.selection.WriteToStream(out);
    WriteArray(out, item.shown);
    item.name.Write(out);
    WriteArray(out, item.lowOn);
    WriteArray(out, item.highOn);
    WriteArray(out, item.low);
    WriteArray(out, item.high);
    WriteArray(out, item.lowOn2);
    WriteArray(out, item.highOn2);
    WriteArray(out, item.low2);
    WriteArray(out, item.high2);
    // Decimals and label alternate per statistic: decimals[0], label[0], decimals[1], label[1].
    // Writing one array after the other would give a layout the reader's matching loop can't
    // follow.
    for (std::size_t i = 0; i < item.decimals.size(); ++i) {
        item.decimals[i].Write(out);
        item.label[i].Write(out);
    }
    WriteTexts(out, item.lowText);
    WriteTexts(out, item.highText);
    WriteTexts(out, item.lowText2);
    WriteTexts(out, item.highText2);
    // The write helpers report nothing themselves, so this one test of the stream stands for all
    // the fields above.
    return out.good();
}

// What every stored version ends with: the secondary limits, decimals and labels, limit texts.
template <class Item>
bool ReadScrStatLimitTail(std::istream& in, Item& item) {
    using namespace scrstat;
    // The order is that of the writer: both flag arrays first, then both value arrays. The first
    // short array ends the read.
    if (!ReadArray(in, item.lowOn2) || !ReadArray(in, item.highOn2) || !ReadArray(in, item.low2) || !ReadArray(in, item.high2))
        return false;
    for (std::size_t i = 0; i < item.decimals.size(); ++i) {
        item.decimals[i].Read(in);
        item.label[i].Read(in);
    }
    ReadTexts(in, item.lowText);
    ReadTexts(in, item.highText);
    ReadTexts(in, item.lowText2);
    ReadTexts(in, item.highText2);
    return in.good();
}

template <class Item>
bool ScrStatHasLimits(const Item& item, int statistic) {
    // The index is not range-checked here; EvaluateScrStatLimits does that before it calls.
    const auto k = static_cast<std::size_t>(statistic);
    return item.lowOn[k] || item.highOn[k] || item.lowOn2[k] || item.highOn2[k];
}

// `g` is the value in the selected units, `valueText` its text.
template <class Item>
SScrLimitResult EvaluateScrStatLimits(const Item& item, int statistic, double g, const CStr& valueText, const CStr& unit) {
    // A negative statistic turns into a huge index, so the single comparison with the array size
    // below catches it too.
    const auto k = static_cast<std::size_t>(statistic);
    // A value without a number compares false with every limit: taken as inside, it would pass.
    const bool computable = std::isfinite(g);
    // The size test must stay first, since ScrStatHasLimits indexes the arrays with the same
    // number.
    if (k >= item.shown.size() || !ScrStatHasLimits(item, statistic))
        return computable ? SScrLimitResult{valueText, unit, SScrLimitResult::kNoLimit}
                          : SScrLimitResult{CStr(), CStr(res::IDS_SUB_NOT_COMPUTABLE), SScrLimitResult::kNotComputable};
    CStr status(res::IDS_STAT_IN_LIMITS);
    int code = SScrLimitResult::kInside;
    // A text the item sets for this limit wins over the default of the resources.
    auto exceeded = [&](const CStr& text, unsigned defaultId, int c) {
        status = text.IsEmpty() ? CStr(defaultId) : text;
        code = c;
    };
    // The first match wins, so primary limits come before secondary ones. With high 12 and high2
    // 10, a value of 13 is kPrimary, 11 is kSecondary, and 10 is inside because the comparisons
    // are strict.
    if (!computable) {
        status = CStr(res::IDS_SUB_NOT_COMPUTABLE);
        code = SScrLimitResult::kNotComputable;
    } else if (item.highOn[k] && g > item.high[k]) exceeded(item.highText[k], res::IDS_STAT_OUT_OF_LIMITS, SScrLimitResult::kPrimary);
    else if (item.lowOn[k] && g < item.low[k]) exceeded(item.lowText[k], res::IDS_STAT_OUT_OF_LIMITS, SScrLimitResult::kPrimary);
    else if (item.highOn2[k] && g > item.high2[k])
        exceeded(item.highText2[k], res::IDS_STAT_SECONDARY_EXCEEDED, SScrLimitResult::kSecondary);
    else if (item.lowOn2[k] && g < item.low2[k])
        exceeded(item.lowText2[k], res::IDS_STAT_SECONDARY_EXCEEDED, SScrLimitResult::kSecondary);
    CStr message(FormatFromResource(res::IDS_STAT_VALUE_STATUS) % status % valueText % unit);
    // Picks the wording by which flags of the pair are set, and adds nothing when neither is.
    auto describe = [&](bool lowFlag, bool highFlag, double lo, double hi, unsigned both, unsigned highOnly, unsigned lowOnly) {
        if (lowFlag && highFlag)
            message += CStr(FormatFromResource(both) % item.FormatValue(statistic, lo) % item.FormatValue(statistic, hi) % unit);
        else if (highFlag) message += CStr(FormatFromResource(highOnly) % item.FormatValue(statistic, hi) % unit);
        else if (lowFlag) message += CStr(FormatFromResource(lowOnly) % item.FormatValue(statistic, lo) % unit);
    };
    // The limits in force are listed whatever the status, primary pair before secondary.
    describe(item.lowOn[k], item.highOn[k], item.low[k], item.high[k], res::IDS_STAT_LIMITS_BOTH, res::IDS_STAT_LIMITS_HIGH,
             res::IDS_STAT_LIMITS_LOW);
    describe(item.lowOn2[k], item.highOn2[k], item.low2[k], item.high2[k], res::IDS_STAT_LIMITS2_BOTH, res::IDS_STAT_LIMITS2_HIGH,
             res::IDS_STAT_LIMITS2_LOW);
    // Once a limit is set, even a value inside comes back as a message with an empty first text.
    return {CStr(), message, code};
}

// " " without a limit of the pair; the secondary pair when `secondary`.
template <class Item>
CStr DescribeScrStatLimits(const Item& item, int statistic, bool secondary) {
    const auto k = static_cast<std::size_t>(statistic);
    const bool lo = secondary ? item.lowOn2[k] : item.lowOn[k];
    const bool hi = secondary ? item.highOn2[k] : item.highOn[k];
    // Both numbers are formatted even when their limit is off; the flags below decide which are
    // shown.
    const CStr loText = item.FormatValue(statistic, secondary ? item.low2[k] : item.low[k]);
    const CStr hiText = item.FormatValue(statistic, secondary ? item.high2[k] : item.high[k]);
    const CStr unit = item.GetStatisticUnit(statistic);
    if (lo && hi) return CStr(FormatFromResource(res::IDS_STAT_DESCR_BOTH) % loText % hiText % unit);
    if (hi) return CStr(FormatFromResource(res::IDS_STAT_DESCR_HIGH) % hiText % unit);
    if (lo) return CStr(FormatFromResource(res::IDS_STAT_DESCR_LOW) % loText % unit);
    return CStr(u" ");
}
