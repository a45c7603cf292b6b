/*
 * Compiles steps into a buffer and compares the bytes, as hex text, with records put together by
 * hand. In the main test a table of cases supplies a factory and the expected text; each step is
 * attached to a fresh data-set list before it is emitted, because recording steps look up their
 * set there. Further tests cover the clamping number conversions, the filtering by parameter id,
 * the numbering of texts over a whole script, the times a wait reports and the fixed length of the
 * valve lists.
 */
#include "schedule/steps/CScrAnlRecordData.h"
#include "schedule/steps/CScrDVLSetValvesConfig.h"
#include "schedule/steps/CScrDVLCommentStep.h"
#include "schedule/steps/CScrDVLMeasureOutgasLeak.h"
#include "schedule/steps/CScrDVLRecordStart.h"
#include "schedule/steps/CScrDVLRepeatStart.h"
#include "schedule/steps/CScrDVLSetServo.h"
#include "schedule/steps/CScrDVLSetTemperature.h"
#include "schedule/steps/CScrDVLStoreRecording.h"
#include "schedule/steps/CScrDVLWait.h"
#include "schedule/steps/NScrSetValvesStep.h"
#include "schedule/steps/SaturatingConversion.h"
#include "schedule/tests/UnitSteps.h"

#include <functional>
#include <limits>

using namespace teststeps;
using namespace unitsteps;

namespace {

using StepEmission = UnitStepsTest;

// NaN compares false with any number, so a plain range check does not catch it; the cases below
// expect it to be sent as 0.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Base is the number of the first text the step may use: with base 4 a prompting wait refers to
// message 4. Only the bytes written are compared, not the whole buffer.
std::string Emitted(CScrAnlStep& step, SScrDataSetList& sets, std::uint16_t base = 0) {
    CScrScriptDVL buffer(4096);
    step.EmitRecords(buffer, base, sets);
    EXPECT_FALSE(buffer.HasOverflowed());
    return Hex(std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetLength()));
}

// Gives back a factory rather than a step, because the entries of a case table are copied and a
// unique_ptr cannot be. The change is applied each time the factory runs, to a newly made step.
template <class T>
std::function<std::unique_ptr<CScrAnlStep>()> Step(std::uint16_t code, std::function<void(T&)> change) {
    // Captured by value: the factory is called long after this function has returned.
    return [code, change] {
        auto step = MakeAs<T>(code);
        change(*step);
        return std::unique_ptr<CScrAnlStep>(std::move(step));
    };
}

// The record holds 30 words, three lists of ten, each closed by 0xFF, which leaves room for nine
// valves per list. The first names the valves going to state 0, the second those going to state 1,
// and the third is empty here. Valves count from 0, so Valves({8}, {0, 2}) closes or opens nothing
// else than valves 9, 1 and 3.
std::string Valves(std::initializer_list<std::uint32_t> list1, std::initializer_list<std::uint32_t> list2) {
    std::uint32_t words[30] = {};
    std::size_t i = 0;
    for (auto v : list1) words[i++] = v;
    words[i] = 0xFF;
    // The second list starts at word 10 however short the first one is; the words between stay 0.
    i = 10;
    for (auto v : list2) words[i++] = v;
    words[i] = 0xFF;
    words[20] = 0xFF;
    std::string hex = Rec(6, 120);
    for (auto w : words) hex += W(w);
    return hex;
}

// Six groups of 16 bytes, one per mantle, and two closing words: 6 * 16 + 8 = 104 bytes.
std::string Temperatures(std::function<std::string(int)> group) {
    std::string hex = Rec(10, 104);
    for (int k = 0; k < 6; ++k) hex += group(k);
    return hex + W(0) + W(0);
}

// One data set "Continuous" (or "Outgas Data") declared as the only set.
const std::string kOneSet = Rec(0x7FF8, 8) + H(1) + H(0) + W(0);

struct Case {
    const char* what;
    std::function<std::unique_ptr<CScrAnlStep>()> make;
    std::string expected;
    std::uint16_t base = 0;
};

TEST_F(StepEmission, EachStepWritesItsRecordsByte_for_byte) {
    using Valve = NScrSetValves::EValveState;
    const Case cases[] = {
        {"comment", Step<CScrDVLCommentStep>(0, [](auto&) {}), ""},
        {"record start 2.5 s",
         Step<CScrDVLRecordStart>(1, [](auto& s) { s.SetInterval(2.5), s.GetData().SetFlag(2, 1); }),
         kOneSet + Rec(0x7FF9, 8) + H(0) + H(1) + W(0) + Rec(0x7FFA, 16) + W(2500) + H(0) + H(1) + H(2) + "000000000000"},
        {"record start 1.0004 s drops the fraction of a millisecond",
         Step<CScrDVLRecordStart>(1, [](auto& s) { s.SetInterval(1.0004), s.GetData().SetFlag(2, 1); }),
         kOneSet + Rec(0x7FF9, 8) + H(0) + H(1) + W(0) + Rec(0x7FFA, 16) + W(1000) + H(0) + H(1) + H(2) + "000000000000"},
        {"record start past the millisecond word saturates",
         Step<CScrDVLRecordStart>(1, [](auto& s) { s.SetInterval(5e6), s.GetData().SetFlag(2, 1); }),
         kOneSet + Rec(0x7FF9, 8) + H(0) + H(1) + W(0) + Rec(0x7FFA, 16) + W(0xFFFFFFFF) + H(0) + H(1) + H(2) + "000000000000"},
        {"store recording", Step<CScrDVLStoreRecording>(3, [](auto& s) {
             // Three parameters take 6 bytes, so one more zero half-word fills the body up to 16
             // bytes.
             s.GetData().SetFlag(0, 1), s.GetData().SetFlag(13, 1), s.GetData().SetFlag(19, 1);
         }),
         kOneSet + Rec(0x7FF9, 8) + H(0) + H(3) + W(0) + Rec(0x7FFC, 16) + H(0) + H(3) + W(0) + H(0) + H(13) + H(19) + H(0)},
        {"repeat 3 times", Step<CScrDVLRepeatStart>(4, [](auto& s) { s.count.Set(3); }),
         Rec(0x7FF2, 8) + H(3) + H(0) + W(0)},
        {"repeat count saturates at 16 bits", Step<CScrDVLRepeatStart>(4, [](auto& s) { s.count.Set(70000); }),
         Rec(0x7FF2, 8) + H(0xFFFF) + H(0) + W(0)},
        {"repeat until stable, variant 1", Step<CScrDVLRepeatStart>(4, [](auto& s) {
             // Written with a 16-bit pass count and variant, the slope as a float, then interval
             // and points as whole words.
             s.mode = 1, s.variant = 1, s.maximumPasses.Set(20), s.slope.Set(0.5), s.interval.Set(10), s.points.Set(11);
         }),
         Rec(0x7FF5, 24) + H(20) + H(1) + W(0) + F(0.5f) + W(10) + W(11) + W(0)},
        {"repeat until stable, variant 0, NaN interval", Step<CScrDVLRepeatStart>(4, [](auto& s) {
             // The NaN interval and the negative point count both become 0, while the slope keeps
             // its initial 1.0.
             s.mode = 1, s.maximumPasses.Set(2), s.interval.Set(kNaN), s.points.Set(-3);
         }),
         Rec(0x7FF5, 24) + H(2) + H(0) + W(0) + F(1.0f) + W(0) + W(0) + W(0)},
        {"repeat mode 2 writes nothing", Step<CScrDVLRepeatStart>(4, [](auto& s) { s.mode = 2; }), ""},
        {"repeat stop", Step<CScrAnlStep>(5, [](auto&) {}), Rec(0x7FF3, 0)},
        {"record stop", Step<CScrAnlStep>(2, [](auto&) {}), Rec(0x7FFB, 0)},
        {"servo to 50", Step<CScrDVLSetServo>(6, [](auto& s) { s.target.Set(50); }), Rec(7, 8) + F(50.0f) + W(1)},
        {"servo to 50 limited", Step<CScrDVLSetServo>(6, [](auto& s) {
             // The time is kept in minutes and sent in milliseconds: 2.5 * 60000 = 150000.
             s.target.Set(50), s.rate.Set(5), s.time.Set(2.5), s.rateLimit = 1;
         }),
         Rec(8, 16) + F(50.0f) + F(5.0f) + W(150000) + W(1)},
        {"servo time beyond 71582.788 minutes saturates", Step<CScrDVLSetServo>(6, [](auto& s) {
             // 99999.99 minutes would be 5999999400 ms, more than the 4294967295 a 32-bit word
             // holds, so the largest value is sent.
             s.time.Set(99999.99), s.rateLimit = 1;
         }),
         Rec(8, 16) + F(760.0f) + F(5.0f) + W(0xFFFFFFFF) + W(1)},
        {"servo off", Step<CScrDVLSetServo>(6, [](auto& s) { s.mode = 1, s.target.Set(50), s.rateLimit = 1; }),
         Rec(7, 8) + F(0.0f) + W(0)},
        {"servo mode 2 writes nothing", Step<CScrDVLSetServo>(6, [](auto& s) { s.mode = 2; }), ""},
        {"new valves", Step<NScrSetValves::CStep>(7, [](auto&) {}), Valves({}, {})},
        {"valves 1 and 3 to state 1, 9 to state 0, 5 stored as 5", Step<NScrSetValves::CStep>(7, [](auto& s) {
             auto& v = s.GetState().valves;
             // Valve 5 with the unknown state 5 appears in neither list, just like a valve that is
             // left unchanged.
             v[0] = v[2] = NScrSetValves::VS_State1, v[8] = NScrSetValves::VS_State0, v[4] = Valve(5);
         }),
         Valves({8}, {0, 2})},
        {"new set temperature", Step<CScrDVLSetTemperature>(8, [](auto&) {}),
         Temperatures([](int) { return F(20.0f) + F(10.0f) + W(0) + W(0); })},
        {"mantle 3 heats, mantle 5 set cold, option", Step<CScrDVLSetTemperature>(8, [](auto& s) {
             // The 7 in the set flag of mantle 5 is sent as 1: any value but 0 counts as set.
             s.set[2] = s.heat[2] = 1, s.target[2].Set(150), s.rate[2].Set(5), s.set[4] = 7, s.option = 1;
         }),
         Temperatures([](int k) {
             // Each group is target, rate, set flag and heat flag, in this order.
             if (k == 2) return F(150.0f) + F(5.0f) + W(1) + W(1);
             // Puts the option into the first closing word. It follows the 8-byte header and 96
             // bytes of groups, and a byte is two hex digits, so it starts at digit 208 and is 8
             // digits long.
             return F(20.0f) + F(10.0f) + W(k == 4) + W(0);
         }).replace(8 * 2 + 96 * 2, 8, W(1))},
        {"outgas 180 s", Step<CScrDVLMeasureOutgasLeak>(9, [](auto&) {}),
         kOneSet + Rec(0x7FF9, 8) + H(0) + H(1) + W(0) + Rec(13, 16) + W(0) + W(0) + W(180000) + W(0)},
        {"leak from the gauge", Step<CScrDVLMeasureOutgasLeak>(9, [](auto& s) { s.option = 1, s.source = 2; }),
         kOneSet + Rec(0x7FF9, 8) + H(0) + H(1) + W(0) + Rec(13, 16) + W(1) + W(1) + W(180000) + W(0)},
        {"wait 1.5 minutes", Step<CScrDVLWait>(10, [](auto& s) { s.minutes.Set(1.5); }), Rec(0, 8) + W(90000) + W(0)},
        {"wait 0.25 seconds", Step<CScrDVLWait>(10, [](auto& s) { s.waitType = 1, s.seconds.Set(0.25); }),
         Rec(0, 8) + W(250) + W(0)},
        {"wait NaN minutes sends 0", Step<CScrDVLWait>(10, [](auto& s) { s.minutes.Set(kNaN); }),
         Rec(0, 8) + W(0) + W(0)},
        {"wait 99999.99 minutes saturates", Step<CScrDVLWait>(10, [](auto& s) { s.minutes.Set(99999.99); }),
         Rec(0, 8) + W(0xFFFFFFFF) + W(0)},
        {"prompt at message 4", Step<CScrDVLWait>(10, [](auto& s) { s.waitType = 2; }), Rec(1, 8) + W(0) + W(4), 4},
        {"pressure A", Step<CScrDVLWait>(10, [](auto& s) {
             // The pressure goes out as an 8-byte double, unlike the slopes and temperatures,
             // which are floats. The two zero words say that there is no time limit.
             s.waitType = 3, s.pressureA.Set(0.2), s.comparisonA = 1, s.source = 1;
         }),
         Rec(2, 24) + D(0.2) + W(0) + W(0) + W(1) + W(1)},
        {"pressure B with a limit", Step<CScrDVLWait>(10, [](auto& s) {
             // 30 minutes are 1800000 ms, and the 1 after them marks the limit as in use.
             s.waitType = 5, s.pressureB.Set(0.1), s.limit5.Set(30), s.comparisonB = 1, s.source = 0;
         }),
         Rec(2, 24) + D(0.1) + W(1800000) + W(1) + W(1) + W(0)},
        {"pressure slope", Step<CScrDVLWait>(10, [](auto& s) { s.waitType = 4, s.pressureSlope.Set(0.25), s.source = 1; }),
         Rec(3, 16) + F(0.25f) + W(0) + W(0) + W(1)},
        {"pressure slope with a limit", Step<CScrDVLWait>(10, [](auto& s) { s.waitType = 6, s.limit6.Set(2); }),
         Rec(3, 16) + F(1.0f) + W(120000) + W(1) + W(0)},
        {"temperature A on mantle 1", Step<CScrDVLWait>(10, [](auto& s) { s.waitType = 7, s.temperatureA.Set(150); }),
         Rec(4, 16) + F(150.0f) + W(0) + W(0) + W(0)},
        {"temperature A on mantle 6", Step<CScrDVLWait>(10, [](auto& s) { s.waitType = 7, s.mantle.Set(6); }),
         Rec(4, 16) + F(20.0f) + W(0) + W(0) + W(5)},
        {"temperature B on a mantle below 1", Step<CScrDVLWait>(10, [](auto& s) {
             // Mantles count from 1 in the step and from 0 in the record, so mantle 6 is sent as
             // 5; a mantle below 1 is held at 0 instead of wrapping round.
             s.waitType = 9, s.temperatureB.Set(80), s.limit9.Set(0.5), s.mantle.Set(0);
         }),
         Rec(4, 16) + F(80.0f) + W(30000) + W(1) + W(0)},
        {"temperature slope", Step<CScrDVLWait>(10, [](auto& s) { s.waitType = 8, s.temperatureSlope.Set(2), s.mantle.Set(3); }),
         Rec(5, 16) + F(2.0f) + W(0) + W(0) + W(2)},
        {"temperature slope with a limit", Step<CScrDVLWait>(10, [](auto& s) { s.waitType = 10, s.limit10.Set(1); }),
         Rec(5, 16) + F(1.0f) + W(60000) + W(1) + W(0)},
        {"wait type 11 writes nothing", Step<CScrDVLWait>(10, [](auto& s) { s.waitType = 11; }), ""},
    };
    for (const Case& c : cases) {
        auto step = c.make();
        SScrDataSetList sets(1);
        // Has to come before emitting, since a recording step declares its set by the index found
        // in this list. For steps without data the list stays empty.
        step->AttachData(sets);
        EXPECT_EQ(Emitted(*step, sets, c.base), c.expected) << c.what;
    }
}

// Converting a double that is out of range to an integer is undefined in C++, so the limits must
// be applied before the cast.
TEST(SaturatingConversion, TruncatesInRangeAndClampsOutside) {
    struct Conv {
        double value;
        std::uint32_t u32;
        std::uint16_t u16;
    };
    // The values sit on both sides of each limit: 65535.9 still truncates to 65535 in both widths,
    // while 65536.0 fits 32 bits and is clamped only in 16.
    for (const Conv c : {Conv{2.999, 2, 2}, Conv{0.0, 0, 0}, Conv{-0.5, 0, 0}, Conv{-1e300, 0, 0}, Conv{kNaN, 0, 0},
                         Conv{65535.9, 65535, 65535}, Conv{65536.0, 65536, 65535}, Conv{4294967295.5, 4294967295u, 65535},
                         Conv{1e300, 4294967295u, 65535},
                         Conv{std::numeric_limits<double>::infinity(), 4294967295u, 65535}}) {
        EXPECT_EQ(SaturateToU32(c.value), c.u32) << c.value;
        EXPECT_EQ(SaturateToU16(c.value), c.u16) << c.value;
    }
}

TEST(CScrAnlRecordData, OnlyRecordableSelectionsAreSentWhileTheSetKeepsAll) {
    ScopedStepRegistries registries;
    RegisterPrepUnitSteps();
    // Parameters 2, 5 and 19 carry ids 2, -1 and 7.
    std::int16_t ids[20];
    // Starts with -1 throughout, the id of a parameter that cannot be recorded, and then gives ids
    // to two of them.
    std::fill(std::begin(ids), std::end(ids), std::int16_t{-1});
    ids[2] = 2;
    ids[19] = 7;
    CScrAnlRecordData data(1, 20, ids, u"Store");
    for (std::uint32_t p : {2u, 5u, 19u}) data.SetFlag(p, 1);
    SScrDataSetList sets(1);
    data.Attach(sets);
    ASSERT_EQ(sets.GetCount(), 1);
    // The set lists the selection as the user made it, so parameter 5 is in it although it has no
    // id.
    EXPECT_EQ(sets.GetAt(0)->parameters, (std::vector<std::uint16_t>{2, 5, 19}));

    CScrScriptDVL store(256);
    // The declaration counts all 3 parameters, but the store record counts 2 and holds the ids 2
    // and 7, not the parameter numbers 2 and 19.
    data.EmitStore(store, sets);
    EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(store.GetData()), store.GetLength())),
              kOneSet + Rec(0x7FF9, 8) + H(0) + H(3) + W(0) + Rec(0x7FFC, 16) + H(0) + H(2) + W(0) + H(2) + H(7) + W(0));

    // A step agrees with a set of its name only by the very parameters: the same count of
    // another parameter does not agree, nor does another count; another name is no concern.
    const struct {
        std::vector<std::uint32_t> flags;
        const char16_t* name;
        bool agrees;
    } checks[] = {{{2, 5, 19}, u"Store", true},  {{2, 5, 18}, u"Store", false}, {{2, 5}, u"Store", false},
                  {{2, 5, 19, 1}, u"Store", false}, {{3}, u"Other", true}};
    // Check only compares; none of these objects is attached, so the list is the same for each
    // case.
    for (const auto& c : checks) {
        CScrAnlRecordData other(1, 20, ids, c.name);
        for (std::uint32_t p : c.flags) other.SetFlag(p, 1);
        EXPECT_EQ(other.Check(sets), c.agrees) << c.flags.size() << " " << CStr(c.name).ToUtf8();
    }

    CScrAnlRecordData noTable(1, 20, nullptr, u"Store");
    CScrScriptDVL none(256);
    // The name matches a set in the list, so it is the lack of the id table alone that keeps the
    // buffer empty.
    noTable.EmitStart(none, sets, 1.0);
    EXPECT_EQ(none.GetLength(), 0u) << "a step without an id table writes nothing";
}

// A comment, a prompting wait and a second comment number their texts 0, 1 and 2.
TEST_F(StepEmission, TextsAreNumberedAcrossTheScript) {
    CScrAnlScript script(1);
    auto first = MakeAs<CScrDVLCommentStep>(0);
    first->SetComment(u"first");
    auto wait = MakeAs<CScrDVLWait>(10);
    wait->waitType = 2;
    wait->prompt = u"Open valve 3";
    auto last = MakeAs<CScrDVLCommentStep>(0);
    last->SetComment(u"last");
    // The steps go in without being attached to the data sets, as neither comments nor waits
    // record anything.
    script.InsertStep(std::move(first), 0);
    script.InsertStep(std::move(wait), 1);
    script.InsertStep(std::move(last), 2);
    EXPECT_EQ(script.GetMessageText(0), CStr(u"first"));
    EXPECT_EQ(script.GetMessageText(1), CStr(u"Open valve 3"));
    EXPECT_EQ(script.GetMessageText(2), CStr(u"last"));
    // A number past the last text gives an empty string.
    EXPECT_TRUE(script.GetMessageText(3).IsEmpty());

    CScrScriptDVL buffer(1024);
    // Compiling gives each step the number of texts before it as its base. The first comment uses
    // text 0, so the wait's prompt record refers to text 1.
    script.Compile(buffer, nullptr);
    const std::string index = Rec(0x7FFD, 8);
    // One such record with the step's position precedes each step, and a comment adds nothing
    // after it.
    EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetLength())),
              Rec(0x7FF0, 0) + index + H(0) + H(0) + W(0) + index + H(1) + H(0) + W(0) + Rec(1, 8) + W(0) + W(1) +
                  index + H(2) + H(0) + W(0));
}

// A step that waits in minutes has no answer for seconds, and the other way round, so a caller can
// ask for both and use the one that returns true.
TEST_F(StepEmission, WaitAnswersItsTimeOnlyForItsTimedTypes) {
    auto wait = MakeAs<CScrDVLWait>(10);
    wait->minutes.Set(2.5);
    double value = 0;
    EXPECT_TRUE(wait->GetWaitMinutes(&value));
    EXPECT_EQ(value, 2.5);
    // The result pointer may be null when only the kind of wait is of interest.
    EXPECT_TRUE(wait->GetWaitMinutes(nullptr));
    EXPECT_FALSE(wait->GetWaitSeconds(&value));
    wait->waitType = 1;
    EXPECT_FALSE(wait->GetWaitMinutes(&value));
    EXPECT_TRUE(wait->GetWaitSeconds(&value));
    // The seconds were not set in this test, so this is their initial value.
    EXPECT_EQ(value, 1.0);
}

} // namespace

namespace {

// A configuration's valve list can be longer than a record list holds: the extra valves are
// dropped rather than written over the next list.
TEST(CScrDVLSetValvesConfig, AListNeverRunsIntoTheNext) {
    CScrDVLSetValvesConfig config;
    std::vector<std::int32_t> indices;
    // Forty valves, all going to state 1, for a list that has room for nine and its end mark.
    for (std::int32_t i = 0; i < 40; ++i) indices.push_back(i);
    const std::vector<NScrSetValves::EValveState> states(40, NScrSetValves::VS_State1);
    CScrScriptDVL buffer(1024);
    config.EmitStates(buffer, indices, states, NScrSetValves::VS_Absent);
    std::string expected = Rec(6, 120);
    // The list for state 0 is empty: the end mark comes first and the remaining nine words are 0.
    for (std::uint32_t w = 0; w < 10; ++w) expected += W(0xFF * (w == 0));
    // Valves 0 to 8 are kept and word 9 is the end mark. Valves 9 to 39 are dropped, so the third
    // list still begins at word 20 with its own mark.
    for (std::uint32_t w = 0; w < 10; ++w) expected += W(w < 9 ? w : 0xFF);
    expected += W(0xFF);
    for (std::uint32_t w = 1; w < 10; ++w) expected += W(0);
    EXPECT_EQ(Hex(std::string(reinterpret_cast<const char*>(buffer.GetData()), buffer.GetLength())), expected);
    // Names count from 1, so index 8 is "9"; index 9 is past the last valve and has no name.
    EXPECT_EQ(config.GetValveName(8), CStr(u"9"));
    EXPECT_TRUE(config.GetValveName(9).IsEmpty());
}

} // namespace
