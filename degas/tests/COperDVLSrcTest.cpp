/*
 * Checks how COperDVLSrc turns successive status records into calls on its attached sinks.
 * RecordingSink writes each call as a line into a shared log, which the tests compare with the
 * expected lines. The usual path is to attach sinks, call Prime to get past the first record, pass
 * a changed copy of status_ to OnStatus and read the log. Messages and rates set in between wait
 * in the source for that next record.
 */
#include "degas/COperDVLSrc.h"
#include "degas/UnitMessages.h"

#include "foundation/CFmtNum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

// Records every call as one line, in order.
class RecordingSink : public COperDVLSnk {
public:
    explicit RecordingSink(std::vector<std::string>& log, std::string name = "") : log_(log), name_(std::move(name)) {}
    void OnUnitWord(std::int32_t w) override { Add("word " + std::to_string(w)); }
    void OnPortEvent(int port, std::int32_t code, const CStr& text) override {
        Add("event " + std::to_string(port) + " " + std::to_string(code) + " '" + text.ToUtf8() + "'");
        // The line is logged before the detach, so the triggering call still shows. The default -1
        // matches no port.
        if (port == detachAtPort && detachTarget) detachTarget->Detach();
    }
    void OnPortMessage(int port, const CStr& text) override { Add("message " + std::to_string(port) + " '" + text.ToUtf8() + "'"); }
    void OnManifoldOutgasRate(float rate) override { Add("rate " + std::to_string(rate)); }
    void OnStatusChanged() override { Add("changed"); }

    int detachAtPort = -1;
    COperDVLSnk* detachTarget = nullptr;

private:
    void Add(const std::string& line) { log_.push_back(name_.empty() ? line : name_ + ": " + line); }
    std::vector<std::string>& log_;
    std::string name_;
};

class OperStatusTest : public ::testing::Test {
protected:
    OperStatusTest() { RegisterUnitMessages(); }

    // Port k idle with its values 0; every event text already built.
    void Prime() {
        // The first record builds the texts and so reports every port; clearing the log afterwards
        // leaves only what a test changes.
        source_.OnStatus(status_);
        log_.clear();
    }
    std::vector<std::string> PortLines(int code, const char* text) {
        std::vector<std::string> lines;
        for (int k = 0; k < 6; ++k) lines.push_back("event " + std::to_string(k) + " " + std::to_string(code) + " '" + text + "'");
        return lines;
    }

    // Event code k has text id 8450 + k, for codes 0 to 20, and [1] stands for the port's first
    // value with one decimal. Code 2 with value 0 looks up 8452 and becomes 'e2 0.0'.
    ScopedMessageTables tables_{[](unsigned id) {
        if (id >= 8450 && id <= 8470) return CStr::FromUtf8("e" + std::to_string(id - 8450) + " [1]");
        return CStr(u"?");
    }};
    SOperStatus status_;
    COperDVLSrc source_{status_, nullptr};
    std::vector<std::string> log_;
};

// The pattern gives 152 different bytes, so a swapped or shifted field shows. A port block takes
// 24 bytes with its code at 16, which puts port 1's code at 24 + 16 = 40 and the unit word, after
// six blocks, at 144.
TEST_F(OperStatusTest, RecordDecodesAndEncodesByteForByte) {
    std::uint8_t bytes[SOperStatus::kSize];
    for (std::size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7 + 3);
    const SOperStatus s = SOperStatus::Decode(bytes);
    auto le = [&](int at) {
        return static_cast<std::int32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                         static_cast<std::uint32_t>(bytes[at + 3]) << 24);
    };
    EXPECT_EQ(s.ports[1].eventCode, le(40));
    EXPECT_EQ(s.unitWord, le(144));
    std::uint8_t again[SOperStatus::kSize] = {};
    s.Encode(again);
    EXPECT_EQ(std::vector<std::uint8_t>(again, again + sizeof again), std::vector<std::uint8_t>(bytes, bytes + sizeof bytes));
}

TEST_F(OperStatusTest, FirstStatusReportsEveryPortThenOnlyChanges) {
    RecordingSink sink(log_);
    sink.Attach(&source_);
    // A sink attached before the first record hears the ports with empty texts.
    std::vector<std::string> expected = PortLines(0, "");
    for (int k = 0; k < 6; ++k) expected.push_back("message " + std::to_string(k) + " ''");
    expected.insert(expected.end(), {"word 0", "rate 0.000000", "changed"});
    EXPECT_EQ(log_, expected);
    log_.clear();

    // The record equals the one the source was built from, yet every port is reported, since its
    // text changes from empty to built.
    source_.OnStatus(status_);
    expected = PortLines(0, "e0 0.0");
    expected.push_back("changed");
    EXPECT_EQ(log_, expected);
    log_.clear();

    // Equal record: nobody hears, not even kind 14; the cache still takes the record.
    SOperStatus same = status_;
    same.ports[2].reserved = 77;  // bytes 20..23 are not compared
    same.reserved = 5;            // nor 148..151
    source_.OnStatus(same);
    EXPECT_TRUE(log_.empty());
    EXPECT_EQ(source_.GetStatus().ports[2].reserved, 77u);
    EXPECT_EQ(source_.GetStatus().reserved, 5u);
}

// Each event, message, word or rate goes to both sinks, in the order they attached, before the
// next one starts. Events go by ascending port, and the closing changed call comes last.
TEST_F(OperStatusTest, ChangesArriveKindByKindInAscendingOrder) {
    std::vector<std::string> other;
    RecordingSink a(log_, "a"), b(log_, "b");
    a.Attach(&source_);
    b.Attach(&source_);
    Prime();
    source_.SetPortMessage(4, CStr(u"first"));
    source_.SetPortMessage(4, CStr(u"Degas 1"));  // two sets, one call with the second text
    source_.SetManifoldOutgasRate(2.5f);
    EXPECT_TRUE(log_.empty());  // nothing before the next record
    SOperStatus s = status_;
    s.ports[3].values[0] = 12.3f;  // same code, new value: same code, rebuilt text
    s.ports[1].eventCode = 2;
    s.unitWord = 9;
    source_.OnStatus(s);
    EXPECT_EQ(log_, (std::vector<std::string>{"a: event 1 2 'e2 0.0'", "b: event 1 2 'e2 0.0'",
                                              "a: event 3 0 'e0 12.3'", "b: event 3 0 'e0 12.3'",
                                              "a: message 4 'Degas 1'", "b: message 4 'Degas 1'", "a: word 9", "b: word 9",
                                              "a: rate 2.500000", "b: rate 2.500000", "a: changed", "b: changed"}));
}

// A float comparison would find NaN different from itself and report it with every record, and
// would miss +0.0 turning into -0.0. The text stays 'e0 0.0' because it shows values[0], while the
// change is in values[3].
TEST_F(OperStatusTest, ValuesCompareAsBitPatterns) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    status_.ports[0].values[1] = nan;
    COperDVLSrc source(status_, nullptr);
    RecordingSink sink(log_);
    sink.Attach(&source);
    source.OnStatus(status_);
    log_.clear();
    SOperStatus s = status_;
    source.OnStatus(s);  // the same NaN bits: no change
    EXPECT_TRUE(log_.empty());
    s.ports[5].values[3] = -0.0f;  // +0.0 to -0.0 is a change
    source.OnStatus(s);
    EXPECT_EQ(log_, (std::vector<std::string>{"event 5 0 'e0 0.0'", "changed"}));
}

TEST_F(OperStatusTest, UncoveredCodesGiveEmptyTexts) {
    // Codes near the ends of the 32-bit range wrap to the same 16 bits instead of overflowing.
    for (std::int32_t code : {21, -1, 63536, INT32_MAX})
        EXPECT_TRUE(COperDVLSrc::BuildEventText(code, {}).IsEmpty()) << code;
    // Only the low 16 bits count: 65536 + 20 leaves 20, text id 8470. By the same rule -1 leaves
    // 65535, which has no text.
    for (std::int32_t code : {20, 65536 + 20, INT32_MIN + 20})
        EXPECT_EQ(COperDVLSrc::BuildEventText(code, {1.04f, 0, 0, 0}).ToUtf8(), "e20 1.0") << code;
}

TEST_F(OperStatusTest, SinksMayDetachWhileBeingTold) {
    RecordingSink first(log_, "1"), second(log_, "2"), third(log_, "3");
    first.Attach(&source_);
    second.Attach(&source_);
    third.Attach(&source_);
    Prime();
    // Sink 2 leaves after hearing port 0, and sink 3 still gets that event. Sink 1 removes sink 3
    // while handling port 1, before its turn, so only sink 1 hears the rest.
    second.detachAtPort = 0;
    second.detachTarget = &second;  // itself, in its own handler
    first.detachAtPort = 1;
    first.detachTarget = &third;  // another one, later in the list
    SOperStatus s = status_;
    s.ports[0].eventCode = 1;
    s.ports[1].eventCode = 1;
    source_.OnStatus(s);
    EXPECT_EQ(log_, (std::vector<std::string>{"1: event 0 1 'e1 0.0'", "2: event 0 1 'e1 0.0'", "3: event 0 1 'e1 0.0'",
                                              "1: event 1 1 'e1 0.0'", "1: changed"}));
    log_.clear();

    // Detaching during the replay stops it.
    RecordingSink quitter(log_, "q");
    // The replay starts with the port events, so leaving at port 2 gives three lines, for ports 0
    // to 2.
    quitter.detachAtPort = 2;
    quitter.detachTarget = &quitter;
    quitter.Attach(&source_);
    EXPECT_EQ(log_.size(), 3u);
    EXPECT_EQ(quitter.GetSource(), nullptr);
}

class RecordingMonitor : public CPortLogMonitor {
public:
    void BindPortLog(std::uint16_t port, std::weak_ptr<CSampleLog> log) override { calls.emplace_back(port, !log.expired()); }
    std::vector<std::pair<int, bool>> calls;
};

TEST_F(OperStatusTest, PortsBindToTheLogMonitorOnceOneIsSet) {
    RecordingMonitor monitor;
    // Without a monitor both calls pass unheard, and setting one later does not make up for them.
    source_.BindPort(1, nullptr);
    source_.UnbindPort(1);
    source_.SetLogMonitor(&monitor);
    source_.UnbindPort(3);
    EXPECT_EQ(monitor.calls, (std::vector<std::pair<int, bool>>{{3, false}}));
}

// The inner scope destroys the source while the sink is still attached; the sink must then hold
// null, or a later detach would reach a dead object.
TEST_F(OperStatusTest, ASourceGoingFirstLeavesNoDanglingSink) {
    RecordingSink sink(log_);
    {
        COperDVLSrc source(status_, nullptr);
        sink.Attach(&source);
    }
    EXPECT_EQ(sink.GetSource(), nullptr);
}

} // namespace
