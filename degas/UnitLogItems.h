#pragma once
// The log items a degassing unit's step scripts report: turned into text (a unit message, a
// step's description or a port message) and routed to the unit's warnings, its instrument log
// and its ports' logs. The log monitor that receives the items answers through this interface.

#include "foundation/CStr.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class CInstConfigBase;
class CInstLog;
class COperDVLSrc;
class CScrCommTransport;

class IUnitLogMonitor {
public:
    virtual ~IUnitLogMonitor() = default;
    // Message 2185 with the unit's name and the text, as a warning.
    virtual void LogWarningText(const CStr& text) = 0;
    // Into the unit's instrument log / port `port`'s log (0..5), at the item's time.
    virtual void WriteUnitLog(const CStr& text, const std::uint8_t* item) = 0;
    virtual void WritePortLog(int port, const CStr& text, const std::uint8_t* item) = 0;
    // The running script's description of step `index`; false without a script.
    virtual bool DescribeStep(std::uint16_t index, CStr& text) = 0;
    // Items that could not be read are reported here.
    virtual void LogDropped(const CStr& reason) = 0;
};

struct SUnitLogItem {
    static constexpr std::size_t kHeaderSize = 16;
    static constexpr std::size_t kMaxValues = 8;
    static constexpr std::uint16_t kWarning = 0x1000, kUnitLog = 0x2000, kPortBits = 0x3F;
    static constexpr std::uint16_t kUnitMessage = 0, kPortMessage = 1;
    static constexpr int kUnitMessageBase = 8503, kPortMessageBase = 2100;
    static constexpr std::uint16_t kOutgasRateMessage = 13;
};

// Reads the item (`size` bytes came), builds its text and routes it. Nothing happens for a
// configuration that is not a degassing unit's; an item under 16 bytes or claiming more bytes
// than came is dropped and reported. Answers the text (for the record).
CStr HandleLogItem(const std::uint8_t* item, std::size_t size, IUnitLogMonitor& monitor,
                   const std::shared_ptr<CInstConfigBase>& config, COperDVLSrc* status);

// A started unit's log monitor, made by the step-script subsystem through the factory below;
// while the factory is empty, no monitor runs and the unit's log items are not read.
class CUnitLogMonitorBase {
public:
    virtual ~CUnitLogMonitorBase() = default;
    virtual void Start() = 0;
};

using UnitLogItemHandler = std::function<void(const std::uint8_t* item, std::size_t size, IUnitLogMonitor& monitor)>;

struct SUnitLogMonitorFactory {
    // Data type 1384; the monitor receives the items of the schedule channel and the status
    // source and hands each to `handler`.
    std::function<std::unique_ptr<CUnitLogMonitorBase>(CScrCommTransport* schedule, COperDVLSrc* status,
                                                       const std::shared_ptr<CInstConfigBase>& config,
                                                       const std::shared_ptr<CInstLog>& log, UnitLogItemHandler handler)>
        make;
};
SUnitLogMonitorFactory& UnitLogMonitorFactory();
