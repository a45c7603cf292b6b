/*
 * Keeps the simulated manual record and changes it as step records arrive. A manual command passes
 * through the runner's script walk to ExecuteRecord and ExecuteStepType, which write into the same
 * record that the next status poll sends out. The step side reaches the manual and operation
 * records only through two virtual getters, and a null result makes the step do nothing.
 */
#include "link/simulator/CSimulateDVLManual.h"

#include "link/LinkFrame.h"
#include "link/simulator/CScrCommTransportSim.h"

#include "platform/sys/Clock.h"

#include <cstring>

namespace {

constexpr std::uint32_t kSimValveEnd = 255;
constexpr unsigned kSimValveListRead = 9;  // of ten entries, at most nine before the end mark

// Valves 8, 7 and 6 have words at the front of the record; a lower number uses the first word of
// that port's entry, so valve 2 maps to entry 2. Callers must keep the number at 8 or below.
std::size_t SimValveOffset(std::uint32_t valve) {
    switch (valve) {
    case 8: return 0;
    case 7: return 4;
    case 6: return 8;
    default: return CComDVLManTypes::kPortEntry + CComDVLManTypes::kPortEntrySize * valve;
    }
}

} // namespace

CSimulateDVLManual::CSimulateDVLManual(CCommDataLink* dataLink, CScrCommTransportSim* runner)
    : CComDVLManDemoBase(dataLink), m_pRunner(runner) {
    std::uint8_t* r = m_Record.data();
    WriteLong(r + 0, 1);
    WriteLong(r + 12, 1);
    WriteLong(r + 24, 0x443DC7AE);
    WriteLong(r + 28, 0x443DC7E6);
    WriteLong(r + 32, 0x443E0000);
    for (unsigned k = 0; k < kPorts; ++k) {
        std::uint8_t* port = r + kPortEntry + kPortEntrySize * k;
        WriteLong(port + 4, 1);
        WriteLong(port + 12, 0x438C0000);
        WriteLong(port + 16, 0x438C0000);
        WriteLong(port + 20, 0x41200000);
    }
}

void CSimulateDVLManual::OnRequestStatus() { SendManualStatus(m_Record.data()); }

void CSimulateDVLManual::OnStepScript(std::uint32_t length, const std::uint8_t* bytes) {
    if (m_pRunner) m_pRunner->ExecuteScript(bytes, length);
}

// Schedules come through here as well, so control records such as the begin record, 0x7FF0, are
// dropped by the range check.
void CScrSimDVL::ExecuteRecord(CScrCommTransportSim&, std::uint32_t type, std::uint32_t length, const std::uint8_t* payload) {
    if (type <= 15) ExecuteStepType(type, length, payload);
}

void CScrSimDVL::ExecuteStepType(std::uint32_t type, std::uint32_t length, const std::uint8_t* payload) {
    std::uint8_t* manual = GetSimManualRecord();
    std::uint8_t* operation = GetSimOperationRecord();
    switch (type) {
    case 6: {
        if (!manual || length < 120) return;
        for (unsigned list = 0; list < 2; ++list) {
            // The first list sets its valves to 1 and the second to 0, so a valve named in both
            // ends at 0. With 8, 2, 255 the first list writes two words and stops.
            const std::uint8_t* entries = payload + 40 * list;
            for (unsigned i = 0; i < kSimValveListRead; ++i) {
                const std::uint32_t valve = ReadLong(entries + 4 * i);
                if (valve == kSimValveEnd) break;
                if (valve > 8) continue;
                WriteLong(manual + SimValveOffset(valve), list == 0 ? 1 : 0);
            }
        }
        break;
    }
    case 7:
        if (!manual || length < 8) return;
        WriteLong(manual + 12, ReadLong(payload + 4));
        WriteLong(manual + 32, ReadLong(payload));
        WriteLong(manual + 24, ReadLong(payload));
        break;
    case 9: {
        if (!manual || length < 16) return;
        const std::uint32_t port = ReadLong(payload + 12);
        if (port >= CComDVLManTypes::kPorts) return;
        std::uint8_t* entry = manual + CComDVLManTypes::kPortEntry + CComDVLManTypes::kPortEntrySize * port;
        const std::uint32_t on = ReadLong(payload + 8);
        WriteLong(entry + 4, on);
        // Switching a port off leaves its other three values as they were.
        if (on) {
            WriteLong(entry + 16, ReadLong(payload));
            WriteLong(entry + 20, ReadLong(payload + 4));
            WriteLong(entry + 12, ReadLong(payload));
        }
        break;
    }
    case 14:
        if (!operation) return;
        WriteLong(operation + 0, 0xFFFFFFFF);
        WriteLong(operation + 8, 0x4C75C28F);
        break;
    case 15: {
        if (!operation) return;
        const auto now = static_cast<std::uint32_t>(sys::CurrentClock().WallTime());
        WriteLong(operation + 40, now);
        WriteLong(operation + 44, now);
        WriteLong(operation + 48, 0x44758000);
        WriteLong(operation + 52, 0x457FF000);
        WriteLong(operation + 56, 0x4C75C28F);
        WriteLong(operation + 60, 0x4D800000);
        break;
    }
    default: break;
    }
}
