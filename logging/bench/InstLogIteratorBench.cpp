// Querying a unit's event log as its view does (the newest 1000 events) over a file of 50,000
// events, against decoding the same file's records into plain tuples.

#include "logging/instlog/CInstLog.h"
#include "logging/instlog/CInstLogFile.h"
#include "platform/sys/TempFiles.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The least a unit must offer for its log to be opened: a name, a number and a folder. Keys read
// back as the caller's default and writes are dropped, so nothing carries over from one run to the
// next.
class BenchUnit : public NInstLog::CUnit {
public:
    explicit BenchUnit(std::string folder) : folder_(std::move(folder)) {}
    CStr GetName() const override { return CStr(u"U1"); }
    int GetUnitNumber() const override { return 1; }
    CStr GetHardwareFolder() const override { return CStr::FromUtf8(folder_); }
    CStr ReadUnitKey(const CStr&, const CStr& defaultText) const override { return defaultText; }
    void WriteUnitKey(const CStr&, const CStr&) override {}

private:
    std::string folder_;
};

constexpr int kEvents = 50000;

struct Fixture {
    Fixture() {
        folder = sys::MakeTempFolder({}, "dravelin-instlog-bench-");
        if (folder.empty()) std::abort();
        std::ofstream out(folder + "U1.log", std::ios::binary);
        for (int i = 0; i < kEvents; ++i) {
            CTimeStamp stamp;
            // A fixed base instead of the current time gives the same stamps in every run, rising
            // by a second per event, so the newest event is the last in the file.
            stamp.SetFromTime64(1'700'000'000 + i);
            // Codes 0, 1 and 2 in turn, the three that the query's filter asks for.
            NInstLog::WriteRecord(out, i % 3, CStr(u"Port 3 reached 350 degrees, holding for 120 min"), stamp);
        }
        log = CreateInstLog(std::make_shared<BenchUnit>(folder));
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
    std::string folder;
    std::shared_ptr<CInstLog> log;
};

using Tuple = std::tuple<int, std::u16string, std::array<std::int16_t, 9>>;

// Low byte first. The casts to unsigned char keep a byte of 0x80 or more from being sign-extended
// into the high half. The caller must see that at + 1 is inside the string.
std::uint16_t U16(const std::string& b, std::size_t at) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(b[at]) | (static_cast<unsigned char>(b[at + 1]) << 8));
}

// The library may call this function several times while it settles the iteration count; each call
// writes its own file, outside the timed loop.
void BM_DecodeTuples(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state) {
        // Opened at the end so that tellg gives the file size for the buffer.
        std::ifstream in(fixture.folder + "U1.log", std::ios::binary | std::ios::ate);
        std::string bytes(static_cast<std::size_t>(in.tellg()), '\0');
        in.seekg(0);
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        std::vector<Tuple> tuples;
        tuples.reserve(kEvents);
        // A record is read as a 9-byte head with the text's byte length at offset 5, the text,
        // then 20 bytes: the code and nine 16-bit stamp fields.
        for (std::size_t pos = 0; pos + 9 <= bytes.size();) {
            const std::uint32_t length = U16(bytes, pos + 5) | (std::uint32_t{U16(bytes, pos + 7)} << 16);
            pos += 9;
            std::u16string text;
            text.reserve(length / 2);
            // Stops before the last two bytes of the text: a length of 96 yields 47 characters.
            for (std::size_t i = 0; i + 3 < length; i += 2) text.push_back(U16(bytes, pos + i));
            pos += length;
            std::array<std::int16_t, 9> stamp{};
            for (std::size_t f = 0; f < 9; ++f) stamp[f] = static_cast<std::int16_t>(U16(bytes, pos + 2 + 2 * f));
            tuples.emplace_back(static_cast<std::int16_t>(U16(bytes, pos)), std::move(text), stamp);
            pos += 20;
        }
        // A wrong step over any record would shift those after it, so the count serves as a check
        // on the layout.
        if (tuples.size() != kEvents) state.SkipWithError("not every record");
        benchmark::DoNotOptimize(tuples);
    }
}
BENCHMARK(BM_DecodeTuples)->Unit(benchmark::kMillisecond);

void BM_CreateIterator1000(benchmark::State& state) {
    Fixture fixture;
    NInstLog::SEventFilter filter;
    filter.codes = {0, 1, 2};
    for (auto _ : state) {
        NInstLog::IteratorPtr it;
        // Times the query and the release of the previous result; the events are not walked, only
        // checked for being there.
        fixture.log->Query(it, 1000, filter);
        if (it->IsEnd()) state.SkipWithError("no events");
        benchmark::DoNotOptimize(it);
    }
}
BENCHMARK(BM_CreateIterator1000)->Unit(benchmark::kMillisecond);

} // namespace
