/*
 * Checks the texts that steps show, by running one table of prepared steps under two locales. Each
 * row builds its step through a factory, and CheckTexts compares the step's summary, details and
 * report text with the literals of the row. The locale and unit choices are set up by the calling
 * test before any text is asked for. A last test covers message texts and the field texts of a
 * stored step.
 */
#include "foundation/tests/LocaleScope.h"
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

#include "foundation/CUnitSelection.h"

#include <functional>

using namespace teststeps;
using namespace unitsteps;

namespace {

using StepTexts = UnitStepsTest;

// The step is kept as a factory, so the static table creates no step itself and each run gets a
// fresh one, made while the test's fixture is in place.
struct TextCase {
    std::function<std::unique_ptr<CScrAnlStep>()> make;
    const char16_t* summary;
    const char16_t* details;      // C locale
    const char16_t* detailsDe;    // German locale
};

// T has to be named by the caller, because it cannot be deduced from a lambda. Once it is named,
// the rows can pass lambdas taking auto&. The code and the change are captured by value, as the
// factory outlives this call.
template <class T>
std::function<std::unique_ptr<CScrAnlStep>()> MakeTextCaseStep(std::uint16_t code, std::function<void(T&)> change) {
    return [code, change] {
        auto step = MakeAs<T>(code);
        change(*step);
        return std::unique_ptr<CScrAnlStep>(std::move(step));
    };
}

// Sets the same members whatever the type, with distinct numbers, so a text that takes a
// neighbouring member shows a wrong value. Type 3 must show pressureA, 0.125, and type 5
// pressureB, 2.5, with limit5, 30. Comparison A is 1 and reads "above" in type 3; comparison B
// keeps its default and reads "below" in type 5. Type 11 has no sentence of its own and gives the
// plain "Wait".
std::function<std::unique_ptr<CScrAnlStep>()> Wait(std::uint16_t type) {
    return MakeTextCaseStep<CScrDVLWait>(10, [type](CScrDVLWait& s) {
        s.waitType = type;
        s.minutes.Set(1.5);
        s.seconds.Set(0.25);
        s.prompt = u"Load the tube";
        s.comparisonA = 1;
        s.pressureA.Set(0.125);
        s.pressureB.Set(2.5);
        s.limit5.Set(30);
        s.limit6.Set(12.5);
        s.source = 1;
        s.pressureSlope.Set(0.0025);
        s.temperatureA.Set(150.5);
        s.temperatureB.Set(300);
        s.limit9.Set(45);
        s.limit10.Set(7.25);
        s.mantle.Set(3);
        s.temperatureSlope.Set(0.5);
    });
}

// Spaces inside the literals matter, since numbers are padded to the entry width of their type.
// The outgas duration has width 5 and no decimals, so 180 is preceded by two extra spaces and
// 1234.4 becomes " 1234". In the German text the grouping point takes the fifth place: "1.234".
const TextCase kCases[] = {
    {MakeTextCaseStep<CScrDVLCommentStep>(0, [](auto& s) { s.SetComment(u"Bake 100% dry"); }), u"Comment: Bake 100% dry",
     u"Comment: Bake 100% dry", u"Comment: Bake 100% dry"},
    {MakeTextCaseStep<CScrDVLRecordStart>(1, [](auto& s) {
         // Flags 0 and 5 select the two names listed after the colon. The summary stops before
         // that list.
         s.SetInterval(2.5), s.GetData().SetFlag(0, 1), s.GetData().SetFlag(5, 1);
     }),
     u"Record Continuous every 2.5 s", u"Record Continuous every 2.5 s: Pressure, Mantle 1 temperature",
     u"Record Continuous every 2,5 s: Pressure, Mantle 1 temperature"},
    {MakeTextCaseStep<CScrDVLStoreRecording>(3, [](auto& s) { s.GetData().SetFlag(17, 1), s.GetData().SetFlag(19, 1); }),
     u"Store Store", u"Store Store: Entered value 1, Entered temperature.",
     u"Store Store: Entered value 1, Entered temperature."},
    {MakeTextCaseStep<CScrDVLRepeatStart>(4, [](auto& s) { s.count.Set(3); }), u"Repeat 3 times", u"Repeat 3 times",
     u"Repeat 3 times"},
    {MakeTextCaseStep<CScrDVLRepeatStart>(4, [](auto& s) {
         // The slope has six decimals, the interval two and the points none, hence 0.500000, 10.00
         // and 11. The slope has no unit, and the space meant for one remains before the comma.
         // The summary is left empty because it equals the details.
         s.mode = 1, s.maximumPasses.Set(20), s.slope.Set(0.5), s.interval.Set(10), s.points.Set(11);
     }),
     u"", u"Repeat until stable (test A), at most 20 times: slope 0.500000 , interval 10.00, 11 points",
     u"Repeat until stable (test A), at most 20 times: slope 0,500000 , interval 10,00, 11 points"},
    {MakeTextCaseStep<CScrDVLRepeatStart>(4, [](auto& s) { s.mode = 1, s.variant = 1; }), u"",
     u"Repeat until stable (test B), at most 1 times: slope 1.000000 , interval 1.00, 11 points",
     u"Repeat until stable (test B), at most 1 times: slope 1,000000 , interval 1,00, 11 points"},
    {MakeTextCaseStep<CScrDVLSetServo>(6, [](auto& s) { s.target.Set(50.25); }), u"Servo to 50.25 mmHg", u"",
     u"Servo to 50,25 mmHg"},
    {MakeTextCaseStep<CScrDVLSetServo>(6, [](auto& s) { s.target.Set(50.25), s.rateLimit = 1, s.time.Set(2.5); }),
     u"Servo to 50.25 mmHg", u"Servo to 50.25 mmHg, evacuating at 5 for 2.50 min",
     u"Servo to 50,25 mmHg, evacuating at 5 for 2,50 min"},
    {MakeTextCaseStep<CScrDVLSetServo>(6, [](auto& s) { s.mode = 1; }), u"Servo control off", u"", u"Servo control off"},
    {MakeTextCaseStep<NScrSetValves::CStep>(7, [](auto&) {}), u"Set valves", u"Set valves ", u"Set valves "},
    {MakeTextCaseStep<NScrSetValves::CStep>(7, [](auto& s) {
         // Indexes count from 0 and the text from 1, so 0, 2 and 8 appear as valves 1, 3 and 9.
         // State1 reads "closed" and State0 "open"; the six valves left at their default are not
         // listed.
         s.GetState().valves[0] = NScrSetValves::VS_State1;
         s.GetState().valves[2] = NScrSetValves::VS_State0;
         s.GetState().valves[8] = NScrSetValves::VS_State1;
     }),
     u"Set valves", u"Set valves [1 closed][3 open][9 closed]", u"Set valves [1 closed][3 open][9 closed]"},
    {MakeTextCaseStep<CScrDVLSetTemperature>(8, [](auto&) {}), u"Set heating mantles", u"", u"Set heating mantles"},
    {MakeTextCaseStep<CScrDVLSetTemperature>(8, [](auto& s) {
         // A mantle is listed only if its set flag is on. Index 2 is set and heated: 150 degrees C
         // is 423.15 K, shown without decimals as 423. Index 4 is set but not heated, so it reads
         // "off". Index 5 has only the heat flag and is left out.
         s.set[2] = s.heat[2] = 1, s.target[2].Set(150), s.rate[2].Set(5.5), s.set[4] = 1, s.heat[5] = 1;
     }),
     u"Set heating mantles", u"Set heating mantles [mantle 3: 423 at 5.5] [mantle 5: off]",
     u"Set heating mantles [mantle 3: 423 at 5,5] [mantle 5: off]"},  // kelvin: the unit choice
    {MakeTextCaseStep<CScrDVLMeasureOutgasLeak>(9, [](auto&) {}), u"Measure outgas or leak rate",
     u"Measure rate into Outgas Data from the transducer for   180 s",
     u"Measure rate into Outgas Data from the transducer for   180 s"},
    {MakeTextCaseStep<CScrDVLMeasureOutgasLeak>(9, [](auto& s) { s.option = s.source = 1, s.duration.Set(1234.4); }),
     u"Measure outgas or leak rate", u"Measure rate into Outgas Data from the vacuum gauge for  1234 s; leak test",
     u"Measure rate into Outgas Data from the vacuum gauge for 1.234 s; leak test"},
    {Wait(0), u"Wait", u"Wait 1.50 min", u"Wait 1,50 min"},
    {Wait(1), u"Wait", u"Wait 0.25 s", u"Wait 0,25 s"},
    {Wait(2), u"Wait", u"Wait for the operator: Load the tube", u"Wait for the operator: Load the tube"},
    {Wait(3), u"Wait", u"Wait until the pressure is above 0.125 mmHg (vacuum gauge)",
     u"Wait until the pressure is above 0,125 mmHg (vacuum gauge)"},
    {Wait(4), u"Wait", u"Wait until the pressure slope (vacuum gauge) is below 0.0025",
     u"Wait until the pressure slope (vacuum gauge) is below 0,0025"},
    {Wait(5), u"Wait", u"Wait until the pressure is below 2.5 mmHg, at most 30.00 min (vacuum gauge)",
     u"Wait until the pressure is below 2,5 mmHg, at most 30,00 min (vacuum gauge)"},
    {Wait(6), u"Wait", u"Wait at most 12.50 min until the pressure slope (vacuum gauge) is below 0.0025",
     u"Wait at most 12,50 min until the pressure slope (vacuum gauge) is below 0,0025"},
    {Wait(7), u"Wait", u"Wait until 150.5 degrees C on mantle 3", u"Wait until 150,5 degrees C on mantle 3"},
    {Wait(8), u"Wait", u"Wait until the temperature slope of mantle 3 is below 0.5",
     u"Wait until the temperature slope of mantle 3 is below 0,5"},
    {Wait(9), u"Wait", u"Wait until 300 degrees C on mantle 3, at most 45.00 min",
     u"Wait until 300 degrees C on mantle 3, at most 45,00 min"},
    {Wait(10), u"Wait", u"Wait at most 7.25 min until the temperature slope of mantle 3 is below 0.5",
     u"Wait at most 7,25 min until the temperature slope of mantle 3 is below 0,5"},
    {Wait(11), u"Wait", u"Wait", u"Wait"},
};

// An empty expected summary or details: the same as the other (the summary is the details, or
// the details the summary).
void CheckTexts(bool german) {
    // Rows have no names, so the index printed with a failure is the way to find the row.
    for (std::size_t i = 0; i < std::size(kCases); ++i) {
        const TextCase& c = kCases[i];
        auto step = c.make();
        const CStr details(german ? c.detailsDe : c.details);
        // Details are resolved first, then the summary falls back on them. The plain servo row has
        // no details and expects "Servo to 50.25 mmHg" for both; the repeat-until-stable rows take
        // their summary from the details. A row with both empty would expect empty texts.
        const CStr expectedDetails = details.IsEmpty() ? CStr(c.summary) : details;
        const CStr expectedSummary = CStr(c.summary).IsEmpty() ? expectedDetails : CStr(c.summary);
        // The table has no German summaries, and some summaries contain a decimal point, such as
        // "every 2.5 s", so they are compared in the C locale only.
        if (!german) {
            EXPECT_EQ(step->GetSummary().Str(), expectedSummary.Str()) << i;
        }
        EXPECT_EQ(step->GetDetails().Str(), expectedDetails.Str()) << i << (german ? " (German)" : "");
        // The report text must equal the details in either locale.
        EXPECT_EQ(step->GetReportText(), step->GetDetails()) << i;
    }
}

TEST_F(StepTexts, SummariesAndDetailsInTheCLocale) {
    // Both scope objects need names: an unnamed temporary would end at its own statement, before
    // CheckTexts formats anything.
    ScopedUnitChoices units;
    LocaleScope locale("C");
    CheckTexts(false);
}

TEST_F(StepTexts, DetailsInAGermanLocale) {
    ScopedUnitChoices units;
    // These rows expect a comma for decimals and a point between thousands, as in 2,5 and 1.234.
    LocaleScope locale("de_DE.UTF-8");
    CheckTexts(true);
}

TEST_F(StepTexts, TextsOfTheStepsWithOne) {
    auto outgas = Make(9);
    EXPECT_EQ(outgas->GetMessageText(0), CStr(u"Outgas Data"));
    // The outgas step has one message, so index 1 is already past the end and must give an empty
    // text.
    EXPECT_TRUE(outgas->GetMessageText(1).IsEmpty());
    auto store = MakeAs<CScrDVLStoreRecording>(3);
    // Three different texts go through a stream into a new step. Label 18 is stored after label
    // 19, so a reader that assumed ascending numbers would swap "b" and "c".
    store->SetLabel(17, u"a");
    store->SetLabel(18, u"b");
    store->SetLabel(19, u"c");
    std::istringstream in(Stream(*store));
    auto copy = Make(3);
    ASSERT_TRUE(copy->ReadFromStream(in));
    EXPECT_EQ(copy->GetFieldText(18), CStr(u"b")) << "stored last, still parameter 18's";
    EXPECT_EQ(copy->GetFieldText(19), CStr(u"c"));
    EXPECT_EQ(copy->GetFieldText(17), CStr(u"a"));
    // Parameter 16 has no entered label, so its field text is empty.
    EXPECT_TRUE(copy->GetFieldText(16).IsEmpty());
}

} // namespace
