// The report list's stream with its log and data reports and their items, byte for byte, and
// how damaged or foreign streams are read.

#include "scriptreports/CScrRptData.h"
#include "scriptreports/CScrRptItem.h"
#include "scriptreports/CScrRptLog.h"
#include "scriptreports/RegisterScheduleReports.h"
#include "scriptreports/tests/TestReportItem.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/document/CScrRptList.h"

#include "foundation/LogDispatch.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Takes ints so byte values above 127, such as 0xEA, can be written plainly; the cast keeps their
// low eight bits. Multi-byte numbers are spelled low byte first: {2, 0} is a 16-bit 2.
std::string Bytes(std::initializer_list<int> values) {
    std::string out;
    for (int v : values) out.push_back(static_cast<char>(v));
    return out;
}

std::string Stored(const char16_t* text) {
    std::string out;
    CStr(text).AppendStored(out);
    return out;
}

// The resize cuts as well as pads, so a text of 64 or more characters comes out without a
// terminating zero.
std::string Narrow64(const char* text) {
    std::string out(text);
    out.resize(64, '\0');
    return out;
}

// EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do not
// compile in a function that returns a string.
template <class T>
std::string Written(const T& object) {
    std::ostringstream out;
    EXPECT_TRUE(object.WriteToStream(out));
    return out.str();
}

// Passes on the reader's own result. Bytes left over after the record are not noticed here.
template <class T>
bool ReadInto(T& object, const std::string& bytes) {
    std::istringstream in(bytes);
    return object.ReadFromStream(in);
}

// The item makers and condition counts live outside the fixture, so SetUp registers what the tests
// need and TearDown empties the entries for the test item and for kind 7. Otherwise one test's
// registrations would reach the next.
class ScheduleReportStreamTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterScheduleReports();
        RegisterTestReportItem();
    }
    void TearDown() override {
        SetScrRptItemMaker(TestReportItem::kKind, {});
        RegisterShowIfConditionCounts(7, {});
    }
};

// The log report's and a one-item data report's records, as one list.
std::string LogAndDataList() {
    // The list starts with version 1 and a 16-bit count of 2. Each report then has a 16-bit kind
    // (0 log, 1 data), record version 2 and its name. The log ends with its enabled flag; the data
    // report goes on with the data set name, enabled flag and item count. The item has its own
    // kind 4 and version 4, then a nested show-if record {1, 1, 0}.
    return Bytes({1, 2, 0}) + Bytes({0, 0, 2}) + Stored(u"Log") + Bytes({1, 0}) +                       // log report
           Bytes({1, 0, 2}) + Stored(u"Rates") + Stored(u"Continuous") + Bytes({1, 0, 1, 0}) +           // data report
           Bytes({4, 0, 4}) + Bytes({1, 1, 0}) + Stored(u"Table") + Bytes({0, 0});                      // its item
}

TEST_F(ScheduleReportStreamTest, GoldenListsWriteAndReadBackAsStored) {
    CScrRptList list(1);
    EXPECT_EQ(Written(list), Bytes({1, 0, 0}));

    auto log = std::make_unique<CScrRptLog>();
    log->SetName(CStr(u"Log"));
    list.InsertAt(std::move(log), 0);
    // The data set name is left alone on purpose: the expected bytes hold "Continuous", the name a
    // new data report starts with.
    auto data = std::make_unique<CScrRptData>(1);
    data->SetName(CStr(u"Rates"));
    auto item = std::make_unique<TestReportItem>(1);
    item->name = CStr(u"Table");
    data->InsertItem(std::move(item), 0);
    list.InsertAt(std::move(data), 1);
    EXPECT_EQ(Written(list), LogAndDataList());

    CScrRptList back(1);
    ASSERT_TRUE(ReadInto(back, LogAndDataList()));
    ASSERT_EQ(back.GetCount(), 2);
    EXPECT_EQ(back.GetAt(0)->GetKind(), CScrRpt::kLog);
    EXPECT_EQ(back.GetAt(1)->GetKind(), CScrRpt::kData);
    EXPECT_EQ(back.GetAt(1)->GetName(), CStr(u"Rates"));
    // Writing the list again compares the fields that the checks above do not look at, the item's
    // included.
    EXPECT_EQ(Written(back), LogAndDataList());
}

TEST_F(ScheduleReportStreamTest, VersionOneRecordsWithNarrowNamesWriteBackAsVersionTwo) {
    // In version 1 the names are fixed fields of 64 narrow characters. The log's flag is 0 and the
    // data report's is 1, so a reader that mixes the two up is noticed; the last two bytes are an
    // item count of 0.
    const std::string v1 = Bytes({1, 2, 0}) + Bytes({0, 0, 1}) + Narrow64("Old log") + Bytes({0, 0}) +
                           Bytes({1, 0, 1}) + Narrow64("Old data") + Narrow64("Rates") + Bytes({1, 0, 0, 0});
    CScrRptList list(1);
    ASSERT_TRUE(ReadInto(list, v1));
    ASSERT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.GetAt(0)->GetName(), CStr(u"Old log"));
    EXPECT_FALSE(list.GetAt(0)->IsEnabled());
    EXPECT_EQ(static_cast<CScrRptData*>(list.GetAt(1))->GetDataSetName(), CStr(u"Rates"));
    // The list's own version stays 1; the two reports' record versions go from 1 to 2 and their
    // names take the stored string form.
    EXPECT_EQ(Written(list), Bytes({1, 2, 0}) + Bytes({0, 0, 2}) + Stored(u"Old log") + Bytes({0, 0}) + Bytes({1, 0, 2}) +
                                 Stored(u"Old data") + Stored(u"Rates") + Bytes({1, 0, 0, 0}));
}

TEST_F(ScheduleReportStreamTest, ShowIfRecordsLegacyNumbersAndConditionStates) {
    CScrShowIfData kindOne(1);
    EXPECT_EQ(Written(kindOne), Bytes({1, 1, 0}));
    // Flag 0 means not always shown, which leaves the decision to the conditions. This kind has
    // none, so nothing can hide the item, with or without a state map.
    ASSERT_TRUE(ReadInto(kindOne, Bytes({1, 0, 0})));
    EXPECT_TRUE(kindOne.Evaluate(nullptr));
    const std::map<std::uint32_t, std::uint16_t> none;
    EXPECT_TRUE(kindOne.Evaluate(&none)) << "no conditions: flag 0 still shows the item";

    // A kind of three conditions in its second record version.
    RegisterShowIfConditionCounts(7, {0, 2, 3});
    // The registered counts are indexed by record version: version 1 carries two states and
    // version 2 three. A new object takes the latest, hence three states.
    CScrShowIfData data(7);
    ASSERT_EQ(data.states.size(), 3u);
    data.SetFromLegacyNumber(0);
    EXPECT_EQ(data.alwaysShown, 1);
    // Legacy number n asks for condition n - 1: 3 sets index 2 to 0 (must have occurred) and the
    // others to 2 (ignored).
    data.SetFromLegacyNumber(3);
    EXPECT_EQ(data.alwaysShown, 0);
    EXPECT_EQ(data.states, (std::vector<std::uint16_t>{2, 2, 0}));
    // 9 would be index 8, past the three conditions, so no state becomes 0 and the one left by the
    // previous call returns to 2.
    data.SetFromLegacyNumber(9);
    EXPECT_EQ(data.states, (std::vector<std::uint16_t>{2, 2, 2})) << "beyond the conditions only the flag changes";
    // A version-1 record carries two states; the third stays ignored.
    ASSERT_TRUE(ReadInto(data, Bytes({1, 0, 0, 1, 0, 0, 0})));
    EXPECT_EQ(data.states, (std::vector<std::uint16_t>{1, 0, 2}));
    // The record is written in version 2, so the state that version 1 lacked now appears as an
    // explicit 2.
    EXPECT_EQ(Written(data), Bytes({2, 0, 0, 1, 0, 0, 0, 2, 0}));

    // State 1 demands that the condition did not occur, 2 ignores it and 0 demands that it did.
    // The flag is still 0 from the record read above, so these states decide.
    data.states = {1, 2, 0};
    struct Case {
        std::map<std::uint32_t, std::uint16_t> states;
        bool shown;
    } cases[] = {
        {{}, false},                        // condition 2 did not occur
        {{{2, 1}}, true},                   // only condition 2
        {{{0, 1}, {2, 1}}, false},          // condition 0 occurred: hidden
        {{{1, 5}, {2, 3}}, true},           // ignored condition 1; any non-zero state occurred
        {{{0, 0}, {2, 1}}, true},           // a state of 0 has not occurred
    };
    for (const Case& c : cases) EXPECT_EQ(data.Evaluate(&c.states), c.shown) << c.states.size();

    // A parameter that is not in the set answers the set's parameter count.
    SScrDataSetList sets(1);
    SScrDataSet* set = sets.Add(CStr(u"A"));
    // Parameter 9 stands at index 1. For the absent 7 the answer is 2, one past the last index, so
    // a caller has to compare it with the count before using it as a column.
    set->parameters = {5, 9};
    EXPECT_EQ(GetParameterColumn(9, set), 1);
    EXPECT_EQ(GetParameterColumn(7, set), 2);
}

TEST_F(ScheduleReportStreamTest, DamagedAndForeignListsReadByTable) {
    const std::string log = Bytes({0, 0, 2}) + Stored(u"Log") + Bytes({1, 0});
    struct Case {
        const char* what;
        std::string bytes;
        bool read;
        std::uint16_t count;
    } cases[] = {
        {"count 0", Bytes({1, 0, 0}), true, 0},
        {"kind 7 third", Bytes({1, 3, 0}) + log + log + Bytes({7, 0}), true, 0},
        {"ends inside the second report", Bytes({1, 2, 0}) + log + log.substr(0, 6), false, 0},
        {"count 60000 over 20 bytes", Bytes({1, 0x60, 0xEA}) + log.substr(0, 20), false, 0},
        {"no count", Bytes({1, 0}), false, 0},
    };
    for (const Case& c : cases) {
        CScrRptList list(1);
        // The list starts with one report, so an expected count of 0 also proves that the old
        // content is gone, after a failed read too.
        list.InsertAt(std::make_unique<CScrRptLog>(), 0);
        EXPECT_EQ(ReadInto(list, c.bytes), c.read) << c.what;
        EXPECT_EQ(list.GetCount(), c.count) << c.what;
    }
}

TEST_F(ScheduleReportStreamTest, ItemFailuresEmptyTheItemsAndKeepTheReport) {
    // Version 2, name, data set, enabled flag 0 and an item count of 1: the reader must go on to
    // an item, which each case below supplies in a bad form.
    const std::string head = Bytes({2}) + Stored(u"Rates") + Stored(u"Set A") + Bytes({0, 0, 1, 0});
    CScrRptData report(1);
    // Kind 5 (a summary's sub-report) never stands in a data report.
    EXPECT_FALSE(ReadInto(report, head + Bytes({5, 0, 2, 1, 0})));
    // A broken item record.
    CScrRptData broken(1);
    // Kind and version are those of the test item, but the nested show-if record ends after its
    // version byte.
    EXPECT_FALSE(ReadInto(broken, head + Bytes({4, 0, 4, 1})));
    EXPECT_EQ(broken.GetItemCount(), 0u);

    // Without the container's reset the report keeps name, set and flag.
    CScrRptData kept(1);
    // ReadBody starts behind the version byte, so the version is handed over separately and
    // substr(1) drops that byte from the stream.
    kept.SetStoredVersion(2);
    std::istringstream in(head.substr(1) + Bytes({5, 0}));
    EXPECT_FALSE(kept.ReadBody(in));
    EXPECT_EQ(kept.GetName(), CStr(u"Rates"));
    EXPECT_EQ(kept.GetDataSetName(), CStr(u"Set A"));
    EXPECT_FALSE(kept.IsEnabled());
    EXPECT_EQ(kept.GetItemCount(), 0u);
}

TEST_F(ScheduleReportStreamTest, AKindWithoutMakerKeepsTheWholeStreamAndOffersNothing) {
    // Takes away the maker SetUp registered. The item sits in the second report, yet the log
    // before it is not offered either: the stream is kept whole or not at all.
    SetScrRptItemMaker(TestReportItem::kKind, {});
    CScrRptList list(1);
    ASSERT_TRUE(ReadInto(list, LogAndDataList()));
    EXPECT_TRUE(list.IsKeptVerbatim());
    EXPECT_EQ(list.GetCount(), 0);
    // Both stored reports have their enabled flag set, so 0 shows that kept bytes are not counted
    // as reports.
    EXPECT_EQ(list.CountEnabled(), 0);
    EXPECT_EQ(Written(list), LogAndDataList());
}

TEST_F(ScheduleReportStreamTest, ACloneOfADataReportIsIndependent) {
    CScrRptData report(1);
    for (int i = 0; i < 3; ++i) report.InsertItem(std::make_unique<TestReportItem>(1), 0);
    auto copy = report.Clone();
    // The cast pointer only borrows; copy remains the owner.
    auto* data = dynamic_cast<CScrRptData*>(copy.get());
    ASSERT_NE(data, nullptr);
    ASSERT_EQ(data->GetItemCount(), 3u);
    // Changes the copy after cloning. Were the items shared, the original's count would fall to 2.
    data->RemoveItem(0);
    data->SetName(CStr(u"Other"));
    EXPECT_EQ(report.GetItemCount(), 3u);
    EXPECT_EQ(report.GetName(), CStr(u"Report"));

    CScrRptLog log;
    log.SetEnabled(false);
    auto logCopy = log.Clone();
    EXPECT_FALSE(logCopy->IsEnabled());
    EXPECT_EQ(logCopy->GetName(), log.GetName());
}

} // namespace
