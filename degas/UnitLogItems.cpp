/*
 * Turns one log item into text and hands it to the monitor's logs. The item's size is checked
 * first, then the header fields and up to eight values are read, the kind decides how the text is
 * built, and the routing bits decide where it goes. An outgas rate message also passes its value
 * to the status source.
 */
#include "degas/UnitLogItems.h"

#include "degas/COperDVLSrc.h"
#include "degas/CInstConfig412.h"
#include "foundation/CFmtNum.h"
#include "foundation/MessageFormat.h"
#include "link/LinkFrame.h"

#include <boost/format.hpp>

#include <cstring>
#include <vector>

namespace {

float LogItemValue(const std::uint8_t* p) {
    // The bits are copied into the float, because reading the bytes through a float pointer would
    // break the aliasing and alignment rules.
    const std::uint32_t bits = ReadLong(p);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

} // namespace

CStr HandleLogItem(const std::uint8_t* item, std::size_t size, IUnitLogMonitor& monitor,
                   const std::shared_ptr<CInstConfigBase>& config, COperDVLSrc* status) {
    // A null configuration also ends here, since the cast of a null pointer gives null.
    if (!dynamic_cast<CInstConfig412*>(config.get())) return CStr();
    if (!item || size < SUnitLogItem::kHeaderSize) {
        monitor.LogDropped(CStr(u"log item shorter than its header"));
        return CStr();
    }
    const std::size_t claimed = ReadWord(item);
    // Bytes beyond the claimed size are allowed and ignored; from here on the claimed size is the
    // bound.
    if (claimed < SUnitLogItem::kHeaderSize || claimed > size) {
        monitor.LogDropped(CStr(u"log item size does not match what came"));
        return CStr();
    }
    const std::uint16_t m = ReadWord(item + 8);
    const std::uint16_t routing = ReadWord(item + 10);
    const std::uint16_t kind = ReadWord(item + 12);
    // A trailing part of a value is dropped: 26 claimed bytes give (26 - 16) / 4 = 2 values.
    std::size_t count = (claimed - SUnitLogItem::kHeaderSize) / 4;
    if (count > SUnitLogItem::kMaxValues) count = SUnitLogItem::kMaxValues;
    // Zero-filled because a unit message is fed all eight values, whatever the count; those that
    // did not come read as 0.
    float values[SUnitLogItem::kMaxValues] = {};
    for (std::size_t i = 0; i < count; ++i) values[i] = LogItemValue(item + SUnitLogItem::kHeaderSize + 4 * i);

    CStr text;
    if (kind == SUnitLogItem::kUnitMessage && m != 0) {
        boost::wformat format = FormatFromResource(static_cast<unsigned>(SUnitLogItem::kUnitMessageBase + m));
        for (float v : values) format % v;
        text = CStr(format);
    } else if (kind == SUnitLogItem::kUnitMessage) {
        // The step index sits where the first value would.
        if (claimed >= SUnitLogItem::kHeaderSize + 2) monitor.DescribeStep(ReadWord(item + SUnitLogItem::kHeaderSize), text);
    } else if (kind == SUnitLogItem::kPortMessage) {
        double numbers[SUnitLogItem::kMaxValues];
        for (std::size_t i = 0; i < SUnitLogItem::kMaxValues; ++i) numbers[i] = values[i];
        std::vector<CFmtNum::SMessageArg> args;
        text = ExpandMessage(SUnitLogItem::kPortMessageBase + m, count, numbers, {}, args);
        // Without the count check, an item that brought no value would report the zero filler as a
        // rate.
        if (m == SUnitLogItem::kOutgasRateMessage && status && count > 0) status->SetManifoldOutgasRate(values[0]);
    }

    // The destinations are independent bits: routing 0x2005 writes to the unit log and to ports 0
    // and 2, without a warning.
    if (routing & SUnitLogItem::kWarning) monitor.LogWarningText(text);
    if (routing & SUnitLogItem::kUnitLog) monitor.WriteUnitLog(text, item);
    for (int port = 0; port < 6; ++port)
        if (routing & (1u << port)) monitor.WritePortLog(port, text, item);
    return text;
}

SUnitLogMonitorFactory& UnitLogMonitorFactory() {
    // Starts with an empty `make`; callers get the shared object itself, so setting it here sets
    // it for all.
    static SUnitLogMonitorFactory factory;
    return factory;
}
