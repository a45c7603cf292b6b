#pragma once
// The simulated unit's schedule runner: it holds a loaded step script and carries out one
// record a second, reports its run state in answer 11 and records data points into its ring of
// record blocks. Product step records go to the step simulator, which plays them on the unit's
// simulated state.

#include "link/CScrCommTransport.h"
#include "link/CScrRecBlockSet.h"

#include "foundation/CSoftTimer.h"

#include <array>
#include <cstdint>
#include <functional>
#include <list>
#include <vector>

class CScrCommTransportSim;

// Integers 0..32,767, as the C runtime's rand gives them; tests put a seeded one in its place.
using SimRandom = std::function<int()>;
SimRandom DefaultSimRandom();

// What carries out a script's product records on a simulated unit; by default nothing.
class CScrStepSim {
public:
    virtual ~CScrStepSim() = default;
    virtual void ExecuteRecord(CScrCommTransportSim& runner, std::uint32_t type, std::uint32_t length,
                               const std::uint8_t* payload) {
        (void)runner, (void)type, (void)length, (void)payload;
    }
    virtual bool IsIdle() { return true; }
    // True when the simulator filled the data point itself.
    virtual bool HandleDataRecord(CScrCommTransportSim& runner, unsigned stream, unsigned count, const std::uint8_t* values) {
        (void)runner, (void)stream, (void)count, (void)values;
        return false;
    }
};

class CScrCommTransportSim : public CScrCommTransportBase {
public:
    static constexpr unsigned kBlocks = 256;
    static constexpr std::uint32_t kStateSize = 28;
    static constexpr std::uint32_t kFirstStep = 500, kStepInterval = 1000;
    // Control records of a step script.
    enum : std::uint32_t {
        RecStep = 0x7FF1, RecRepeat = 0x7FF2, RecRepeatEnd = 0x7FF3, RecNote6 = 0x7FF6, RecNote7 = 0x7FF7,
        RecBegin = 0x7FF0, RecPartition = 0x7FF8, RecStreamValues = 0x7FF9, RecDataPoint = 0x7FFC, RecStepAlt = 0x7FFD,
    };

    CScrCommTransportSim(CCommDataLink* dataLink, int channel, CScrStepSim* stepSim, SimRandom random = {});
    ~CScrCommTransportSim() override;

    // Walks a script's records ({type, length, payload}, one after another) and hands each to
    // the step simulator; a record running past the end ends the walk.
    void ExecuteScript(const std::uint8_t* script, std::uint32_t length);

    void SendStatus();
    void Step();

    const std::array<std::uint8_t, kStateSize>& GetState() const { return m_State; }
    std::int8_t GetStateCode() const { return static_cast<std::int8_t>(m_State[4]); }
    CScrRecBlockSet& GetBlocks() { return m_Blocks; }
    bool HasScript() const { return !m_Script.empty(); }
    void SetValueRange(float minimum, float maximum) { m_fMin = minimum, m_fMax = maximum; }

    // The unit's run log: numbered items (16-bit, wrapping) of [u16 length][u16 index][u32 ms
    // since the run started][content], the oldest dropped beyond kLogItems. Each step record
    // of a running script adds a step item (kind 0, message 0, to the unit's log and port 1's).
    static constexpr std::size_t kLogItems = 256;
    static constexpr std::uint16_t kStepItemRouting = 0x2001;
    // `content` goes after the 8-byte head; answers the item's index.
    std::uint16_t AddLogItem(const std::vector<std::uint8_t>& content);
    std::uint16_t GetLogFirst() const { return m_LogFirst; }
    std::uint16_t GetLogEnd() const { return static_cast<std::uint16_t>(m_LogFirst + m_Log.size()); }

    void OnMessageSent(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    void OnMessageAborted(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    std::uint8_t* AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size) override;
    void OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) override;
    std::uint32_t GetMaxReceiveSize(std::uint8_t id) const override;

private:
    void SendCopy(std::uint8_t id, std::vector<std::uint8_t> payload);
    void Release(const std::uint8_t* buffer);
    void Finish();
    void DataPoint(const std::uint8_t* payload, std::uint32_t length);
    void ResetState();
    void SendLog(std::uint32_t from);

    CScrRecBlockSet m_Blocks{kBlocks};
    std::array<std::uint8_t, kStateSize> m_State{};
    std::vector<std::uint8_t> m_Script;
    std::size_t m_uiPosition = 0;
    std::uint32_t m_uiRepeatCount = 0;
    std::size_t m_uiRepeatPosition = 0;
    bool m_bPaused = false;
    bool m_bAborted = false;
    const std::uint8_t* m_pStatusInFlight = nullptr;
    bool m_bStatusWanted = false;
    CScrStepSim* m_pStepSim;
    float m_fMin = 0.0f, m_fMax = 10.0f;
    SimRandom m_Random;
    CSoftTimer m_Timer;
    std::vector<std::uint8_t> m_Receive;
    std::list<std::vector<std::uint8_t>> m_Outgoing;
    std::list<std::vector<std::uint8_t>> m_Log;
    std::uint16_t m_LogFirst = 0;
    std::uint32_t m_RunStartTick = 0;
    bool m_bEndReported = false;
};
