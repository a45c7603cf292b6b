/*
 * Walks the system's interface list and turns its IPv4 addresses into dotted text; the membership
 * test fetches the list anew on each call, so it follows address changes.
 */
#include "platform/net/LocalAddresses.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>

#include <algorithm>

namespace net {

std::vector<std::string> LocalIPv4Addresses() {
    std::vector<std::string> addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0) return addresses;
    for (const ifaddrs* entry = list; entry; entry = entry->ifa_next) {
        // An interface without an address has a null pointer here, and other families such as IPv6
        // share the list.
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_INET) continue;
        char text[INET_ADDRSTRLEN] = {};
        const auto* in = reinterpret_cast<const sockaddr_in*>(entry->ifa_addr);
        if (::inet_ntop(AF_INET, &in->sin_addr, text, sizeof text)) addresses.emplace_back(text);
    }
    ::freeifaddrs(list);
    return addresses;
}

bool IsLocalAddress(const std::string& dotted) {
    const std::vector<std::string> addresses = LocalIPv4Addresses();
    return std::find(addresses.begin(), addresses.end(), dotted) != addresses.end();
}

} // namespace net
