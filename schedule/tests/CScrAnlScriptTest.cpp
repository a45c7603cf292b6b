/*
 * Exercises a script container that owns an ordered list of steps and the data sets those steps
 * use: its binary record, message and step numbering, block nesting and report table. Records
 * built by hand stand beside ones the script writes, so the byte layout is held as well as the
 * round trip. Reading makes steps from type codes through the step registries, which the fixture
 * therefore fills before a test body runs. A data set lives while a step is attached to it, so
 * removals and failed reads are also judged by the data set count.
 */
#include "schedule/CScrAnlScript.h"

#include "report/model/CDataSetColumn.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CTableColumnInfo.h"
#include "schedule/tests/TestSteps.h"

#include <gtest/gtest.h>

using namespace teststeps;

namespace {

class CScrAnlScriptTest : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test and calls SetUp after the members exist, so
    // registration here finds the registries object already in place.
    void SetUp() override { RegisterTestSteps(); }
    ScopedStepRegistries registries;
};

// Little-endian helpers for hand-made records.
std::string U16(std::uint16_t v) { return std::string{char(v & 0xFF), char(v >> 8)}; }

// Takes the stream form from CStr itself, so hand-made records follow a change of that form, while
// the pinned hex in the first test does not and would fail.
std::string Tag(const char16_t* text) {
    std::ostringstream out;
    CStr(text).Write(out);
    return out.str();
}

TEST_F(CScrAnlScriptTest, EmptyScriptRecordAndItsNarrowTagForm) {
    CScrAnlScript script(1);
    const std::string bytes = Write(script);
    // Version 2, the tag "Dravelin" in its stream form, format 1, no steps.
    EXPECT_EQ(Hex(bytes), "02" "e0" "0100" "12000000" "440072006100760065006c0069006e000000" "0100" "0000");
    // 1 version byte, 25 for the tag (1 + 2 + 4 + 18, where 0x12 is nine UTF-16 units with the
    // terminator), 2 for the format and 2 for the count.
    EXPECT_EQ(bytes.size(), 30u);

    // The version 1 form holds the tag as narrow characters in a fixed field of 32 bytes, 8
    // letters and 24 zeros, so the record has 1 + 32 + 2 + 2 = 37 bytes.
    std::string v1 = std::string(1, '\x01') + "Dravelin" + std::string(24, '\0') + U16(1) + U16(0);
    ASSERT_EQ(v1.size(), 37u);
    for (const auto& record : {bytes, v1}) {
        std::istringstream in(record);
        CScrAnlScript read(1);
        // A step put in beforehand shows that a successful read replaces the old contents: the
        // count must drop from 1 to 0, not stay at 1.
        read.InsertStep(std::make_unique<TextStep>(u"old"), 0);
        EXPECT_TRUE(read.ReadFromStream(in)) << Hex(record);
        EXPECT_EQ(read.GetStepCount(), 0);
    }
}

TEST_F(CScrAnlScriptTest, StepsRoundTripAndAttachTheirDataSets) {
    CScrAnlScript script(1);
    EXPECT_TRUE(script.InsertStep(std::make_unique<TextStep>(u"first"), 0));
    // A refused step stays with its caller, who detaches what it attached.
    std::unique_ptr<CScrAnlStep> early = std::make_unique<RecordStart>(u"b");
    early->AttachData(script.GetDataSets());
    // Position 9 lies past the single step held. std::move is only a cast, so the pointer stays
    // filled unless InsertStep really takes the step.
    EXPECT_FALSE(script.InsertStep(std::move(early), 9));
    ASSERT_NE(early, nullptr);
    early->DetachData(script.GetDataSets());
    EXPECT_EQ(script.GetDataSets().GetCount(), 0);
    auto record = std::make_unique<RecordStart>(u"b");
    // Attaching is the caller's job before the insertion; the script then owns the step, and the
    // caller's pointer is null.
    record->AttachData(script.GetDataSets());
    EXPECT_TRUE(script.InsertStep(std::move(record), 1));
    EXPECT_EQ(record, nullptr);
    script.InsertStep(MakeRecordStop(kRecordStop), 2);
    EXPECT_FALSE(script.InsertStep(std::make_unique<TextStep>(u"never"), 9)); // past the end: dropped

    std::istringstream in(Write(script));
    CScrAnlScript read(1);
    ASSERT_TRUE(read.ReadFromStream(in));
    ASSERT_EQ(read.GetStepCount(), 3);
    EXPECT_EQ(static_cast<TextStep*>(read.GetStep(0))->text, u"first");
    EXPECT_EQ(read.GetStep(2)->GetTypeCode(), kRecordStop);
    ASSERT_EQ(read.GetDataSets().GetCount(), 1);
    // Nothing here called AttachData on the new script, so the use count of 1 comes from reading
    // the record step.
    EXPECT_EQ(read.GetDataSets().Find(u"b")->useCount, 1);

    // Removing the record start also detaches it. It was the last user of "b", so the data set
    // goes too, while the matching stop stays as step 1.
    read.RemoveStep(1);
    EXPECT_EQ(read.GetDataSets().GetCount(), 0);
    EXPECT_EQ(read.GetStepCount(), 2);
    EXPECT_EQ(read.GetStep(2), nullptr) << "the count, after a removal";
    EXPECT_NE(read.GetStep(1), nullptr);
}

TEST_F(CScrAnlScriptTest, RefusedRecordsLeaveTheScriptAndItsDataSetsEmpty) {
    // A valid start: a record step attaching "a", then the case's tail.
    auto head = [](const std::string& tag, std::uint16_t format, std::uint16_t count) {
        return std::string(1, '\x02') + tag + U16(format) + U16(count);
    };
    std::ostringstream recordStep;
    RecordStart(u"a").WriteToStream(recordStep);
    // In a record each step is its type code followed by the body that WriteToStream produces; the
    // body alone does not carry the code.
    const std::string good = U16(kRecordStart) + recordStep.str();
    std::ostringstream brokenStep;
    BrokenStep().WriteToStream(brokenStep);

    struct Case {
        const char* what;
        std::string bytes;
    };
    // Cases with a count of 2 put a readable step first, so the failure comes after "a" was
    // attached and the read has to undo that. The two version cases swap only the leading byte,
    // and substr(1) keeps the rest of the head unchanged.
    const Case cases[] = {
        {"type code equal to the prototype count", head(Tag(u"Dravelin"), 1, 2) + good + U16(kCount) + "\x01"},
        {"a step that does not read", head(Tag(u"Dravelin"), 1, 2) + good + U16(kBroken) + brokenStep.str()},
        {"a newer step format", head(Tag(u"Dravelin"), 2, 1) + good},
        {"another product's tag", head(Tag(u"Dravelix"), 1, 1) + good},
        {"record version 0", std::string(1, '\x00') + head(Tag(u"Dravelin"), 1, 1).substr(1) + good},
        {"record version 3", std::string(1, '\x03') + head(Tag(u"Dravelin"), 1, 1).substr(1) + good},
        {"a count the bytes cannot hold", head(Tag(u"Dravelin"), 1, 0xFFFF) + good},
        {"a stream that ends inside a step", head(Tag(u"Dravelin"), 1, 2) + good + U16(kText)},
    };
    for (const auto& c : cases) {
        CScrAnlScript script(1);
        // The old step must vanish as well: a refused record leaves an empty script, not the
        // previous one.
        script.InsertStep(std::make_unique<TextStep>(u"before"), 0);
        std::istringstream in(c.bytes);
        EXPECT_FALSE(script.ReadFromStream(in)) << c.what;
        EXPECT_EQ(script.GetStepCount(), 0) << c.what;
        EXPECT_EQ(script.GetDataSets().GetCount(), 0) << c.what;
    }

    // The boundaries that still read: the code below the count and the registry's own format.
    CScrAnlScript script(1);
    std::istringstream in(head(Tag(u"Dravelin"), 1, 2) + good + U16(kCount - 1) + "\x01" + Tag(u"x"));
    EXPECT_TRUE(script.ReadFromStream(in));
    EXPECT_EQ(script.GetStepCount(), 2);
}

// Messages are counted apart from steps. The silent step takes no number, so message 2 is the text
// of step 3, and message 3 does not exist and gives an empty text.
TEST_F(CScrAnlScriptTest, MessageNumbersRunAcrossTheSteps) {
    CScrAnlScript script(1);
    script.InsertStep(std::make_unique<TextStep>(u"first comment"), 0);
    script.InsertStep(std::make_unique<TextStep>(u"wait text"), 1);
    script.InsertStep(std::make_unique<SilentStep>(), 2);
    script.InsertStep(std::make_unique<TextStep>(u"second comment"), 3);
    EXPECT_EQ(script.GetMessageText(0), u"first comment");
    EXPECT_EQ(script.GetMessageText(2), u"second comment");
    EXPECT_EQ(script.GetMessageText(3), u"");
    // Status texts go by step position and print it counted from one. Past the last step the
    // number still appears, with nothing after it.
    EXPECT_EQ(script.GetStatusText(3), u"4. Text");
    EXPECT_EQ(script.GetStatusText(4), u"5. ");
}

TEST_F(CScrAnlScriptTest, BlocksOfDifferentKindsCloseByCounting) {
    CScrAnlScript script(1);
    script.InsertStep(std::make_unique<RecordStart>(), 0);
    script.InsertStep(std::make_unique<RepeatStart>(), 1);
    script.InsertStep(MakeRecordStop(kRecordStop), 2);
    script.InsertStep(MakeRepeatStop(kRepeatStop), 3);
    // A start raises the depth for the steps after it, and a stop lowers it for itself. The record
    // stop at 2 closes one level although the repeat was opened last: the depth goes 0, 1, back to
    // 1, then 0, without matching kinds.
    const int expected[] = {0, 1, 1, 0};
    for (std::uint16_t i = 0; i < 4; ++i) EXPECT_EQ(script.GetStepDepth(i), expected[i]) << i;

    const auto* stop = script.GetStep(2);
    EXPECT_FALSE(stop->HasEditor());
    EXPECT_FALSE(stop->CanInsertAt(4, nullptr, 4));
    EXPECT_TRUE(stop->Clone()->IsRecordStop());
    EXPECT_EQ(script.GetStep(3)->Clone()->GetTypeCode(), kRepeatStop);
}

// A step whose report line differs from its summary.
class ReportedStep : public TextStep {
public:
    using TextStep::TextStep;
    // The prefix lets the table test tell this text from the summary; a table filled from the
    // summary would lack "Report: ".
    CStr GetReportText() const override { return u"Report: " + text; }
};

TEST_F(CScrAnlScriptTest, StepsTableNumbersEachStepOrShowsOneEmptyRow) {
    struct Case {
        std::vector<const char16_t*> steps;
        std::vector<std::string> numbers, texts;
    };
    const Case cases[] = {
        {{u"evacuate", u"heat"}, {"1", "2"}, {"Report: evacuate", "Report: heat"}},
        {{}, {""}, {""}},
    };
    for (const auto& c : cases) {
        CScrAnlScript script(1);
        for (const char16_t* text : c.steps) script.InsertStep(std::make_unique<ReportedStep>(text), script.GetStepCount());
        CReportPageData page(u"Page");
        CReportTableData* previous = page.AddTableItem();
        CReportTableData* table = script.BuildStepsTable(page, previous);
        // The table has to be the page's second item, directly after the one it is anchored to.
        ASSERT_EQ(table, (std::next(page.ItemsBegin()))->get());
        EXPECT_EQ(table->GetAnchor(), previous);
        // The edges leave 775 - 75 = 700 units, which the two column widths below, 100 and 600,
        // fill exactly.
        EXPECT_EQ(table->GetRect().left, 75);
        EXPECT_EQ(table->GetRect().right, 775);
        EXPECT_TRUE(table->IsShowColumnHeaders());
        ASSERT_EQ(table->GetColumnCount(), 2u);
        const struct {
            std::size_t index;
            unsigned heading;
            std::int32_t width;
            const std::vector<std::string>& cells;
        } columns[] = {{0, 2094, 100, c.numbers}, {1, 2095, 600, c.texts}};
        for (const auto& expected : columns) {
            const auto column = table->GetColumn(expected.index);
            EXPECT_EQ(column->GetTitleText(false), CStr(expected.heading));
            EXPECT_EQ(column->width, expected.width);
            std::vector<std::string> cells;
            for (std::size_t row = 0; row < column->data->GetRowCount(); ++row) cells.push_back(column->GetCellText(row).ToUtf8());
            EXPECT_EQ(cells, expected.cells) << c.steps.size();
        }
    }
}

} // namespace
