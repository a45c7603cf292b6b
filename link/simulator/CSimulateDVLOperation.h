#pragma once
// The simulated unit's operation channel: answers every request from its 72-byte record and
// 152-byte status, and replays per-port event sequences on a 2-second status clock. The runs
// the PC starts (degas program, evacuate, backfill, commands 13 to 16) queue the events a real
// unit would report.

#include "link/CComDVLOpDemoBase.h"
#include "link/simulator/CScrCommTransportSim.h"

#include "foundation/CSoftTimer.h"

#include <array>
#include <cstdint>
#include <deque>

class CSimulateDVLOperation : public CComDVLOpDemoBase {
public:
    static constexpr unsigned kPorts = 6;
    static constexpr std::uint32_t kClockInterval = 2000;
    static constexpr std::uint32_t kProgramSize = 112;
    static constexpr unsigned kProgramSteps = 6;

    struct SEvent {
        std::int32_t code = 0;
        std::array<float, 4> values{};
    };

    explicit CSimulateDVLOperation(CCommDataLink* dataLink, SimRandom random = {});
    ~CSimulateDVLOperation() override;

    std::array<std::uint8_t, 72>& GetRecord() { return m_Record; }
    const std::array<std::uint8_t, 152>& GetStatus() const { return m_Status; }
    const std::deque<SEvent>& GetQueue(unsigned port) const { return m_Queues[port]; }
    // One beat of the status clock.
    void OnClock();

    void OnRequest0() override;
    void OnRequest1(const std::uint8_t* payload) override;
    void OnRequest2(const std::uint8_t* payload) override;
    void OnRequest3() override;
    void OnRequest4(const std::uint8_t* payload) override;
    void OnRequest5(const std::uint8_t* payload) override;
    void OnRequest6(const std::uint8_t* payload) override;
    void OnRequest7() override;
    void OnRequest8() override;
    void OnRequest9() override;
    void OnRequest10(const std::uint8_t* payload) override;
    void OnRequest11(const std::uint8_t* payload) override;
    void OnRequest12(const std::uint8_t* payload) override;
    void OnRequest13(const std::uint8_t* payload) override;
    void OnRequest14(const std::uint8_t* payload) override;
    void OnRequest15(const std::uint8_t* payload) override;
    void OnRequest16(const std::uint8_t* payload) override;

private:
    void Queue(unsigned port, std::int32_t code, float v0 = 0, float v1 = 0, float v2 = 0, float v3 = 0);
    void QueueProgram(unsigned port, const std::uint8_t* program);
    void AnswerOne();

    std::array<std::uint8_t, 8> m_Answer100{};
    std::array<std::uint8_t, 72> m_Record{};
    std::array<std::uint8_t, 152> m_Status{};
    std::array<std::deque<SEvent>, kPorts> m_Queues;
    SimRandom m_Random;
    CSoftTimer m_Clock;
};
