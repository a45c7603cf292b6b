/*
 * Exercises the manual channel in two halves. The first joins a PC end and a recording unit end
 * through in-memory links and checks the exact script bytes of the commands, and how status
 * answers are paired with waiting requesters. The second feeds hand-built 192-byte records
 * straight into CManualDVLSrc, without a link, and compares the calls its sinks receive, in order,
 * as short strings. In the channel tests nothing may be checked before Settle has carried the
 * frames across.
 */
#include "LinkTestSupport.h"

#include "link/CComDVLManFE.h"
#include "link/CManualDVLSrc.h"
#include "link/LinkFrame.h"

#include <bit>
#include <memory>
#include <string>

namespace {

using namespace linktest;

// Counts polls without answering them, so a test decides when an answer goes out and what it
// holds. Scripts are copied because the pointer is taken as good for the length of the call only.
class ManualUnitSide : public CComDVLManDemoBase {
public:
    using CComDVLManDemoBase::CComDVLManDemoBase;
    void OnRequestStatus() override { ++polls; }
    void OnStepScript(std::uint32_t length, const std::uint8_t* bytes) override { scripts.emplace_back(bytes, bytes + length); }
    int polls = 0;
    std::vector<Bytes> scripts;
};

// Keeps just the first byte of a record, which the tests use as a mark to tell one answer from
// another.
class ManualRequester : public CComDVLManFENotify {
public:
    void OnManualStatus(const std::uint8_t* record) override { answers.push_back(record[0]); }
    std::vector<int> answers;
};

// The member order matters: the links hold on to the physical ends and the channels to the links,
// so they are built in that order and torn down in reverse.
class ManualChannel : public LinkClockTest {
protected:
    ManualChannel() { CPairPhysical::Connect(pc_, unit_); }
    void Settle() { linktest::Run(pc_, unit_); }

    CPairPhysical pc_{true, true}, unit_{true, true};
    CCommDataLink pcLink_{pc_}, unitLink_{unit_};
    CComDVLManFE channel_{&pcLink_};
    ManualUnitSide unitSide_{&unitLink_};
};

// Lays the values out low byte first, independent of the host: 40 becomes 28 00 00 00 in hex.
Bytes ManLongs(std::initializer_list<std::uint32_t> values) {
    Bytes b;
    for (std::uint32_t v : values)
        for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    return b;
}

// A list takes a fixed 40 bytes, ten longs, whatever its number of entries; the rest is zero.
Bytes ManList(std::initializer_list<std::uint32_t> values) {
    Bytes b = ManLongs(values);
    b.resize(40, 0);
    return b;
}

Bytes ManCat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& p : parts) all.insert(all.end(), p.begin(), p.end());
    return all;
}

TEST_F(ManualChannel, EveryCommandSendsItsOneRecordScript) {
    struct SCase {
        std::string name;
        std::function<bool()> send;
        Bytes expected;
    };
    // An expected script starts with its command number and the byte count of what follows: 40 for
    // one list, 120 for three, 16 for four longs, 8 for two. In the command 6 scripts 255 ends a
    // list, and the port stands in the first list to open, in the second to close. Floats travel
    // as their bit patterns: 280 is 0x438C0000, 10 is 0x41200000 and 760 is 0x443E0000.
    const std::vector<SCase> cases = {
        {"valve list", [&] { return channel_.SendValveList({2, 4}, true, false); },
         ManCat({ManLongs({11, 40}), ManList({2, 4, 6, 8})})},
        {"valve list, all", [&] { return channel_.SendValveList({0, 1, 2, 3, 4, 5}, true, true); },
         ManCat({ManLongs({11, 40}), ManList({0, 1, 2, 3, 4, 5, 6, 7, 8})})},
        {"close", [&] { return channel_.CloseValve(3); },
         ManCat({ManLongs({6, 120}), ManList({255}), ManList({3, 255}), ManList({255})})},
        {"open", [&] { return channel_.OpenValve(7); },
         ManCat({ManLongs({6, 120}), ManList({7, 255}), ManList({255}), ManList({255})})},
        {"third list", [&] { return channel_.ThirdListValve(8); },
         ManCat({ManLongs({6, 120}), ManList({255}), ManList({255}), ManList({8, 255})})},
        {"heater", [&] { return channel_.SetPortHeater(5, true, 280.0f, 10.0f); },
         ManLongs({9, 16, 0x438C0000, 0x41200000, 1, 5})},
        {"servo", [&] { return channel_.SetServo(false, 760.0f); }, ManLongs({7, 8, 0x443E0000, 0})},
    };
    for (const SCase& c : cases) {
        unitSide_.scripts.clear();
        ASSERT_TRUE(c.send()) << c.name;
        Settle();
        ASSERT_EQ(unitSide_.scripts.size(), 1u) << c.name;
        EXPECT_EQ(unitSide_.scripts[0], c.expected) << c.name;
    }
    // Scripts expect no answer, so they must not take a place in the ring of waiting requesters.
    EXPECT_EQ(channel_.GetWaitingCount(), 0u);
}

TEST_F(ManualChannel, OnlyWholeAnswersReachTheOldestRequester) {
    ManualRequester first, second;
    ASSERT_TRUE(channel_.RequestStatus(&first));
    ASSERT_TRUE(channel_.RequestStatus(&second));
    Settle();
    EXPECT_EQ(unitSide_.polls, 2);
    // One byte too few and one too many around the valid 192. Neither may use up a waiting
    // requester, or the later answers would go to the wrong one.
    for (std::uint32_t size : {191u, 193u}) {
        const Bytes wrong(size, 9);
        unitSide_.Send(100, wrong.data(), size);
        Settle();
    }
    const Bytes otherId(192, 9);
    unitSide_.Send(101, otherId.data(), 192);
    Settle();
    EXPECT_TRUE(first.answers.empty());
    EXPECT_EQ(channel_.GetWaitingCount(), 2u);
    Bytes record(192, 1);
    unitSide_.SendManualStatus(record.data());
    // The record is changed before the link has run, so this also relies on the first send no
    // longer needing the caller's bytes.
    record[0] = 2;
    unitSide_.SendManualStatus(record.data());
    Settle();
    EXPECT_EQ(first.answers, std::vector<int>{1});
    EXPECT_EQ(second.answers, std::vector<int>{2});
}

TEST_F(ManualChannel, RingKeepsThePairingWhenRequestersLeaveAndRefusesWhenFull) {
    auto gone = std::make_unique<ManualRequester>();
    ManualRequester stays;
    ASSERT_TRUE(channel_.RequestStatus(gone.get()));
    ASSERT_TRUE(channel_.RequestStatus(&stays));
    // The requester goes away while its poll is still unanswered. Its place has to stay taken:
    // record 1 belongs to it and is discarded, and record 2 reaches the other. Were the place
    // removed, the survivor would be given record 1.
    gone.reset();
    Settle();
    Bytes record(192, 1);
    unitSide_.SendManualStatus(record.data());
    record[0] = 2;
    unitSide_.SendManualStatus(record.data());
    Settle();
    EXPECT_EQ(stays.answers, std::vector<int>{2});
    // Both earlier polls are answered by now, so the ring is empty and takes exactly kRingSize
    // requests before it refuses one.
    for (unsigned i = 0; i < CComDVLManFE::kRingSize; ++i) ASSERT_TRUE(channel_.RequestStatus(&stays));
    EXPECT_FALSE(channel_.RequestStatus(&stays));
    EXPECT_TRUE(LogContains("too many requests"));
}

TEST_F(ManualChannel, PollAbortedByAResetLeavesTheRing) {
    ManualRequester lost, later;
    pcLink_.RequestLinkReset();  // unanswered: nothing goes out while it is pending
    ASSERT_TRUE(channel_.RequestStatus(&lost));
    EXPECT_EQ(channel_.GetWaitingCount(), 1u);
    // Aborts the poll that never went out. If its entry stayed in the ring, the one answer sent
    // below would be paired with it instead of with the later requester.
    pcLink_.ResetLink(true);
    Settle();
    ASSERT_TRUE(channel_.RequestStatus(&later));
    Settle();
    const Bytes record(192, 3);
    unitSide_.SendManualStatus(record.data());
    Settle();
    EXPECT_TRUE(lost.answers.empty());
    EXPECT_EQ(later.answers, std::vector<int>{3});
}

// ---- the source and its sinks

class ManualRecorder : public CManualDVLSnk {
public:
    // Turns each callback into a short string so that a whole round can be compared as one list: a
    // letter for the kind, then the number, then + or - for on or off.
    void OnPressures(float second, float gauge) override { Log("P " + std::to_string(second) + " " + std::to_string(gauge)); }
    void OnGaugePressure(float p) override { Log("G " + std::to_string(p)); }
    void OnServo(const SServo* s) override { Log("S " + std::to_string(s->value) + " " + std::to_string(s->enabled)); }
    void OnValve(int v, bool open) override { Log("V" + std::to_string(v) + (open ? "+" : "-")); }
    void OnPortHeater(int port, bool on, double sp, double rate, double reading) override {
        Log("H" + std::to_string(port) + (on ? "+" : "-") + std::to_string(static_cast<int>(sp)) + "/" +
            std::to_string(static_cast<int>(rate)) + "/" + std::to_string(static_cast<int>(reading)));
    }
    void OnEventA(const std::vector<int>& ports) override { Log("A" + Ports(ports)); }
    void OnEventB(const std::vector<int>& ports) override { Log("B" + Ports(ports)); }
    void OnUnitFlag(int i, bool v) override { Log("F" + std::to_string(i) + (v ? "+" : "-")); }
    void OnChangesDone() override { Log("done"); }
    void OnRecord(const std::uint8_t*) override { Log("rec"); }

    // The call is recorded before the hook runs, so a sink that detaches itself in the hook still
    // shows the call that made it do so.
    void Log(const std::string& s) {
        calls.push_back(s);
        if (onCall) onCall(s);
    }
    static std::string Ports(const std::vector<int>& ports) {
        std::string s;
        for (int p : ports) s += std::to_string(p);
        return s;
    }
    std::vector<std::string> calls;
    std::function<void(const std::string&)> onCall;
};

void ManSet(Bytes& r, std::size_t offset, std::uint32_t v) { WriteLong(r.data() + offset, v); }

TEST(ManualSource, ChangesAreToldItemByItemAndALateSinkHearsEverything) {
    Bytes record(192, 0);
    CManualDVLSrc source(nullptr, record.data());
    ManualRecorder early;
    early.Attach(&source);
    // Attaching replays the current state to the sink, so those calls are cleared before the
    // changes are made.
    early.calls.clear();
    // Port blocks are 24 bytes long and start at 48, so port 2 begins at 96 and the sixth block
    // ends at 192, the end of the record.
    ManSet(record, 48 + 24 * 2, 1);                       // port 2 valve
    ManSet(record, 48 + 24 * 1 + 16, 0x438C0000);         // port 1 set point 280
    ManSet(record, 28, std::bit_cast<std::uint32_t>(5.0f));  // second pressure
    ManSet(record, 4, 7);                                 // valve 7, a nonzero flag
    ManSet(record, 40, 1);                                // unit flag 1
    source.Distribute(record.data());
    // The calls follow the source's own order, not the order of the writes above: ports first,
    // then pressures, valve 7 and the flag. The closing "done" comes because something changed;
    // "rec" comes with or without changes.
    EXPECT_EQ(early.calls, (std::vector<std::string>{"V2+", "H1-280/0/0", "P 5.000000 0.000000", "V7+", "F1+", "done",
                                                     "rec"}));
    early.calls.clear();
    // 7 becomes 9, and both count as open, so the comparison has to be by truth and not by raw
    // value.
    ManSet(record, 4, 9);  // same truth: no change
    source.Distribute(record.data());
    EXPECT_EQ(early.calls, (std::vector<std::string>{"rec"}));

    ManualRecorder late;
    late.Attach(&source);
    EXPECT_EQ(late.calls.size(), 24u);  // 23 items (the events without ports) and done
    EXPECT_EQ(late.calls.front(), "V0-");
    EXPECT_EQ(late.calls.back(), "done");
}

TEST(ManualSource, EventsFireOnRisingEdgesOnly) {
    Bytes record(192, 0);
    CManualDVLSrc source(nullptr, record.data());
    ManualRecorder sink;
    sink.Attach(&source);
    ManSet(record, 48 + 24 * 3 + 8, 1);  // port 3 marked
    std::vector<std::string> events;
    sink.onCall = [&](const std::string& s) {
        if (s[0] == 'A') events.push_back(s);
    };
    // The stored value starts at 0. The step to 5 fires, 7 does not because the value was already
    // nonzero, 0 arms it again and 1 fires once more: two events for five records.
    for (std::uint32_t value : {0u, 5u, 7u, 0u, 1u}) {
        ManSet(record, 16, value);
        source.Distribute(record.data());
    }
    EXPECT_EQ(events, (std::vector<std::string>{"A3", "A3"}));
}

TEST(ManualSource, NegativeServoReachesSinksAsZeroButIsCachedAsIs) {
    Bytes record(192, 0);
    CManualDVLSrc source(nullptr, record.data());
    ManualRecorder sink;
    sink.Attach(&source);
    sink.calls.clear();
    ManSet(record, 32, std::bit_cast<std::uint32_t>(-10.0f));
    ManSet(record, 12, 1);
    source.Distribute(record.data());
    // Value and enable flag changed together and arrive in a single call, with -10 raised to 0 for
    // the sink while the cached record keeps -10.
    EXPECT_EQ(sink.calls.front(), "S 0.000000 1");
    EXPECT_EQ(CManualDVLSrc::Float(source.GetRecord(), 32), -10.0f);
}

// The sinks are attached in the order a, leaving, b, c. During the first call a destroys its
// successor and b then removes itself, so a plain walk over the list would skip a sink or touch a
// dead one. The expected result is that c hears the same four calls as a, and that two sinks
// remain.
TEST(ManualSource, SinkDetachingMidRoundLeavesTheOthersTheirCalls) {
    Bytes record(192, 0);
    CManualDVLSrc source(nullptr, record.data());
    ManualRecorder a, b, c;
    auto leaving = std::make_unique<ManualRecorder>();
    a.Attach(&source);
    leaving->Attach(&source);
    b.Attach(&source);
    c.Attach(&source);
    for (ManualRecorder* s : {&a, &b, &c}) s->calls.clear();
    // b takes itself off at its first call, a takes `leaving` off at its first call.
    b.onCall = [&](const std::string&) { b.Detach(); };
    a.onCall = [&](const std::string&) {
        if (leaving) leaving.reset();
    };
    ManSet(record, 0, 1);
    ManSet(record, 36, 1);
    source.Distribute(record.data());
    EXPECT_EQ(a.calls, (std::vector<std::string>{"V8+", "F0+", "done", "rec"}));
    EXPECT_EQ(b.calls, (std::vector<std::string>{"V8+"}));
    EXPECT_EQ(c.calls, a.calls);
    EXPECT_EQ(source.GetSinkCount(), 2u);
}

// The source goes out of scope first and must clear the sink's pointer to it; otherwise the sink's
// own destructor would detach from a dead object.
TEST(ManualSource, SinkOutlivingItsSourceDetachesCleanly) {
    ManualRecorder sink;
    {
        CManualDVLSrc source(nullptr, nullptr);
        sink.Attach(&source);
        EXPECT_FALSE(source.OpenValve(1));  // no channel
    }
    EXPECT_EQ(sink.GetSource(), nullptr);
}

} // namespace
