#include "platform/net/LocalAddresses.h"

#include <gtest/gtest.h>

namespace {

TEST(LocalAddresses, LoopbackIsOursAndTextMustMatchExactly) {
    const std::vector<std::string> addresses = net::LocalIPv4Addresses();
    EXPECT_NE(std::find(addresses.begin(), addresses.end(), "127.0.0.1"), addresses.end());
    EXPECT_TRUE(net::IsLocalAddress("127.0.0.1"));
    for (const char* text : {"", "127.0.0.01", " 127.0.0.1", "127.0.0", "192.0.2.1"}) EXPECT_FALSE(net::IsLocalAddress(text)) << text;
}

} // namespace
