/*
 * Drives CScrCommTransport over an in-memory pair of links and checks what the unit's side
 * receives and what the observers are told. Requests go out through channel_ and turn up in
 * unitSide_.received. Answers go back through the fixture's Answer, which runs both ends until no
 * frame moves, so their effects can be checked as soon as it returns. State and data observers
 * write lines to one shared log_, which lets a test check the order of calls across observers. The
 * RecBlockSet tests at the end use the block ring directly, without a link.
 */
#include "LinkTestSupport.h"

#include "link/CScrCommTransport.h"
#include "link/CScrRecBlockSet.h"

#include <memory>
#include <string>

namespace {

using namespace linktest;

// Turns each state callback into one line of text. The vector is held by reference and shared with
// DataLog, so it must outlive the observer, and lines of both kinds stand in call order.
class StateLog : public CScrStateNotify {
public:
    explicit StateLog(std::vector<std::string>& log) : log_(log) {}
    void OnStateCode(std::int8_t c) override { Add("state " + std::to_string(c)); }
    void OnPausedChanged(bool p) override { Add("paused " + std::to_string(p)); }
    void OnRunValue(std::uint32_t v) override { Add("run " + std::to_string(v)); }
    void OnStep(std::uint16_t s, std::uint16_t h) override { Add("step " + std::to_string(s) + "/" + std::to_string(h)); }
    void OnScriptValue(std::int32_t v) override { Add("script " + std::to_string(v)); }
    void OnGroup1(bool f, std::uint8_t b, std::uint16_t v) override {
        Add("group1 " + std::to_string(f) + " " + std::to_string(b) + " " + std::to_string(v));
    }
    void OnGroup2(bool f, std::uint16_t v) override { Add("group2 " + std::to_string(f) + " " + std::to_string(v)); }
    void OnStatusDone() override { Add("done"); }
    void OnText(const CStr& t, std::int32_t n) override { Add("text " + t.ToUtf8() + " " + std::to_string(n)); }

private:
    void Add(std::string s) { log_.push_back(std::move(s)); }
    std::vector<std::string>& log_;
};

class DataLog : public CScrDataNotify {
public:
    explicit DataLog(std::vector<std::string>& log) : log_(log) {}
    void OnRecordCounts(std::uint16_t a, std::uint16_t b) override { Add("counts " + std::to_string(a) + " " + std::to_string(b)); }
    void OnEntry(unsigned i, std::uint16_t a, std::uint16_t b, std::uint16_t c) override {
        Add("entry " + std::to_string(i) + ": " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(c));
    }
    // Logs the first two words of a record, its length and its type. The length includes these
    // four bytes, so a record without data has length 4.
    void OnStreamRecord(const std::uint8_t** record) override {
        Add("record " + std::to_string(ReadWord(*record)) + " " + std::to_string(ReadWord(*record + 2)));
    }
    void OnStreamDone() override { Add("stream done"); }
    void OnRecordType(std::uint16_t t) override { Add("type " + std::to_string(t)); }
    void OnBlock(const CScrBlockView& view) override {
        // The bytes are copied so that a test can compare the block after the callback has
        // returned.
        block.assign(view.GetBlock(), view.GetBlock() + view.GetSize());
        Add("block " + std::to_string(view.GetStream()) + " #" + std::to_string(view.GetNumber()) + " " +
            std::to_string(view.GetRecordCount()) + " records");
    }
    Bytes block;

private:
    void Add(std::string s) { log_.push_back(std::move(s)); }
    std::vector<std::string>& log_;
};

// Keeps its own list instead of sharing log_, so the order of header, started flag and save is
// checked apart from what the observers hear.
class RunHeaderLog : public CScrRunHeaderReceiver {
public:
    void SetRunHeader(const SScrRunHeader& h) override { calls.push_back("header " + std::to_string(h.start.ToTime64())); }
    void SetStarted(bool s) override { calls.push_back(s ? "started" : "not started"); }
    void SaveInPlace() override { calls.push_back("saved"); }
    std::vector<std::string> calls;
};

class InitLog : public CInitItem::CListener {
public:
    void OnInitItemReady(CInitItem*) override { ++ready; }
    int ready = 0;
};

// The 28-byte state record followed by entries {a, b, c, 0}.
Bytes Status(std::initializer_list<std::pair<int, int>> bytes, std::vector<std::array<std::uint16_t, 3>> entries = {}) {
    Bytes b(28 + 8 * entries.size(), 0);
    // Each pair sets one byte. A word field gets its low byte this way and keeps a zero high byte,
    // so {6, 3} makes the word at offset 6 equal to 3.
    for (auto [at, value] : bytes) b[at] = static_cast<std::uint8_t>(value);
    WriteWord(b.data() + 26, static_cast<std::uint16_t>(entries.size()));
    // Entry i starts at 28 + 8 * i, so entry 5 puts its three words at 68, 70 and 72 and leaves
    // the word at 74 zero.
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (int k = 0; k < 3; ++k) WriteWord(b.data() + 28 + 8 * i + 2 * k, entries[i][k]);
    return b;
}

// Holds both ends of the link. The members are declared from the physical layer up to the
// transports, because each is built on the one before and destroyed in reverse order. Observers
// created inside a test go away before channel_ does, so their destructors still find it.
class ScheduleChannel : public LinkClockTest {
protected:
    ScheduleChannel() { CPairPhysical::Connect(pc_, unit_); }
    void Settle() { linktest::Run(pc_, unit_); }
    // Sends one answer as the unit and runs the link dry; any observer calls it causes have been
    // made by the time this returns.
    void Answer(std::uint8_t id, const Bytes& payload) {
        unitSide_.SendCopy(id, payload);
        Settle();
    }

    CPairPhysical pc_{true, true}, unit_{true, true};
    CCommDataLink pcLink_{pc_}, unitLink_{unit_};
    CScrCommTransport channel_{&pcLink_};
    CRecordingTransport unitSide_{&unitLink_, CScrCommTransport::kChannel, true};
    std::vector<std::string> log_;
};

// Each request becomes one message, and the unit must see them in call order. Nothing is delivered
// until Settle, so the test also shows that requests queue up behind each other.
TEST_F(ScheduleChannel, RequestsReachTheUnitByteForByte) {
    RunHeaderLog monitor;
    StateLog state(log_);
    ASSERT_TRUE(state.Attach(&channel_));
    ASSERT_TRUE(channel_.RequestScheduleStatus());
    ASSERT_TRUE(channel_.RequestRecordStream(0x01020304, nullptr));
    ASSERT_TRUE(channel_.RequestBlock(0x0506, 0x0708, nullptr));
    ASSERT_TRUE(channel_.LoadScript(Bytes{9, 8, 7, 6, 5}, 42));  // without a log monitor
    // The receiver is set only after the first load, so monitor.calls holds one header for two
    // loads.
    channel_.SetRunHeaderReceiver(&monitor);
    ASSERT_TRUE(channel_.LoadScript(Bytes{1, 2}, 43));
    ASSERT_TRUE(channel_.SendContinue());
    ASSERT_TRUE(channel_.SendScheduleValue(1.5f));
    ASSERT_TRUE(channel_.SendScheduleCommand6());
    ASSERT_TRUE(channel_.PauseSchedule());
    ASSERT_TRUE(channel_.ResumeSchedule());
    ASSERT_TRUE(channel_.AbortSchedule());
    ASSERT_TRUE(channel_.ResetSchedule());
    Settle();
    // Numbers travel low byte first: 0x01020304 becomes 4, 3, 2, 1, and 1.5f, whose bits are
    // 0x3FC00000, becomes 0, 0, 0xC0, 0x3F. The block request carries the stream before the block
    // number. Id 3 stands twice because the script was loaded twice.
    const std::vector<std::pair<int, Bytes>> expected = {
        {0, {}}, {1, {4, 3, 2, 1}}, {2, {6, 5, 8, 7}}, {3, {9, 8, 7, 6, 5}}, {3, {1, 2}}, {4, {}},
        {5, {0, 0, 0xC0, 0x3F}}, {6, {}}, {7, {}}, {8, {}}, {9, {}}, {10, {}}};
    ASSERT_EQ(unitSide_.received.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(unitSide_.received[i].id, expected[i].first) << i;
        EXPECT_EQ(unitSide_.received[i].payload, expected[i].second) << i;
    }
    // The second argument of LoadScript is not part of the message; it comes back to the state
    // observers as the script value.
    EXPECT_EQ(log_, (std::vector<std::string>{"script 42", "script 43"}));
    // Settle does not move the stepped clock, so the wall time read here is still the one the
    // header was given.
    const std::string header = "header " + std::to_string(clock_.WallTime());
    EXPECT_EQ(monitor.calls, (std::vector<std::string>{header, "started", "saved", "not started", "saved"}));
}

// Sends a first status, an identical one and one with a changed run value, then attaches observers
// late. Changes are judged against the last status, or against zeros before the first, which is
// why the first answer tells nothing about group2 or the zero entries below 128.
TEST_F(ScheduleChannel, StatusTellsWhatChangedAndReplaysToLateObservers) {
    InitLog init;
    channel_.SetInitListener(&init);
    StateLog state(log_);
    DataLog data(log_);
    ASSERT_TRUE(state.Attach(&channel_));
    ASSERT_TRUE(data.Attach(&channel_));
    // 131 entries are three more than the 128 the channel keeps. Entries 0 to 127 are told on
    // change; 128 to 130 are told with each status and are missing from the replay.
    std::vector<std::array<std::uint16_t, 3>> entries(131, {0, 0, 0});
    entries[5] = {1, 2, 3};
    entries[130] = {7, 8, 9};
    // Offset 0 holds the run value, 4 the state code, 5 the paused flag, 6 and 8 the step pair, 12
    // and 13 the flag and byte of group1, and 22 the first record count.
    Bytes first = Status({{0, 1}, {4, 1}, {5, 1}, {6, 3}, {8, 4}, {12, 2}, {13, 5}, {22, 6}}, entries);
    Answer(11, first);
    EXPECT_EQ(log_, (std::vector<std::string>{"state 1", "paused 1", "run 1", "step 3/4", "group1 1 5 0", "counts 6 0",
                                              "entry 5: 1 2 3", "entry 128: 0 0 0", "entry 129: 0 0 0",
                                              "entry 130: 7 8 9", "done"}));
    log_.clear();
    Answer(11, first);  // identical: only "done" for the state observers; entries past 127 always
    EXPECT_EQ(log_, (std::vector<std::string>{"entry 128: 0 0 0", "entry 129: 0 0 0", "entry 130: 7 8 9", "done"}));
    log_.clear();
    // The run value alone changes: the step is told too; the flag keeps its truth.
    Bytes second = Status({{0, 2}, {4, 1}, {5, 1}, {6, 3}, {8, 4}, {12, 7}, {13, 5}, {22, 6}}, entries);
    Answer(11, second);
    EXPECT_EQ(log_, (std::vector<std::string>{"run 2", "step 3/4", "entry 128: 0 0 0", "entry 129: 0 0 0", "entry 130: 7 8 9",
                                              "done"}));
    // Three statuses arrived, but the init listener is told once.
    EXPECT_EQ(init.ready, 1);
    EXPECT_EQ(channel_.GetStateCode(), 1);
    EXPECT_EQ(channel_.GetStep(), 3);

    log_.clear();
    StateLog lateState(log_);
    DataLog lateData(log_);
    ASSERT_TRUE(lateState.Attach(&channel_));
    ASSERT_TRUE(lateData.Attach(&channel_));
    // The replay differs from a status: it gives values that are still zero or empty, such as
    // group2 and the text, and leaves out the run value. The script value is -1 because no script
    // was loaded.
    std::vector<std::string> expected = {"text  0", "script -1", "state 1", "paused 1", "step 3/4", "group1 1 5 0",
                                         "group2 0 0", "done", "counts 6 0"};
    for (int i = 0; i < 128; ++i) expected.push_back("entry " + std::to_string(i) + (i == 5 ? ": 1 2 3" : ": 0 0 0"));
    EXPECT_EQ(log_, expected);
}

// The two kinds of observer have separate tables of kObservers entries, so filling one does not
// use up the other.
TEST_F(ScheduleChannel, TwentyObserversOfEachKindAtMost) {
    std::vector<std::unique_ptr<StateLog>> states;
    std::vector<std::unique_ptr<DataLog>> datas;
    for (unsigned i = 0; i < CScrCommTransport::kObservers; ++i) {
        states.push_back(std::make_unique<StateLog>(log_));
        datas.push_back(std::make_unique<DataLog>(log_));
        ASSERT_TRUE(states.back()->Attach(&channel_));
        ASSERT_TRUE(datas.back()->Attach(&channel_));
    }
    StateLog state21(log_);
    DataLog data21(log_);
    EXPECT_FALSE(state21.Attach(&channel_));
    EXPECT_FALSE(data21.Attach(&channel_));
    // The observer's destructor gives its entry back; without that the channel would keep a
    // pointer to a destroyed object, and SetText below would call it.
    states[3].reset();  // a freed entry takes the next one
    EXPECT_TRUE(state21.Attach(&channel_));
    channel_.SetText(CStr(u"t"), 1);
    // Nineteen of the first observers and state21 get the text, one line each; data observers have
    // no text callback.
    EXPECT_EQ(log_.size(), CScrCommTransport::kObservers);
}

TEST_F(ScheduleChannel, RecordStreamGoesToItsListenerOnce) {
    DataLog listener(log_), observer(log_);
    ASSERT_TRUE(observer.Attach(&channel_));
    ASSERT_TRUE(channel_.RequestRecordStream(1, &listener));
    // Two records, one of length 4 at offset 0 and one of length 6 at offset 4, fill the ten bytes
    // exactly.
    Bytes stream = {4, 0, 9, 0, 6, 0, 3, 0, 0xAA, 0xBB};
    Answer(12, stream);
    // Both objects write to the same log and each line stands there once, so no callback reached
    // both of them.
    EXPECT_EQ(log_, (std::vector<std::string>{"record 4 9", "type 9", "record 6 3", "type 3", "stream done"}));
    log_.clear();
    Answer(12, stream);  // nobody asked
    EXPECT_TRUE(log_.empty());
}

// A listener or requester need not be attached as an observer, yet its destructor must still clear
// the channel's pointer to it. Otherwise the two answers would call destroyed objects.
TEST_F(ScheduleChannel, AListenerThatGoesIsForgotten) {
    auto listener = std::make_unique<DataLog>(log_);
    auto requester = std::make_unique<DataLog>(log_);
    ASSERT_TRUE(channel_.RequestRecordStream(1, listener.get()));  // neither is an observer
    ASSERT_TRUE(channel_.RequestBlock(0, 0, requester.get()));
    listener.reset();
    requester.reset();
    Answer(12, Bytes{4, 0, 9, 0});
    Answer(13, Bytes(12, 0));
    EXPECT_TRUE(log_.empty());
}

// A block written by CScrRecBlockSet must pass the channel unchanged and be readable through
// CScrBlockView at the other end.
TEST_F(ScheduleChannel, BlocksFromTheUnitsRingArriveWhole) {
    CScrRecBlockSet ring(8);
    ring.StartRecording();
    ring.Partition(2);
    ASSERT_TRUE(ring.SetStreamValues(1, 2));
    for (int i = 0; i < 3; ++i) {
        // GetWriteRecord returns the place for the next record and AppendRecord makes it count, so
        // the values are set between the two calls.
        std::uint8_t* record = ring.GetWriteRecord(1);
        CScrRecBlockSet::SetRecordValue(record, 0, 1.0f + i);
        CScrRecBlockSet::SetRecordValue(record, 1, -1.0f);
        ring.AppendRecord(1);
    }
    DataLog requester(log_);
    ASSERT_TRUE(channel_.RequestBlock(1, 0, &requester));
    Settle();
    const Bytes block = ring.CopyBlock(1, 0);
    // A block is a header of three 4-byte words and its records. With two values a record takes
    // three words, so three records give 4 * (9 + 3) = 48 bytes.
    EXPECT_EQ(block.size(), 4u * (3 * 3 + 3));
    Answer(13, block);
    EXPECT_EQ(log_, (std::vector<std::string>{"block 1 #0 3 records"}));
    EXPECT_EQ(requester.block, block);
    CScrBlockView view(requester.block.data(), static_cast<std::uint32_t>(requester.block.size()));
    // Record 2 was written with 1.0f + 2; index 3 is one past the last record and yields null.
    EXPECT_EQ(CScrRecBlockSet::GetRecordValue(view.GetRecord(2), 0), 3.0f);
    EXPECT_EQ(view.GetRecord(3), nullptr);
    log_.clear();
    Answer(13, block);  // the requester was served
    EXPECT_TRUE(log_.empty());
}

// A payload is checked as a whole before anything is handed on. The broken streams begin with a
// sound record of length 4, and its absence from the log shows that delivery waits until the last
// length has been checked.
TEST_F(ScheduleChannel, MalformedAnswersAreDroppedWholeAndLogged) {
    StateLog state(log_);
    DataLog data(log_);
    ASSERT_TRUE(state.Attach(&channel_));
    ASSERT_TRUE(data.Attach(&channel_));
    ASSERT_TRUE(channel_.RequestRecordStream(1, &data));
    ASSERT_TRUE(channel_.RequestBlock(0, 0, &data));
    Settle();
    Bytes shortStatus(27, 1);
    Bytes entriesPastEnd = Status({{4, 1}}, {{1, 2, 3}});
    // The count now claims two entries, 28 + 16 = 44 bytes, while 36 are sent.
    WriteWord(entriesPastEnd.data() + 26, 2);
    // A length covers its own four header bytes, so a value below 4 cannot describe a record.
    Bytes shortRecord = {4, 0, 1, 0, 3, 0, 2};           // a record of length 3
    Bytes recordPastEnd = {4, 0, 1, 0, 9, 0, 2, 0, 0};   // length 9, 5 bytes left
    Bytes tail = {4, 0, 1, 0, 4};                        // one byte after the last record
    Bytes blockClaim(12 + 8, 0);
    // The word at 2 gives one value per record, which makes a record 4 * (1 + 1) = 8 bytes.
    WriteWord(blockClaim.data() + 2, 1);
    WriteWord(blockClaim.data() + 8, 3);  // 3 records of 8 bytes: 36 bytes claimed, 20 came
    for (const Bytes& b : {shortStatus, entriesPastEnd}) Answer(11, b);
    for (const Bytes& b : {shortRecord, recordPastEnd, tail}) Answer(12, b);
    Answer(13, blockClaim);
    EXPECT_TRUE(log_.empty());
    EXPECT_FALSE(channel_.HasStatus());
    int logged = 0;
    for (const std::string& t : LogTexts()) logged += t.find("was dropped") != std::string::npos;
    // Two statuses, three streams and one block, with a log line for each.
    EXPECT_EQ(logged, 6);

    // Above 65,535 bytes an answer gets no buffer at all.
    Answer(13, Bytes(70000, 0));
    EXPECT_TRUE(log_.empty());
    EXPECT_TRUE(LogContains("message 13 of 70000 bytes is larger than the channel takes"));
    // The channel still works.
    Answer(11, Status({{4, 3}}));
    // Only the byte at offset 4 differs from the initial zeros, so the state code is the one value
    // told.
    EXPECT_EQ(log_, (std::vector<std::string>{"state 3", "done"}));
}

TEST(RecBlockSet, PartitionShareAndRing) {
    CScrRecBlockSet ring(256);
    ring.Partition(0);  // no streams: nothing divided
    EXPECT_EQ(ring.GetBlockCount(0), 0u);
    ring.Partition(3);
    // 256 / 3 gives 85 blocks a stream; the block left over belongs to no stream.
    EXPECT_EQ(ring.GetBlockCount(0), 85u);
    EXPECT_EQ(ring.GetBlockCount(2), 85u);
    EXPECT_EQ(ring.GetBlockCount(3), 0u);
    ring.Partition(500);  // cut to 128: two blocks each
    EXPECT_EQ(ring.GetStreamCount(), 128u);
    EXPECT_EQ(ring.GetBlockCount(127), 2u);

    // Of the 1,024 bytes of a block the header takes 12, and 1012 / 12 leaves room for 84 records
    // of two values.
    EXPECT_EQ(CScrRecBlockSet::RecordsPerBlock(2), 84u);
    CScrRecBlockSet small(6);
    EXPECT_FALSE(small.SetStreamValues(0, CScrRecBlockSet::kMaxValuesPerRecord + 1));  // could not fit a block
    small.StartRecording();
    small.Partition(2);
    ASSERT_TRUE(small.SetStreamValues(0, 2));
    for (int i = 0; i < 84; ++i) {
        small.GetWriteRecord(0);
        small.AppendRecord(0);
    }
    // Filling a block does not open the next one; that happens at the next GetWriteRecord.
    EXPECT_EQ(small.GetNewest(0), 0);
    EXPECT_EQ(small.GetNewestCount(0), 84);
    small.AppendRecord(0);  // full: nothing is written past the block
    EXPECT_EQ(small.GetNewestCount(0), 84);
    for (int block = 1; block <= 4; ++block) {
        small.GetWriteRecord(0);  // opens the next block
        // The last GetWriteRecord of a pass finds its block full and opens the next, so the first
        // pass ends with block 2 as the newest and the fourth with block 5.
        for (int i = 0; i < 84; ++i) small.AppendRecord(0), small.GetWriteRecord(0);
    }
    // Five blocks opened on three slots: the two oldest were reused.
    EXPECT_EQ(small.GetNewest(0), 5);
    EXPECT_EQ(small.GetOldest(0), 3);
    EXPECT_FALSE(small.SetStreamValues(0, 3));  // past its first block
    EXPECT_EQ(CScrBlockView(small.CopyBlock(0, 3).data(), 1024).GetNumber(), 3);
    EXPECT_EQ(small.GetNewestCount(1), 0);  // no values per record
    small.StopRecording();
    // Stopping closes the open block: block 5 has no record yet and still reads as full.
    EXPECT_TRUE(CScrBlockView(small.CopyBlock(0, 5).data(), 1024).IsFull());
    // Not recording: writes go to the spare block.
    std::uint8_t* spare = small.GetWriteRecord(0);
    // The spare block does not depend on the stream, so even stream 7, which does not exist here,
    // gets the same address.
    EXPECT_EQ(spare, small.GetWriteRecord(7));
}

// A stream re-partitioned onto slots that an earlier partition wrote starts on an empty first
// block of its own, takes a new record width, and gives back exactly what is written to it.
TEST(RecBlockSet, ARePartitionedStreamStartsOnAnEmptyFirstBlock) {
    const int perBlock = static_cast<int>(CScrRecBlockSet::RecordsPerBlock(2));
    // Record i holds i and -i, so a lost, repeated or misplaced record shows up in the comparison.
    auto write = [](CScrRecBlockSet& ring, unsigned stream, int from, int count) {
        for (int i = from; i < from + count; ++i) {
            std::uint8_t* record = ring.GetWriteRecord(stream);
            CScrRecBlockSet::SetRecordValue(record, 0, static_cast<float>(i));
            CScrRecBlockSet::SetRecordValue(record, 1, static_cast<float>(-i));
            ring.AppendRecord(stream);
        }
    };
    auto expected = [](int from, int count) {
        std::vector<float> values;
        for (int i = from; i < from + count; ++i) {
            values.push_back(static_cast<float>(i));
            values.push_back(static_cast<float>(-i));
        }
        return values;
    };
    // Every record of the blocks the stream still holds, oldest first.
    auto read = [](const CScrRecBlockSet& ring, unsigned stream) {
        std::vector<float> values;
        for (unsigned n = ring.GetOldest(stream); n <= ring.GetNewest(stream); ++n) {
            // The view reads from the copy, which therefore has to stay alive as long as the view.
            const std::vector<std::uint8_t> copy = ring.CopyBlock(stream, static_cast<std::uint16_t>(n));
            const CScrBlockView view(copy.data(), static_cast<std::uint32_t>(copy.size()));
            EXPECT_EQ(view.GetStream(), stream);
            EXPECT_EQ(view.GetNumber(), n);
            for (unsigned r = 0; r < view.GetRecordCount(); ++r) {
                const std::uint8_t* record = view.GetRecord(r);
                values.push_back(CScrRecBlockSet::GetRecordValue(record, 0));
                values.push_back(CScrRecBlockSet::GetRecordValue(record, 1));
            }
        }
        return values;
    };

    CScrRecBlockSet ring(6);
    ring.StartRecording();
    ring.Partition(2);  // three slots each
    ASSERT_TRUE(ring.SetStreamValues(0, 2));
    ASSERT_TRUE(ring.SetStreamValues(1, 2));
    // 2 * 84 + 10 = 178 records take blocks 0, 1 and 2, just the three slots, so nothing is
    // overwritten and all of them can be read back.
    write(ring, 0, 0, 2 * perBlock + 10);
    write(ring, 1, 1000, perBlock + 5);
    EXPECT_EQ(read(ring, 0), expected(0, 2 * perBlock + 10));
    EXPECT_EQ(read(ring, 1), expected(1000, perBlock + 5));

    // Three streams of two slots: each first block lies on a slot written above.
    ring.Partition(3);
    // The slots were last used with other stream numbers and record counts. Partition has to give
    // each first block a fresh header, or CopyBlock would return old records.
    for (unsigned s = 0; s < 3; ++s) {
        EXPECT_EQ(ring.GetNewest(s), 0) << s;
        EXPECT_EQ(ring.GetOldest(s), 0) << s;
        const std::vector<std::uint8_t> first = ring.CopyBlock(s, 0);
        EXPECT_EQ(first.size(), CScrBlockView::kHeaderSize) << s;
        const CScrBlockView view(first.data(), static_cast<std::uint32_t>(first.size()));
        EXPECT_EQ(view.GetStream(), s);
        EXPECT_EQ(view.GetRecordCount(), 0) << s;
        EXPECT_FALSE(view.IsFull()) << s;
        EXPECT_TRUE(read(ring, s).empty()) << s;
    }
    // The empty first block takes a width, and another; the first record fixes it.
    ASSERT_TRUE(ring.SetStreamValues(1, 5));
    ASSERT_TRUE(ring.SetStreamValues(1, 2));
    write(ring, 1, 0, perBlock + 10);  // stream 0's first records, now split over two slots
    EXPECT_EQ(read(ring, 1), expected(0, perBlock + 10));
    EXPECT_FALSE(ring.SetStreamValues(1, 3));
    // Round its two slots: blocks 2 and 3 are held, with the records written into them.
    write(ring, 1, perBlock + 10, 2 * perBlock);
    EXPECT_EQ(ring.GetOldest(1), 2);
    EXPECT_EQ(ring.GetNewest(1), 3);
    // 94 + 168 = 262 records went into the stream in all. Blocks 0 and 1 with records 0 to 167
    // were overwritten, which leaves the 94 records from 168 to 261.
    EXPECT_EQ(read(ring, 1), expected(2 * perBlock, perBlock + 10));
    EXPECT_TRUE(read(ring, 2).empty());  // its neighbour never wrote past its own slots
}

} // namespace
