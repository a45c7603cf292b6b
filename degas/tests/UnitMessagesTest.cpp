/*
 * Checks how message numbers turn into texts once the unit's messages are registered. The fixture
 * replaces the string resources with a small map, so a number is first mapped to a string id, then
 * looked up there, and its placeholders are filled from the values passed in. Registration must
 * come before the first expansion.
 */
#include "degas/UnitMessages.h"

#include "foundation/CFmtNum.h"
#include "foundation/QuantityTypes.h"

#include <gtest/gtest.h>

#include <map>

namespace {

class UnitMessagesTest : public ::testing::Test {
protected:
    CStr Expand(int code, std::vector<double> values, std::size_t* consumed = nullptr) {
        std::vector<CFmtNum::SMessageArg> args;
        CStr text = ExpandMessage(code, values.size(), values.data(), {}, args);
        if (consumed) *consumed = args.size();
        return text;
    }
    std::map<unsigned, CStr> texts_ = {
        {8450, CStr(u"idle")},
        {8470, CStr(u"last status")},
        {8476, CStr(u"[PR2] [pr-u] then [TEMPC0][TEMPC-U]")},
        {8477, CStr(u"[0] and [TEMPC0]")},
        {8502, CStr(u"last log")},
    };
    // Declared after texts_, so the map exists before the lookup that reads it and is destroyed
    // after it.
    ScopedMessageTables tables_{[this](unsigned id) {
        auto it = texts_.find(id);
        return it == texts_.end() ? CStr(u"?") : it->second;
    }};
};

TEST_F(UnitMessagesTest, UnitMessageNumbersMapToTheirStrings) {
    RegisterUnitMessages();
    RegisterUnitMessages();  // every unit start-up registers again: nothing changes
    EXPECT_EQ(Expand(2000, {}).ToUtf8(), "idle");
    EXPECT_EQ(Expand(2020, {}).ToUtf8(), "last status");
    EXPECT_EQ(Expand(2126, {}).ToUtf8(), "last log");
    // An unknown string id would yield "?", so an empty text means the number was not mapped. 2020
    // becomes 8470 and 2126 becomes 8502; 2021 and 2127 lie just past them.
    for (int unmapped : {2021, 2127, 1999, 65535}) EXPECT_TRUE(Expand(unmapped, {}).IsEmpty()) << unmapped;
}

TEST_F(UnitMessagesTest, PlaceholdersConsumeValuesInOrder) {
    RegisterUnitMessages();
    std::size_t consumed = 0;
    const CStr text = Expand(2100, {1.5, 30.0, 99.0}, &consumed);
    const CStr expected = CStr(DPressure2(1.5).Format().Str() + u" " + DPressure0().GetUnitLabel().Str() + u" then " +
                               DCelsius0(30.0).Format().Str() + DCelsius0().GetUnitLabel().Str());
    EXPECT_EQ(text, expected);  // "[pr-u]" written in lower case is found as well
    EXPECT_EQ(consumed, 2u);    // two value placeholders, one unit placeholder

    // [0] shows the value without decimals: 2.75 becomes 3.
    EXPECT_EQ(Expand(2101, {2.75, 41.0}), CStr(u"3 and " + DCelsius0(41.0).Format().Str()));
}

} // namespace
