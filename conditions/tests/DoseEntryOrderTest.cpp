// The dose entries' order: a rising run, then a falling one; where a new start pressure goes,
// and which edits keep the order. Pressures are judged as displayed.

#include "conditions/CGasAdsDoseOpt.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

CGasAdsDoseOpt Entries(const std::vector<double>& pressures) {
    CGasAdsDoseOpt dosing(nullptr);
    for (double p : pressures) {
        CGasAdsDoseOptEntry entry;
        entry.m_startPressure.Set(p);
        EXPECT_TRUE(dosing.InsertEntry(entry, dosing.GetEntryCount()));
    }
    return dosing;
}

std::vector<double> Pressures(const CGasAdsDoseOpt& dosing) {
    std::vector<double> out;
    for (const auto& entry : dosing.GetEntries()) out.push_back(entry.m_startPressure.Get());
    return out;
}

// Adds as the editor does: at the found position, or not at all.
bool Add(CGasAdsDoseOpt& dosing, double pressure, int selection) {
    const auto position = dosing.FindInsertPosition(pressure, selection);
    if (!position) return false;
    CGasAdsDoseOptEntry entry;
    entry.m_startPressure.Set(pressure);
    return dosing.InsertEntry(entry, *position);
}

} // namespace

TEST(DoseEntryOrder, RisingLength) {
    EXPECT_EQ(Entries({}).GetRisingLength(), 0);
    EXPECT_EQ(Entries({0.2}).GetRisingLength(), 1);
    EXPECT_EQ(Entries({0.1, 0.3, 0.3, 0.2}).GetRisingLength(), 3) << "an equal step still rises";
    EXPECT_EQ(Entries({0.5, 0.3, 0.6}).GetRisingLength(), 1);
    EXPECT_EQ(Entries({0.1, 0.2, 0.3}).GetRisingLength(), 3);
}

TEST(DoseEntryOrder, AddingWithTheSelectionInTheRisingRun) {
    CGasAdsDoseOpt dosing = Entries({});
    EXPECT_TRUE(Add(dosing, 0.1, -1));
    EXPECT_TRUE(Add(dosing, 0.3, 0));
    EXPECT_TRUE(Add(dosing, 0.2, 1));
    EXPECT_EQ(Pressures(dosing), (std::vector<double>{0.1, 0.2, 0.3}));
    EXPECT_FALSE(Add(dosing, 0.2, 0)) << "an equal entry refuses";
    EXPECT_FALSE(Add(dosing, 0.1000000002, 2)) << "equal as displayed";
    EXPECT_TRUE(Add(dosing, 0.05, 2));
    EXPECT_TRUE(Add(dosing, 0.9, 2));
    EXPECT_EQ(Pressures(dosing), (std::vector<double>{0.05, 0.1, 0.2, 0.3, 0.9}));
}

TEST(DoseEntryOrder, AddingWithTheSelectionPastTheRisingRun) {
    struct Case {
        double pressure;
        int selection;
        std::optional<std::uint16_t> position;
    } cases[] = {
        {0.4, 3, 4},              // before the first entry below it
        {0.05, 4, 5},             // below every entry: the end
        {0.95, 3, 3},             // above the peak: right after it, never before the falling run
        {0.6, 5, std::nullopt},   // an equal entry of the falling run refuses
        {0.9, 3, std::nullopt},   // so does the peak
        {0.1, 3, 5},              // the rising run's 0.1 is not walked
        {0.4, 2, 1},              // selection in the rising run: walks that run only
    };
    const CGasAdsDoseOpt dosing = Entries({0.1, 0.5, 0.9, 0.6, 0.2});
    ASSERT_EQ(dosing.GetRisingLength(), 3);
    for (const auto& c : cases)
        EXPECT_EQ(dosing.FindInsertPosition(c.pressure, c.selection), c.position) << c.pressure << " at " << c.selection;
}

TEST(DoseEntryOrder, CheckAfterAnEdit) {
    struct Case {
        std::vector<double> pressures;
        bool valid;
    } cases[] = {
        {{}, true},
        {{0.7}, true},
        {{0.1, 0.2, 0.8, 0.5, 0.3}, true},
        {{0.8, 0.5, 0.3}, true},               // falling only
        {{0.1, 0.5, 0.3, 0.4}, false},         // a fall, then a rise
        {{0.1, 0.1000000002, 0.3}, false},     // equal as displayed
        {{0.1, 0.5, 0.5, 0.3}, false},
        {{0.1, 0.5, 0.3, 0.3}, false},
    };
    for (const auto& c : cases) EXPECT_EQ(Entries(c.pressures).IsEntryOrderValid(), c.valid) << testing::PrintToString(c.pressures);
}
