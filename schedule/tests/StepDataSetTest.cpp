/*
 * Builds recording and outgas steps and checks the named data sets they share through a script's
 * list. Attaching a step creates the set of its name or joins it and raises the use count;
 * removing the step from the script lowers the count, and the set goes with its last user. The
 * list is kept in name order, so a set's index is looked up again at each compile and can change
 * when another set is added. CheckData asks beforehand whether a selection agrees with the set of
 * that name.
 */
#include "schedule/steps/CScrDVLMeasureOutgasLeak.h"
#include "schedule/steps/CScrDVLRecordStart.h"
#include "schedule/steps/CScrDVLStoreRecording.h"
#include "schedule/tests/UnitSteps.h"

using namespace teststeps;
using namespace unitsteps;

namespace {

using StepDataSets = UnitStepsTest;

std::unique_ptr<CScrAnlStep> RecordStart(const CStr& name, std::initializer_list<std::uint32_t> selected) {
    auto step = MakeAs<CScrDVLRecordStart>(1);
    step->GetData().SetName(name);
    for (auto p : selected) step->GetData().SetFlag(p, 1);
    return step;
}

std::unique_ptr<CScrAnlStep> Store(const CStr& name, std::initializer_list<std::uint32_t> selected) {
    auto step = MakeAs<CScrDVLStoreRecording>(3);
    step->GetData().SetName(name);
    for (auto p : selected) step->GetData().SetFlag(p, 1);
    return step;
}

// The source decides the one parameter of the set: 0 gives parameter 2, 1 gives parameter 3.
std::unique_ptr<CScrAnlStep> Outgas(const CStr& name, std::uint16_t source) {
    auto step = MakeAs<CScrDVLMeasureOutgasLeak>(9);
    step->dataSetName = name;
    step->source = source;
    return step;
}

// Attaches first, while the local pointer still holds the step; the move then hands the step to
// the script. The step count as position appends it.
void Insert(CScrAnlScript& script, std::unique_ptr<CScrAnlStep> step) {
    step->AttachData(script.GetDataSets());
    script.InsertStep(std::move(step), script.GetStepCount());
}

// The data-set index the step declares when it is compiled now.
std::uint16_t DeclaredIndex(CScrAnlStep& step, SScrDataSetList& sets) {
    CScrScriptDVL buffer(256);
    step.EmitRecords(buffer, 0, sets);
    const std::uint8_t* declaration = buffer.GetData() + 16;  // after the 0x7FF8 record
    EXPECT_EQ(declaration[0] | declaration[1] << 8, 0x7FF9);
    // The record's own header takes 8 bytes, so its body starts with the set's index, low byte
    // first.
    return static_cast<std::uint16_t>(declaration[8] | declaration[9] << 8);
}

TEST_F(StepDataSets, IndicesFollowTheNamesAsSetsAreAdded) {
    CScrAnlScript script(1);
    Insert(script, RecordStart(u"b", {0}));
    // "a" sorts before "b", so the set added second takes index 0 and pushes the first to 1.
    Insert(script, Store(u"a", {1}));
    SScrDataSetList& sets = script.GetDataSets();
    EXPECT_EQ(DeclaredIndex(*script.GetStep(0), sets), 1);
    EXPECT_EQ(DeclaredIndex(*script.GetStep(1), sets), 0);

    // Capital "B" sorts before both small letters, so names are ordered by character code and both
    // older sets move up by one.
    Insert(script, Outgas(u"B", 0));
    EXPECT_EQ(DeclaredIndex(*script.GetStep(2), sets), 0);
    EXPECT_EQ(DeclaredIndex(*script.GetStep(1), sets), 1);
    EXPECT_EQ(DeclaredIndex(*script.GetStep(0), sets), 2);
    EXPECT_EQ(sets.Find(u"B")->parameters, (std::vector<std::uint16_t>{2}));

    // The script's reader attaches every step again.
    CScrAnlScript copy(1);
    std::istringstream in(Write(script));
    ASSERT_TRUE(copy.ReadFromStream(in));
    ASSERT_EQ(copy.GetDataSets().GetCount(), 3);
    EXPECT_EQ(copy.GetDataSets().GetAt(0)->name, CStr(u"B"));
    EXPECT_EQ(copy.GetDataSets().GetAt(2)->parameters, (std::vector<std::uint16_t>{0}));
}

TEST_F(StepDataSets, StepsOfOneNameShareASetUntilTheLastGoes) {
    CScrAnlScript script(1);
    Insert(script, Store(u"Store", {4, 17}));
    Insert(script, Store(u"Store", {4, 17}));
    Insert(script, Outgas(u"Outgas Data", 1));
    Insert(script, Outgas(u"Outgas Data", 1));
    SScrDataSetList& sets = script.GetDataSets();
    ASSERT_EQ(sets.GetCount(), 2);
    EXPECT_EQ(sets.Find(u"Store")->useCount, 2);
    EXPECT_EQ(sets.Find(u"Outgas Data")->useCount, 2);
    EXPECT_EQ(sets.Find(u"Outgas Data")->parameters, (std::vector<std::uint16_t>{3}));
    script.RemoveStep(0);
    // The first removal shifted the rest down: position 1 now holds the first outgas step, not the
    // second store step.
    script.RemoveStep(1);
    EXPECT_EQ(sets.Find(u"Store")->useCount, 1);
    EXPECT_EQ(sets.Find(u"Outgas Data")->useCount, 1);
    script.RemoveStep(0);
    script.RemoveStep(0);
    EXPECT_EQ(sets.GetCount(), 0);
}

TEST_F(StepDataSets, CheckRefusesASecondSelectionUnderOneName) {
    SScrDataSetList sets(1);
    // These steps are destroyed at the end of their statements, yet their sets stay in the list
    // for the cases below to be checked against.
    RecordStart(u"Continuous", {1, 3})->AttachData(sets);
    Outgas(u"Outgas Data", 0)->AttachData(sets);
    struct Case {
        const char* what;
        std::unique_ptr<CScrAnlStep> step;
        bool agrees;
    };
    Case cases[] = {
        {"same selection", RecordStart(u"Continuous", {1, 3}), true},
        {"other selection", RecordStart(u"Continuous", {1}), false},
        {"store recording of the same parameters", Store(u"Continuous", {1, 3}), true},
        {"a name not listed", Store(u"Other", {5}), true},
        {"case matters", Store(u"continuous", {5}), true},
        {"outgas of the same source", Outgas(u"Outgas Data", 0), true},
        {"outgas of the other source", Outgas(u"Outgas Data", 1), false},
        {"outgas onto a recording set", Outgas(u"Continuous", 0), false},
    };
    for (const Case& c : cases) EXPECT_EQ(c.step->CheckData(sets), c.agrees) << c.what;
}

TEST_F(StepDataSets, RecordDataKeepsItsSelectionAndName) {
    auto step = MakeAs<CScrDVLStoreRecording>(3);
    CScrAnlRecordData& data = step->GetData();
    EXPECT_EQ(data.GetName(), CStr(u"Store"));
    EXPECT_FALSE(data.HasSelection());
    data.SetFlag(12, 1);
    data.SetFlag(20, 1);  // past the parameters: ignored
    EXPECT_TRUE(data.HasSelection());
    CScrAnlRecordData other(1, 20, nullptr, u"Other");
    // Copies the name together with the flags, so "Other" is replaced by "Store".
    other.AssignSelection(data);
    EXPECT_EQ(other.GetName(), CStr(u"Store"));
    EXPECT_EQ(other.GetFlag(12), 1);
    EXPECT_EQ(step->GetDataSetName(), CStr(u"Store"));

    // A body that ends early resets the selection.
    std::string body = Stream(data);
    body.resize(body.size() - 1);
    std::istringstream in(body);
    EXPECT_FALSE(other.ReadFromStream(in));
    // The failed read brings back the name given to the constructor, not the one assigned since.
    EXPECT_EQ(other.GetName(), CStr(u"Other"));
    EXPECT_FALSE(other.HasSelection());
}

} // namespace
