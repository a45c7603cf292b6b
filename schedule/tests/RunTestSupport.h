#pragma once
// Following a run in tests: a schedule channel without a link that keeps every request it is
// given (id and payload), answers fed to it as the unit would send them, a unit configuration
// on a fresh .INI, a file manager and a stepped clock.

#include "datafiles/CFileManager.h"
#include "datafiles/CSubsetOptions.h"
#include "degas/CInstConfig412.h"
#include "instrument/tests/InstrumentTestSupport.h"
#include "link/CScrCommTransport.h"
#include "link/LinkFrame.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace runtest {

using Bytes = std::vector<std::uint8_t>;

struct SSentRequest {
    std::uint8_t id;
    Bytes payload;
};

// Without a data link every message comes straight back as aborted: that is where it is kept.
class RecordingScrTransport : public CScrCommTransport {
public:
    RecordingScrTransport() : CScrCommTransport(nullptr) {}
    void OnMessageAborted(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override {
        sent.push_back({id, buffer ? Bytes(buffer, buffer + size) : Bytes()});
        CScrCommTransport::OnMessageAborted(id, buffer, size);
    }
    void Answer(std::uint8_t id, Bytes bytes) {
        if (bytes.empty()) bytes.reserve(1);
        OnMessageReceived(id, bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    }
    std::vector<std::uint8_t> Ids() const {
        std::vector<std::uint8_t> ids;
        for (const auto& s : sent) ids.push_back(s.id);
        return ids;
    }
    std::vector<SSentRequest> sent;
};

// The 28-byte status with the given fields and data-set records {first, end, points, value}.
struct SStatus {
    std::uint8_t state = 1, paused = 0;
    std::uint16_t step = 0, subStep = 0;
    bool wait = false;
    std::uint8_t prompt = 0;
    std::uint16_t promptMessage = 0;
    bool data = false;
    std::uint16_t parameter = 0;
    std::uint16_t logFirst = 0, logEnd = 0;
    std::vector<std::array<std::uint16_t, 4>> sets;
    std::uint32_t value = 0;
};

inline Bytes StatusBytes(const SStatus& s) {
    Bytes b(28 + 8 * s.sets.size(), 0);
    WriteLong(b.data(), s.value);
    b[4] = s.state;
    b[5] = s.paused;
    WriteWord(b.data() + 6, s.step);
    WriteWord(b.data() + 8, s.subStep);
    b[12] = s.wait ? 1 : 0;
    b[13] = s.prompt;
    WriteWord(b.data() + 14, s.promptMessage);
    b[18] = s.data ? 1 : 0;
    WriteWord(b.data() + 20, s.parameter);
    WriteWord(b.data() + 22, s.logFirst);
    WriteWord(b.data() + 24, s.logEnd);
    WriteWord(b.data() + 26, static_cast<std::uint16_t>(s.sets.size()));
    for (std::size_t i = 0; i < s.sets.size(); ++i)
        for (int k = 0; k < 4; ++k) WriteWord(b.data() + 28 + 8 * i + 2 * k, s.sets[i][k]);
    return b;
}

// A unit log item: [size][index][ms][m][routing][kind][0][values as floats].
inline Bytes LogItem(std::uint16_t index, std::uint32_t ms, std::uint16_t routing = 0, std::uint16_t kind = 1,
                     std::uint16_t m = 0, std::vector<float> values = {}) {
    Bytes b(16 + 4 * values.size(), 0);
    WriteWord(b.data(), static_cast<std::uint16_t>(b.size()));
    WriteWord(b.data() + 2, index);
    WriteLong(b.data() + 4, ms);
    WriteWord(b.data() + 8, m);
    WriteWord(b.data() + 10, routing);
    WriteWord(b.data() + 12, kind);
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::uint32_t bits;
        std::memcpy(&bits, &values[i], 4);
        WriteLong(b.data() + 16 + 4 * i, bits);
    }
    return b;
}

inline Bytes Join(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

class RunFixture : public instrument_test::InstrumentFixture {
protected:
    void SetUp() override {
        InstrumentFixture::SetUp();
        ValidDefaults("[private]\n[Dravelin 1]\nSerial=DEMO-1\n");
        manager = CFileManager::CreateInstance(u"Dravelin");
        manager->SetApplicationItems({{0, u"Dravelin", 2}});
        RegisterAllSubsetOptions();
        config = MakeUnitConfiguration(1);
        std::filesystem::create_directories(Path(config->GetStateFileSpec()).parent_path());
    }
    void TearDown() override {
        CFileManager::DeleteInstance();
        InstrumentFixture::TearDown();
    }
    static std::filesystem::path Path(const CFileSpec& spec) { return spec.GetFullPath().ToUtf8(); }

    CFileManager* manager = nullptr;
    ScopedSubsetOptionsRegistry options;
    std::shared_ptr<CInstConfig412> config;
};

} // namespace runtest
