/*
 * Checks the file type table and the registry of named option sets. The table test looks rows up
 * by id and by category, then confirms that the descriptions they name exist as resources. The
 * option tests each open a ScopedSubsetOptionsRegistry first, then register sets under a name,
 * build a CSubsetOptions from that name and query it.
 */
#include "datafiles/CFileTypeData.h"
#include "datafiles/CSubsetOptions.h"

#include "platform/sys/ResourceLibrary.h"

#include <gtest/gtest.h>

namespace {

TEST(CFileTypeDataTest, Lookups) {
    CFileTypeData types;
    // An unknown id yields a fallback row, not a failure: type 0 in category 13, which is also
    // what FindByCategory(13) returns below.
    for (int unknown : {23, 30, 100}) {
        const auto& r = types.FindById(unknown);
        EXPECT_EQ(r.typeId, 0);
        EXPECT_TRUE(r.pattern.IsEmpty());
        EXPECT_EQ(r.descriptionId, -1);
        EXPECT_EQ(r.category, 13);
    }
    EXPECT_EQ(types.FindById(58).pattern, u"*.TXT");
    EXPECT_EQ(types.FindById(58).descriptionId, 1373);
    struct Case {
        int category, typeId;
    } cases[] = {{0, 5}, {5, 1}, {12, 63}, {13, 0}, {14, 66}, {15, 0}};
    for (auto c : cases) EXPECT_EQ(types.FindByCategory(c.category).typeId, c.typeId) << c.category;
    // The user-defined report document ("*.UDR", type 66) is the one row beyond the 64 standard ones.
    EXPECT_EQ(CFileTypeData::Table().size(), 65u);
    // File dialogs show the descriptions: every one the table names must exist.
    for (const auto& r : CFileTypeData::Table()) {
        // A descriptionId of -1 means the row has no description. It must be skipped before the
        // cast, which would turn it into a huge resource id.
        if (r.descriptionId != -1) {
            EXPECT_TRUE(sys::HasResourceString(static_cast<unsigned>(r.descriptionId))) << r.descriptionId;
        }
    }
}

TEST(CSubsetOptionsTest, RegisterMergeAndSelect) {
    ScopedSubsetOptionsRegistry scope;
    EXPECT_EQ(GetCurrentSubsetOptions(), nullptr);
    auto first = std::make_shared<CSubsetOptions>();
    first->options[8192] = 0;
    first->options[8193] = 1;
    RegisterSubsetOptions(u"App", first);
    first->options[8193] = 0; // registration copied the set
    auto second = std::make_shared<CSubsetOptions>();
    second->options[8192] = 1;
    second->options[8194] = 1;
    second->values[8217] = 7;
    // Registering under an existing name merges: 8194 and 8217 are added, while 8192 keeps its
    // earlier 0.
    RegisterSubsetOptions(u"App", second);
    RegisterSubsetOptions(u"Other", nullptr);
    EXPECT_FALSE(IsSubsetOptionsRegistered(u"Other"));

    const CSubsetOptions app(u"App");
    EXPECT_FALSE(app.IsEnabled(8192)); // the first registration of an id wins
    EXPECT_TRUE(app.HasOption(8192));
    EXPECT_TRUE(app.IsEnabled(8193));
    EXPECT_TRUE(app.IsEnabled(8194));
    // IsEnabled is false both for an absent id and for one stored as 0, so only HasOption tells
    // 8200 from 8192.
    EXPECT_FALSE(app.IsEnabled(8200));
    EXPECT_FALSE(app.HasOption(8200));
    EXPECT_EQ(app.GetValue(8217), 7);
    EXPECT_TRUE(app.applicationNames.empty()); // constructing from a name copies no names

    SelectFeatureSet(u"App");
    auto selected = GetCurrentSubsetOptions();
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->applicationNames.size(), 1u);
    // An unknown name leaves the current selection in place instead of clearing it.
    SelectFeatureSet(u"Unknown");
    EXPECT_EQ(GetCurrentSubsetOptions(), selected);
}

TEST(CSubsetOptionsTest, ProgramsOwnSet) {
    ScopedSubsetOptionsRegistry scope;
    RegisterAllSubsetOptions();
    const CSubsetOptions own(u"Dravelin");
    // Both checks are needed, because a missing id would also read as disabled.
    for (int id = 8192; id <= 8216; ++id) {
        EXPECT_TRUE(own.HasOption(id));
        EXPECT_FALSE(own.IsEnabled(id));
    }
    EXPECT_TRUE(own.HasOption(8217));
    EXPECT_EQ(own.GetValue(8217), 0);
}

} // namespace
