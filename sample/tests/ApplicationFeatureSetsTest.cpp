/*
 * Compares the feature records, the names that select a set and the resulting options with one
 * expected table. The records are checked directly; the other tests register the sets inside a
 * ScopedSubsetOptionsRegistry before they select or look up a set by name. A set number is also
 * the character position in a table row, which ties names, records and options together.
 */
#include "sample/ApplicationFeatureSets.h"

#include "datafiles/CSubsetOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// The table as the issue states it: feature id, then the enable bytes of sets 0 to 9.
const std::vector<std::pair<int, std::string>>& FeatureGolden() {
    // Row order matters, since the records are compared by position: 3072 to 3076 stand between
    // 1053 and 1054. Character n of a row belongs to set n, so "0001000000" enables 1029 in set 3
    // only.
    static const std::vector<std::pair<int, std::string>> golden = {
        {1024, "0000111010"}, {1025, "1110111110"}, {1026, "0000000100"}, {1027, "1110111110"},
        {1028, "0000111010"}, {1029, "0001000000"}, {1030, "0001000000"}, {1031, "0001000000"},
        {1032, "0001000000"}, {1033, "1110111110"}, {1034, "1110110110"}, {1035, "1110111110"},
        {1036, "0001111110"}, {1037, "1110111110"}, {1038, "0000001100"}, {1039, "1110110110"},
        {1040, "0001111110"}, {1041, "0000000100"}, {1042, "0000000100"}, {1043, "1110000100"},
        {1044, "0001111110"}, {1045, "0000111100"}, {1046, "0000000100"}, {1047, "0000000100"},
        {1048, "1110000000"}, {1049, "1110110010"}, {1050, "0100000001"}, {1051, "1010110010"},
        {1052, "0000000000"}, {1053, "0010000000"}, {3072, "0011111111"}, {3073, "1100100000"},
        {3074, "0000000100"}, {3075, "0010000001"}, {3076, "0010000000"}, {1054, "1110000000"},
        {1055, "0001000000"}, {1056, "0000110000"}, {1057, "0000001000"}, {1058, "0000000100"},
    };
    return golden;
}

TEST(ApplicationFeatureSets, TheFortyRecordsMatchTheTableInStoredOrder) {
    const auto& records = GetFeatureRecords();
    const auto& golden = FeatureGolden();
    // A size mismatch has to stop the test, because the loop indexes both tables by r.
    ASSERT_EQ(records.size(), golden.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
        EXPECT_EQ(records[r].featureId, golden[r].first) << r;
        std::string bytes;
        // Byte 0 becomes '0' and byte 1 becomes '1'; another value gives another character and
        // fails the comparison.
        for (std::uint8_t b : records[r].enabled) bytes += static_cast<char>('0' + b);
        EXPECT_EQ(bytes, golden[r].second) << records[r].featureId;
    }
}

TEST(ApplicationFeatureSets, EachNameSelectsItsSet) {
    const std::vector<std::pair<CStr, int>> names = {
        {u"6157", 0}, {u"6153", 0}, {u"6171", 1}, {u"6172", 2}, {u"Halvek", 3}, {u"7786", 3},
        {u"6191", 4}, {u"6192", 4}, {u"6193", 5}, {u"7722", 6}, {u"7741", 6}, {u"7743", 6},
        {u"7750", 7}, {u"Quellmark", 8}, {u"Ostrivane", 8}, {u"Dravelin", 9},
    };
    ScopedSubsetOptionsRegistry scope;
    RegisterApplicationFeatureSets(u"Dravelin");
    for (const auto& [name, set] : names) {
        EXPECT_EQ(FeatureSetIndexOf(name), set);
        SelectFeatureSet(name);
        const auto current = GetCurrentSubsetOptions();
        ASSERT_TRUE(current) << name.ToUtf8();
        // Disabled features are entries too, so the size is the full record count and not the
        // number of enabled ones.
        EXPECT_EQ(current->options.size(), kFeatureRecordCount);
        for (const auto& [id, bytes] : FeatureGolden())
            EXPECT_EQ(current->IsEnabled(id), bytes[static_cast<std::size_t>(set)] == '1')
                << name.ToUtf8() << " " << id;
    }
    // A name that belongs to no set gives -1.
    EXPECT_EQ(FeatureSetIndexOf(u"7341"), -1);
}

TEST(ApplicationFeatureSets, EdgeCasesOfTheSets) {
    ScopedSubsetOptionsRegistry scope;
    RegisterApplicationFeatureSets(u"Dravelin");
    // The program's own set is the current one: only 1050, 3072 and 3075.
    const auto own = GetCurrentSubsetOptions();
    ASSERT_TRUE(own);
    std::vector<int> enabled;
    for (const auto& [id, on] : own->options)
        if (on) enabled.push_back(id);
    EXPECT_EQ(enabled, (std::vector<int>{1050, 3072, 3075}));
    // 1031, 1035 and 1048 have a 0 for set 9; 8208 and 8212 have no row at all and must read as
    // disabled.
    for (int id : {1031, 1035, 1048, 8208, 8212}) EXPECT_FALSE(own->IsEnabled(id)) << id;

    const CSubsetOptions halvek(u"Halvek");
    EXPECT_TRUE(halvek.IsEnabled(1031));
    EXPECT_FALSE(halvek.IsEnabled(1035));
    EXPECT_TRUE(CSubsetOptions(u"6157").IsEnabled(1048));
    EXPECT_TRUE(CSubsetOptions(u"7722").IsEnabled(1035));
    // Row 1052 is all zeros, so no set may enable it; `set` only labels a failure.
    for (const auto& [name, set] : std::vector<std::pair<CStr, int>>{{u"6157", 0}, {u"Halvek", 3}, {u"7750", 7}})
        EXPECT_FALSE(CSubsetOptions(name).IsEnabled(1052)) << set;

    // An unknown name keeps the selection.
    RegisterApplicationFeatureSets(u"Unknown");
    EXPECT_EQ(GetCurrentSubsetOptions(), own);
}

} // namespace
