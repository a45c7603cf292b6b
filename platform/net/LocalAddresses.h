#pragma once
// The IPv4 addresses of this machine's interfaces, as dotted text.

#include <string>
#include <vector>

namespace net {

// Every interface's IPv4 address ("127.0.0.1" included); empty when the system cannot tell.
std::vector<std::string> LocalIPv4Addresses();
// Whether `dotted` is exactly the text of one of them.
bool IsLocalAddress(const std::string& dotted);

} // namespace net
