/*
 * Wraps the system's socket calls so that callers see Winsock error numbers. A failing call passes
 * errno through SocketErrorFromErrno into a per-thread last error; success leaves that value
 * alone, so it means something only right after a failure. The calls also keep the event registry
 * in SocketEvents.cpp in step: receiving, accepting and a send that would block arm their
 * notification again, connecting marks the socket, and closing drops its entry.
 */
#include "platform/net/Socket.h"

#include "platform/net/SocketEventsInternal.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace net {

namespace {

thread_local int t_lastError = 0;

// Has to run directly after the failed call, before another system call can change errno. The
// constant false lets callers return it as their own result.
bool Fail() {
    t_lastError = SocketErrorFromErrno(errno);
    return false;
}

// Empty text leaves the host at 0, the "any" address, which Bind relies on. Text that does not
// parse fails with 10022 before any system call is made.
bool MakeAddress(const std::string& text, std::uint16_t port, sockaddr_in& out) {
    out = {};
    out.sin_family = AF_INET;
    out.sin_port = htons(port);
    std::uint32_t host = 0;
    if (!text.empty() && !ParseIPv4(text, host)) {
        t_lastError = kErrorInvalid;
        return false;
    }
    out.sin_addr.s_addr = htonl(host);
    return true;
}

SocketHandle Open(int type) {
    int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        Fail();
        return kInvalidSocket;
    }
    return fd;
}

} // namespace

// The mapping is not one to one: EPIPE and ECONNRESET both become 10054, EACCES and EPERM both
// 10013. An errno outside the table comes back unchanged.
int SocketErrorFromErrno(int e) {
    struct Pair {
        int error;
        int socketError;
    };
    static constexpr Pair kPairs[] = {
        {EINTR, 10004}, {EBADF, 10009}, {EACCES, 10013}, {EPERM, 10013}, {EFAULT, 10014}, {EINVAL, 10022},
        {EMFILE, 10024}, {EAGAIN, 10035}, {EINPROGRESS, 10036}, {EALREADY, 10037}, {ENOTSOCK, 10038},
        {EDESTADDRREQ, 10039}, {EMSGSIZE, 10040}, {EPROTOTYPE, 10041}, {ENOPROTOOPT, 10042},
        {EPROTONOSUPPORT, 10043}, {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045}, {EPFNOSUPPORT, 10046},
        {EAFNOSUPPORT, 10047}, {EADDRINUSE, 10048}, {EADDRNOTAVAIL, 10049}, {ENETDOWN, 10050},
        {ENETUNREACH, 10051}, {ENETRESET, 10052}, {ECONNABORTED, 10053}, {ECONNRESET, 10054},
        {EPIPE, 10054}, {ENOBUFS, 10055}, {EISCONN, 10056}, {ENOTCONN, 10057}, {ESHUTDOWN, 10058},
        {ETOOMANYREFS, 10059}, {ETIMEDOUT, 10060}, {ECONNREFUSED, 10061}, {ELOOP, 10062},
        {ENAMETOOLONG, 10063}, {EHOSTDOWN, 10064}, {EHOSTUNREACH, 10065},
    };
    if (e == EWOULDBLOCK) return kErrorWouldBlock;
    for (const Pair& p : kPairs)
        if (p.error == e) return p.socketError;
    return e;
}

int LastSocketError() { return t_lastError; }

void detail::SetLastSocketError(int error) { t_lastError = error; }

bool ParseIPv4(const std::string& text, std::uint32_t& address) {
    std::uint32_t result = 0;
    std::size_t i = 0;
    for (int part = 0; part < 4; ++part) {
        if (part > 0) {
            if (i >= text.size() || text[i] != '.') return false;
            ++i;
        }
        std::size_t start = i;
        std::uint32_t value = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9' && i - start < 3) value = value * 10 + (text[i++] - '0');
        if (i == start || value > 255) return false;
        result = (result << 8) | value;
    }
    if (i != text.size()) return false;
    address = result;
    return true;
}

SocketHandle OpenTcpSocket() { return Open(SOCK_STREAM); }
SocketHandle OpenUdpSocket() { return Open(SOCK_DGRAM); }

bool CloseSocket(SocketHandle socket) {
    // The entry goes before the descriptor is closed, because the system may give the same number
    // to the next socket, which must not inherit the old target and state.
    detail::ForgetSocket(socket);
    if (::close(socket) != 0) return Fail();
    return true;
}

bool Bind(SocketHandle socket, const std::string& address, std::uint16_t port) {
    sockaddr_in sa;
    if (!MakeAddress(address == "0.0.0.0" ? std::string() : address, port, sa)) return false;
    // Lets a port be bound again while old connections on it still linger in TIME_WAIT. The
    // option's result is ignored, since bind reports what matters.
    int on = 1;
    ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    if (::bind(socket, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) return Fail();
    return true;
}

bool Listen(SocketHandle socket, int backlog) {
    if (::listen(socket, backlog) != 0) return Fail();
    return true;
}

SocketHandle Accept(SocketHandle socket) {
    // Reporting FD_ACCEPT disarms it, and this arms it again whatever the call's outcome. With
    // three connections waiting, each Accept allows one more notification.
    detail::Reenable(socket, detail::kReenableAccept);
    int fd = ::accept4(socket, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
    if (fd < 0) {
        Fail();
        return kInvalidSocket;
    }
    return fd;
}

bool Connect(SocketHandle socket, const std::string& address, std::uint16_t port) {
    sockaddr_in sa;
    if (!MakeAddress(address, port, sa)) return false;
    if (::connect(socket, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0) {
        // A connect that succeeds at once is marked as well, so the next dispatch finds the socket
        // writable and still delivers FD_CONNECT.
        detail::MarkConnecting(socket);
        return true;
    }
    // The table would turn EINPROGRESS into 10036, but callers expect 10035 for a connect under
    // way, so it is set by hand.
    if (errno == EINPROGRESS) {
        detail::MarkConnecting(socket);
        t_lastError = kErrorWouldBlock;
        return false;
    }
    return Fail();
}

std::uint16_t LocalPort(SocketHandle socket) {
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    if (::getsockname(socket, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
    return ntohs(sa.sin_port);
}

long Send(SocketHandle socket, const void* data, std::size_t length, bool dontRoute) {
    // Without MSG_NOSIGNAL, writing to a stream the peer has closed raises SIGPIPE, which by
    // default ends the process; with it the call fails with EPIPE, thus 10054.
    int flags = MSG_NOSIGNAL | (dontRoute ? MSG_DONTROUTE : 0);
    ssize_t n = ::send(socket, data, length, flags);
    if (n < 0) {
        Fail();
        // Only a full send buffer arms FD_WRITE again. An idle socket is nearly always writable,
        // so arming it after each send would bring a stream of needless events.
        if (t_lastError == kErrorWouldBlock) detail::Reenable(socket, detail::kReenableWrite);
        return -1;
    }
    return static_cast<long>(n);
}

long Receive(SocketHandle socket, void* data, std::size_t length) {
    // Armed before the read, so bytes left over by a short buffer bring another FD_READ: reading
    // 10 of 25 bytes leads to a new event for the other 15.
    detail::Reenable(socket, detail::kReenableRead);
    ssize_t n = ::recv(socket, data, length, 0);
    if (n < 0) {
        Fail();
        return -1;
    }
    return static_cast<long>(n);
}

long SendTo(SocketHandle socket, const void* data, std::size_t length, const std::string& address,
            std::uint16_t port) {
    sockaddr_in sa;
    if (!MakeAddress(address, port, sa)) return -1;
    ssize_t n = ::sendto(socket, data, length, MSG_NOSIGNAL, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    if (n < 0) {
        Fail();
        return -1;
    }
    return static_cast<long>(n);
}

long ReceiveFrom(SocketHandle socket, void* data, std::size_t length, std::uint32_t& fromAddress,
                 std::uint16_t& fromPort) {
    // Same rule as in Receive: one notification, then one more for each read while datagrams wait.
    detail::Reenable(socket, detail::kReenableRead);
    sockaddr_in sa{};
    socklen_t len = sizeof sa;
    ssize_t n = ::recvfrom(socket, data, length, 0, reinterpret_cast<sockaddr*>(&sa), &len);
    if (n < 0) {
        Fail();
        return -1;
    }
    fromAddress = ntohl(sa.sin_addr.s_addr);
    fromPort = ntohs(sa.sin_port);
    return static_cast<long>(n);
}

bool AvailableBytes(SocketHandle socket, std::uint32_t& count) {
    int n = 0;
    if (::ioctl(socket, FIONREAD, &n) != 0) return Fail();
    count = n < 0 ? 0u : static_cast<std::uint32_t>(n);
    return true;
}

bool SetBroadcast(SocketHandle socket, bool on) {
    int value = on ? 1 : 0;
    if (::setsockopt(socket, SOL_SOCKET, SO_BROADCAST, &value, sizeof value) != 0) return Fail();
    return true;
}

bool SetNoDelay(SocketHandle socket, bool on) {
    int value = on ? 1 : 0;
    if (::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &value, sizeof value) != 0) return Fail();
    return true;
}

} // namespace net
