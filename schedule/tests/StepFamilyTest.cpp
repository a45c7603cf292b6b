/*
 * Checks the eleven step types of the registry of kind 1 through the general step interface, with
 * the type code as the key throughout. Make builds a step for a code, Stream turns it into bytes,
 * and most tests compare such bytes before and after a change, a read, a clone or a reset. The
 * table kChanges has one entry for each code and drives the round-trip test. Other tests pin the
 * exact default bytes, an older stored layout, refused input, and where a step may be inserted.
 */
#include "resources/ids/Schedule.h"
#include "schedule/steps/CScrDVLCommentStep.h"
#include "schedule/steps/CScrDVLMeasureOutgasLeak.h"
#include "schedule/steps/CScrDVLRecordStart.h"
#include "schedule/steps/CScrDVLRepeatStart.h"
#include "schedule/steps/CScrDVLSetServo.h"
#include "schedule/steps/CScrDVLSetTemperature.h"
#include "schedule/steps/CScrDVLStoreRecording.h"
#include "schedule/steps/CScrDVLWait.h"
#include "schedule/steps/NScrSetValvesStep.h"
#include "schedule/tests/UnitSteps.h"

#include <functional>

using namespace teststeps;
using namespace unitsteps;

namespace {

using StepFamily = UnitStepsTest;

// The position of a prototype in the registry is its type code, and that code is written into
// stored scripts. Reordering the prototypes would therefore make stored scripts read as other
// steps.
TEST_F(StepFamily, RegistryHoldsTheElevenTypesInCodeOrder) {
    const SScrStepRegistry& registry = GetScriptStepRegistry(1);
    EXPECT_EQ(registry.tag, CStr(u"Dravelin"));
    EXPECT_EQ(registry.formatVersion, 1);
    // An assertion, not an expectation, because the loop below asks for codes 0 to 10 and is
    // pointless if the count differs.
    ASSERT_EQ(registry.GetPrototypeCount(), 11);
    EXPECT_EQ(registry.parameters.size(), 20u);
    const unsigned names[] = {res::IDS_STEP_COMMENT,     res::IDS_STEP_RECORD_START,   res::IDS_STEP_RECORD_STOP,
                              res::IDS_STEP_STORE_RECORDING, res::IDS_STEP_REPEAT_START, res::IDS_STEP_REPEAT_STOP,
                              res::IDS_STEP_SET_SERVO,   res::IDS_STEP_SET_VALVES,     res::IDS_STEP_SET_TEMPERATURE,
                              res::IDS_STEP_MEASURE_OUTGAS, res::IDS_STEP_WAIT};
    for (std::uint16_t code = 0; code < 11; ++code) {
        const CScrAnlStep* step = registry.GetPrototype(code);
        ASSERT_NE(step, nullptr) << code;
        EXPECT_EQ(step->GetTypeCode(), code);
        EXPECT_EQ(step->GetTypeName(), CStr(names[code])) << code;
        EXPECT_FALSE(step->GetTypeName().IsEmpty()) << code;
        // Codes 2 and 5, the ends of the record and repeat blocks, are the two types without an
        // editor. They also have nothing to change in kChanges.
        EXPECT_EQ(step->HasEditor(), code != 2 && code != 5) << code;
        EXPECT_EQ(step->GetMessageCount(), (code == 0 || code == 9 || code == 10) ? 1 : 0) << code;
        EXPECT_EQ(step->GetVersion(), code == 6 ? 2 : 1) << code;
    }
    // A block start creates its own end: code 1 yields 2 and code 4 yields 5. A step that opens no
    // block returns null, so callers have to test the result.
    EXPECT_EQ(registry.GetPrototype(1)->CreateBlockEnd()->GetTypeCode(), 2);
    EXPECT_EQ(registry.GetPrototype(4)->CreateBlockEnd()->GetTypeCode(), 5);
    EXPECT_EQ(registry.GetPrototype(0)->CreateBlockEnd(), nullptr);
}

// A script record of one step with the given code and body bytes.
std::string ScriptWith(std::uint16_t code, const std::string& step) {
    // Layout: one byte 2, the tag, then three 16-bit words with the low byte first, the type code
    // being the last. Code 11 is thus written as 0B 00. The step's own bytes start with its
    // version and do not contain the code.
    std::ostringstream out;
    out.put(2);
    CStr(u"Dravelin").Write(out);
    const std::uint16_t header[] = {1, 1, code};
    for (auto word : header) out.put(char(word & 0xFF)).put(char(word >> 8));
    return out.str() + step;
}

// Code 11 is the first one past the last prototype. Both scripts carry the same valid comment
// body, so the code alone decides: 0 loads one step, 11 makes the read fail and leaves the script
// empty.
TEST_F(StepFamily, AStoredCodeBeyondTheTypesIsRefused) {
    const std::string comment = Stream(*Make(0));
    for (std::uint16_t code : {0, 11}) {
        CScrAnlScript script(1);
        std::istringstream in(ScriptWith(code, comment));
        EXPECT_EQ(script.ReadFromStream(in), code == 0) << code;
        EXPECT_EQ(script.GetStepCount(), code == 0 ? 1 : 0);
    }
    // The same bytes that loaded above must now fail, which shows that reading depends on
    // registered prototypes. The body was streamed before the clearing, so it is still available
    // here.
    ClearStepRegistries();
    CScrAnlScript script(1);
    std::istringstream in(ScriptWith(0, comment));
    EXPECT_FALSE(script.ReadFromStream(in)) << "no prototypes after the registries were cleared";
}

// Non-default values for every member, so a field read into the wrong place shows.
const std::function<void(CScrAnlStep&)> kChanges[11] = {
    [](CScrAnlStep& s) { dynamic_cast<CScrDVLCommentStep&>(s).SetComment(u"Bake out ü"); },
    [](CScrAnlStep& s) {
        // The entry's position is the type code. The cast to a reference throws std::bad_cast if
        // the step made for that code has another class, so a misplaced entry fails instead of
        // changing nothing.
        auto& r = dynamic_cast<CScrDVLRecordStart&>(s);
        r.GetData().SetName(u"Fast");
        r.GetData().SetFlag(0, 1);
        r.GetData().SetFlag(10, 1);
        r.SetInterval(2.5);
    },
    [](CScrAnlStep&) {},
    [](CScrAnlStep& s) {
        auto& r = dynamic_cast<CScrDVLStoreRecording&>(s);
        r.GetData().SetFlag(13, 1);
        r.GetData().SetFlag(19, 1);
        // Three different texts, so that labels swapped between 17, 18 and 19 would show in the
        // bytes.
        r.SetLabel(17, u"seventeen");
        r.SetLabel(18, u"eighteen");
        r.SetLabel(19, u"nineteen");
    },
    [](CScrAnlStep& s) {
        auto& r = dynamic_cast<CScrDVLRepeatStart&>(s);
        r.mode = 1;
        r.count.Set(3);
        r.maximumPasses.Set(20);
        r.variant = 1;
        r.slope.Set(0.5);
        r.interval.Set(10);
        r.points.Set(12);
    },
    [](CScrAnlStep&) {},
    [](CScrAnlStep& s) {
        auto& r = dynamic_cast<CScrDVLSetServo&>(s);
        r.mode = 1;
        r.target.Set(50);
        r.rate.Set(7);
        r.time.Set(2.5);
        r.rateLimit = 1;
    },
    [](CScrAnlStep& s) {
        auto& r = dynamic_cast<NScrSetValves::CStep&>(s);
        // The first and last of the nine valves are changed, and the middle one gets the raw
        // number 5 by a cast. The round trip has to keep that number as it is.
        r.GetState().valves[0] = NScrSetValves::VS_State1;
        r.GetState().valves[8] = NScrSetValves::VS_State0;
        r.GetState().valves[4] = static_cast<NScrSetValves::EValveState>(5);
    },
    [](CScrAnlStep& s) {
        auto& r = dynamic_cast<CScrDVLSetTemperature&>(s);
        r.option = 1;
        for (int k = 0; k < 6; ++k) {
            // The two flag arrays get different patterns, set 0 1 0 1 0 1 and heat 0 0 0 1 1 1, so
            // exchanging them shows. Targets run from 100 to 105 and rates from 1 to 6, so each
            // mantle's values are distinct.
            r.set[k] = k % 2;
            r.heat[k] = k / 3;
            r.target[k].Set(100 + k);
            r.rate[k].Set(1 + k);
        }
    },
    [](CScrAnlStep& s) {
        auto& r = dynamic_cast<CScrDVLMeasureOutgasLeak&>(s);
        r.option = 1;
        r.source = 1;
        r.duration.Set(600);
        r.dataSetName = u"Leak";
    },
    [](CScrAnlStep& s) {
        auto& r = dynamic_cast<CScrDVLWait&>(s);
        r.waitType = 9;
        r.minutes.Set(2);
        r.seconds.Set(3);
        r.prompt = u"Close the door";
        r.comparisonA = 1;
        r.pressureA.Set(4);
        r.comparisonB = 1;
        r.pressureB.Set(5);
        r.limit5.Set(6);
        r.limit6.Set(7);
        r.source = 1;
        r.pressureSlope.Set(0.008);
        r.temperatureA.Set(90);
        r.temperatureB.Set(110);
        r.limit9.Set(11);
        r.limit10.Set(12);
        r.mantle.Set(4);
        r.temperatureSlope.Set(2.5);
    },
};

TEST_F(StepFamily, EveryTypeRoundTripsAndResetsToItsDefaults) {
    for (std::uint16_t code = 0; code < 11; ++code) {
        auto step = Make(code);
        // Taken before the change, because these bytes are the yardstick both for the change
        // itself and for the reset at the end.
        const std::string defaults = Stream(*step);
        kChanges[code](*step);
        const std::string changed = Stream(*step);
        if (code != 2 && code != 5) {
            EXPECT_NE(changed, defaults) << code;
        }

        // The copy starts with default values, so a member that was written but is not read back
        // keeps its default and makes the next comparison fail.
        auto copy = Make(code);
        std::istringstream in(changed);
        ASSERT_TRUE(copy->ReadFromStream(in)) << code;
        EXPECT_EQ(in.peek(), EOF) << code << ": the whole body is read";
        EXPECT_EQ(Stream(*copy), changed) << code;
        EXPECT_EQ(Stream(*copy->Clone()), changed) << code << ": the clone copies every member";

        // Reset is tried on the copy, whose values came from a stream, and must clear all that the
        // read brought in.
        copy->Reset();
        EXPECT_EQ(Stream(*copy), defaults) << code;
    }
}

// The round trip would still pass if writer and reader changed together. These literal bytes catch
// that, since stored scripts rely on the layout and its order.
TEST_F(StepFamily, ResetBodiesAreTheDefaults) {
    std::ostringstream rem;
    CStr(u"REM ").Write(rem);
    EXPECT_EQ(Stream(*Make(0)), "\x01" + rem.str());

    std::string valves = W(1).substr(0, 2);
    for (int i = 0; i < 9; ++i) valves += H(2);
    EXPECT_EQ(Hex(Stream(*Make(7))), valves);

    const std::string temperature = Stream(*Make(8));
    // One version byte, then 13 two-byte numbers and 12 eight-byte doubles: 26 + 96 = 122.
    ASSERT_EQ(temperature.size(), 1u + 122u);
    std::string expected = "01" + H(0);
    // Values are grouped by array, not by mantle: twelve zero flags, then six targets of 20, then
    // six rates of 10.
    for (int i = 0; i < 12; ++i) expected += H(0);
    for (int i = 0; i < 6; ++i) expected += D(20.0);
    for (int i = 0; i < 6; ++i) expected += D(10.0);
    EXPECT_EQ(Hex(temperature), expected);

    EXPECT_EQ(Hex(Stream(*Make(6))), "02" + H(0) + D(760.0) + D(5.0) + D(1.0) + H(0));
    EXPECT_EQ(Hex(Stream(*Make(4))), "01" + H(0) + D(1) + D(1) + H(0) + D(1) + D(1) + D(11));
    std::ostringstream outgas;
    CStr(u"Outgas Data").Write(outgas);
    EXPECT_EQ(Hex(Stream(*Make(9))), "01" + H(0) + H(0) + D(180) + Hex(outgas.str()));
}

TEST_F(StepFamily, SetServoReadsFormatOneWithTheLimitOnAndRefusesFormatThree) {
    // The version 1 body ends after the three doubles; version 2 adds one more number, the rate
    // limit flag.
    const std::string body = H(0) + D(50.0) + D(5.0) + D(2.5);
    auto bytes = [](const std::string& hex) {
        std::string raw;
        // Each pair of hex digits becomes one byte, so "0a" gives the byte 10. A single digit left
        // at the end is ignored.
        for (std::size_t i = 0; i + 1 < hex.size(); i += 2) raw += char(std::stoi(hex.substr(i, 2), nullptr, 16));
        return raw;
    };
    auto servo = MakeAs<CScrDVLSetServo>(6);
    std::istringstream v1(bytes("01" + body));
    ASSERT_TRUE(servo->ReadFromStream(v1));
    // A version 1 record has no flag, and reading it switches the limit on, although a new step
    // has it off. Writing always uses version 2, so the flag then appears as a stored 1.
    EXPECT_EQ(servo->rateLimit, 1);
    EXPECT_EQ(servo->target.Get(), 50.0);
    EXPECT_EQ(Hex(Stream(*servo)), "02" + body + H(1));

    auto refused = MakeAs<CScrDVLSetServo>(6);
    // Version 3 is above the version 2 that this type reports, so the read must return false
    // instead of guessing at the layout.
    std::istringstream v3(bytes("03" + body + H(0)));
    EXPECT_FALSE(refused->ReadFromStream(v3));
}

TEST_F(StepFamily, AnEmptyCommentIsKept) {
    auto comment = MakeAs<CScrDVLCommentStep>(0);
    comment->SetComment(CStr());
    // A new comment step holds "REM ", so the copy ends up empty only if the read really stores
    // the empty text.
    auto copy = MakeAs<CScrDVLCommentStep>(0);
    std::istringstream in(Stream(*comment));
    ASSERT_TRUE(copy->ReadFromStream(in));
    EXPECT_TRUE(copy->GetComment().IsEmpty());
}

TEST_F(StepFamily, RecordStartGoesOnlyWhereNoRecordingIsOpen) {
    // Start, stop, store: position 1 lies between the start and its stop, the one place where a
    // recording is open. Position 3 is the end of the list.
    std::unique_ptr<CScrAnlStep> steps[3];
    steps[0] = Make(1);
    steps[1] = Make(2);
    steps[2] = Make(3);
    const CScrAnlStep& start = *GetScriptStepRegistry(1).GetPrototype(1);
    EXPECT_TRUE(start.CanInsertAt(3, steps, 0));
    EXPECT_FALSE(start.CanInsertAt(3, steps, 1)) << "inside an open block";
    EXPECT_TRUE(start.CanInsertAt(3, steps, 2));
    EXPECT_TRUE(start.CanInsertAt(3, steps, 3));
    // The refusal at position 1 belongs to the record start; a store step is accepted at the same
    // place.
    EXPECT_TRUE(GetScriptStepRegistry(1).GetPrototype(3)->CanInsertAt(3, steps, 1));
}

TEST_F(StepFamily, SetValvesCloneSharesTheConfiguration) {
    auto valves = MakeAs<NScrSetValves::CStep>(7);
    auto clone = valves->Clone();
    EXPECT_EQ(dynamic_cast<NScrSetValves::CStep&>(*clone).GetConfig(), valves->GetConfig());
    EXPECT_EQ(valves->GetState().extra, NScrSetValves::VS_Absent);
    SScrDataSetList sets(1);
    EXPECT_FALSE(valves->Edit(nullptr, true, sets, false)) << "the step opens nothing without its step list";
}

} // namespace
