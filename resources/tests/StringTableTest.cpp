/*
 * Checks the string table of the built resource library: its exported id list must hold no id
 * twice, and a lookup must find a present text and answer an absent id with an empty one.
 */
#include "platform/sys/Library.h"
#include "platform/sys/ProgramFolder.h"
#include "platform/sys/ResourceLibrary.h"
#include "resources/ResourceApi.h"

#include <gtest/gtest.h>

#include <set>

// Two subsystems claiming one id would make one of their texts unreachable.
TEST(StringTable, IdsAreUnique) {
    sys::Library lib(sys::ProgramFolder() + DRAVELIN_RESOURCE_LIBRARY_NAME);
    ASSERT_TRUE(lib.IsLoaded()) << lib.Error();
    using IdsFn = unsigned (*)(const unsigned**);
    auto ids = reinterpret_cast<IdsFn>(lib.Symbol("DravelinResourceIds"));
    ASSERT_NE(ids, nullptr);
    const unsigned* all = nullptr;
    unsigned n = ids(&all);
    ASSERT_GT(n, 0u);
    std::set<unsigned> seen;
    // insert reports false for an id already in the set, so the loop names each repeat and goes
    // on.
    for (unsigned i = 0; i < n; ++i) EXPECT_TRUE(seen.insert(all[i]).second) << "duplicate id " << all[i];
}

TEST(StringTable, LoadsTextsByIdAndMissesCleanly) {
    EXPECT_TRUE(sys::HasResourceString(2719));
    EXPECT_FALSE(sys::ResourceString(2719).empty());
    EXPECT_FALSE(sys::HasResourceString(4000000000u));
    EXPECT_TRUE(sys::ResourceString(4000000000u).empty());
}
