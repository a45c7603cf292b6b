#include "platform/sys/Guid.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>

// The registry text form of a random identifier: braces, upper-case groups 8-4-4-4-12, the
// version digit 4 and the variant bits 10; a thousand of them are all different.
TEST(Guid, RandomVersionFourInRegistryForm) {
    const std::regex form("\\{[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\\}");
    std::set<std::string> seen;
    for (int i = 0; i < 1000; ++i) {
        const std::string text = sys::MakeGuidText();
        ASSERT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    EXPECT_EQ(seen.size(), 1000u);
}
