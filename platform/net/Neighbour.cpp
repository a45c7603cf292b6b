/*
 * Sends each flush through one replaceable action, which is the kernel's ARP delete request until
 * a ScopedNeighbourFlush swaps in another.
 */
#include "platform/net/Neighbour.h"

#include "platform/net/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <net/if_arp.h>
#include <netinet/in.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

// Deletes the one entry through the kernel's ARP interface; needs the right to administer the
// network, and answers 10013 without it.
int SystemFlush(const std::string& address) {
    std::uint32_t host = 0;
    if (!ParseIPv4(address, host)) return kErrorInvalid;
    int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return SocketErrorFromErrno(errno);
    arpreq request{};
    auto* sin = reinterpret_cast<sockaddr_in*>(&request.arp_pa);
    sin->sin_family = AF_INET;
    sin->sin_addr.s_addr = htonl(host);
    int result = 0;
    // ENXIO means the table held no such entry, which is the state the caller wants, so it counts
    // as success.
    if (::ioctl(fd, SIOCDARP, &request) != 0) result = errno == ENXIO ? 0 : SocketErrorFromErrno(errno);
    ::close(fd);
    return result;
}

NeighbourFlush& Current() {
    static NeighbourFlush action = SystemFlush;
    return action;
}

} // namespace

// An empty action does nothing and answers success.
int FlushNeighbourEntry(const std::string& address) { return Current() ? Current()(address) : 0; }

// The former action is kept here and put back by the destructor, so nested scopes must end in
// reverse order.
ScopedNeighbourFlush::ScopedNeighbourFlush(NeighbourFlush action) : m_previous(std::move(Current())) {
    Current() = std::move(action);
}

ScopedNeighbourFlush::~ScopedNeighbourFlush() { Current() = std::move(m_previous); }

} // namespace net
