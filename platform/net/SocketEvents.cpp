/*
 * Turns poll readiness into one-shot socket messages in the manner of Winsock's WSAAsyncSelect.
 * AsyncSelect records a target, message number and event mask for a socket; DispatchSocketEvents
 * polls the sockets that have something to wait for, gathers the due events and then calls the
 * targets. Reporting a read, write or accept disarms that event until the matching call in
 * Socket.cpp arms it again through Reenable. All of this shares one registry without a lock, so it
 * must stay on one thread.
 */
#include "platform/net/SocketEvents.h"

#include "platform/net/SocketEventsInternal.h"

#include <cerrno>
#include <map>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>

namespace net {

namespace {

struct Entry {
    SocketEventTarget target;
    unsigned message = 0;
    std::uint32_t events = 0;
    // Tells apart two sockets that were given the same descriptor number one after the other. 0
    // means not numbered yet, which is why the registry counts from 1.
    std::uint64_t generation = 0;
    bool stream = true;
    bool listening = false;
    bool connecting = false;
    bool readEnabled = true;
    bool writeEnabled = false;
    bool acceptEnabled = true;
    bool closeReported = false;
};

struct Registry {
    std::map<SocketHandle, Entry> entries;
    std::uint64_t nextGeneration = 1;
};

Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

bool IsConnectedStream(SocketHandle socket) {
    sockaddr_storage peer{};
    socklen_t len = sizeof peer;
    return ::getpeername(socket, reinterpret_cast<sockaddr*>(&peer), &len) == 0;
}

// Reading SO_ERROR also clears it in the kernel, so the result has to be kept; a second call would
// answer 0.
int PendingError(SocketHandle socket) {
    int error = 0;
    socklen_t len = sizeof error;
    if (::getsockopt(socket, SOL_SOCKET, SO_ERROR, &error, &len) != 0) error = errno;
    return error == 0 ? 0 : SocketErrorFromErrno(error);
}

std::uint32_t Readable(SocketHandle socket) {
    int n = 0;
    if (::ioctl(socket, FIONREAD, &n) != 0 || n < 0) return 0;
    return static_cast<std::uint32_t>(n);
}

// Events are gathered first and delivered afterwards, since a target may add or erase registry
// entries while it runs.
struct Due {
    SocketHandle socket;
    std::uint64_t generation;
    std::uint32_t param;
};

// The readiness a socket's armed events wait for; 0 when none is armed. A loop that waits on
// more than this spins: readiness is level-triggered and nothing would be delivered for it.
short Wanted(SocketHandle socket, const Entry& entry) {
    if (!entry.events) return 0;
    if (entry.listening) return (entry.events & FD_ACCEPT) && entry.acceptEnabled ? POLLIN : 0;
    // poll shows a finished connect as writable whether it succeeded or failed; the dispatch finds
    // out which.
    if (entry.connecting) return POLLOUT;
    // A stream whose close (or failed connect) has been reported stays readable and writable
    // for ever, with nothing more to deliver.
    if (entry.stream && entry.closeReported) return 0;
    short want = 0;
    if ((entry.events & FD_READ) && entry.readEnabled) want |= POLLIN;
    // Close is reported once every byte has been read, so with bytes waiting and reads not yet
    // re-enabled there is nothing to wait for.
    if (entry.stream && (entry.events & FD_CLOSE) && Readable(socket) == 0) want |= POLLIN | POLLRDHUP;
    if ((entry.events & FD_WRITE) && entry.writeEnabled) want |= POLLOUT;
    return want;
}

} // namespace

namespace detail {

// A socket that was never selected or connected has no entry, and the call does nothing.
void Reenable(SocketHandle socket, unsigned which) {
    auto it = TheRegistry().entries.find(socket);
    if (it == TheRegistry().entries.end()) return;
    if (which & kReenableRead) it->second.readEnabled = true;
    if (which & kReenableWrite) it->second.writeEnabled = true;
    if (which & kReenableAccept) it->second.acceptEnabled = true;
}

void MarkConnecting(SocketHandle socket) {
    // Creates the entry when Connect comes before AsyncSelect, so the pending connect is
    // remembered. Its event mask is then 0 and the socket is not polled until it is selected.
    Entry& entry = TheRegistry().entries[socket];
    if (entry.generation == 0) entry.generation = TheRegistry().nextGeneration++;
    entry.connecting = true;
    entry.closeReported = false;
    entry.writeEnabled = false;
}

void ForgetSocket(SocketHandle socket) { TheRegistry().entries.erase(socket); }

} // namespace detail

bool AsyncSelect(SocketHandle socket, SocketEventTarget target, unsigned message, std::uint32_t events) {
    // Asking for the type also proves that the handle is a socket; on failure the registry is left
    // unchanged.
    int type = 0;
    socklen_t len = sizeof type;
    if (::getsockopt(socket, SOL_SOCKET, SO_TYPE, &type, &len) != 0) {
        detail::SetLastSocketError(SocketErrorFromErrno(errno));
        return false;
    }
    Registry& registry = TheRegistry();
    Entry& entry = registry.entries[socket];
    if (entry.generation == 0) entry.generation = registry.nextGeneration++;
    // An event mask of 0 deselects: with the target emptied, even events already gathered in the
    // running dispatch are dropped. The entry itself stays and keeps a pending connect.
    entry.target = events ? std::move(target) : SocketEventTarget();
    entry.message = message;
    entry.events = events;
    entry.stream = type == SOCK_STREAM;
    int accepting = 0;
    len = sizeof accepting;
    // Read only at this point, so Listen has to come before AsyncSelect for FD_ACCEPT to be
    // reported.
    entry.listening = ::getsockopt(socket, SOL_SOCKET, SO_ACCEPTCONN, &accepting, &len) == 0 && accepting;
    entry.readEnabled = true;
    entry.acceptEnabled = true;
    // A datagram socket or connected stream gets its first FD_WRITE straight away. An unconnected
    // stream has to wait, and for one still connecting the dispatch sets the flag.
    if (!entry.connecting) entry.writeEnabled = !entry.stream || IsConnectedStream(socket);
    return true;
}

// For a loop that does its own waiting. It uses the same Wanted as the dispatch, so it does not
// wake for something the dispatch would not deliver; waiting for a close counts as reading.
std::vector<ArmedSocket> ArmedSockets() {
    std::vector<ArmedSocket> armed;
    for (const auto& [socket, entry] : TheRegistry().entries)
        if (short want = Wanted(socket, entry))
            armed.push_back(ArmedSocket{socket, (want & (POLLIN | POLLRDHUP)) != 0, (want & POLLOUT) != 0});
    return armed;
}

int DispatchSocketEvents(int timeoutMs) { return DispatchSocketEvents(timeoutMs, nullptr); }

int DispatchSocketEvents(int timeoutMs, const SocketEventGuard& guard) {
    Registry& registry = TheRegistry();
    std::vector<pollfd> fds;
    for (auto& [socket, entry] : registry.entries)
        if (short want = Wanted(socket, entry)) fds.push_back(pollfd{socket, want, 0});
    // With nothing to wait for, the call returns at once instead of sleeping through the timeout.
    if (fds.empty()) return 0;
    if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return 0;

    std::vector<Due> due;
    for (const pollfd& p : fds) {
        if (!p.revents) continue;
        auto it = registry.entries.find(p.fd);
        if (it == registry.entries.end()) continue;
        Entry& entry = it->second;
        auto add = [&](std::uint32_t event, int error) {
            due.push_back(Due{p.fd, entry.generation, MakeSelectParam(event, error)});
        };
        if (entry.listening) {
            entry.acceptEnabled = false;
            add(FD_ACCEPT, 0);
            continue;
        }
        if (entry.connecting) {
            entry.connecting = false;
            int error = PendingError(p.fd);
            // Writable with no error but also no peer is not a connection, so it is reported as
            // refused.
            if (error == 0 && !IsConnectedStream(p.fd)) error = kErrorConnectionRefused;
            if (entry.events & FD_CONNECT) add(FD_CONNECT, error);
            if (error == 0) {
                entry.writeEnabled = true;
                if (entry.events & FD_WRITE) {
                    // FD_WRITE is queued right behind FD_CONNECT in the same pass and is disarmed
                    // like any other write event.
                    entry.writeEnabled = false;
                    add(FD_WRITE, 0);
                }
            } else {
                entry.closeReported = true;  // a failed connect is reported once, as the connect
            }
            continue;
        }
        std::uint32_t readable = entry.stream ? Readable(p.fd) : 0;
        // poll reports hang-up and error without being asked, and both have to lead to the close
        // check below.
        bool input = p.revents & (POLLIN | POLLRDHUP | POLLHUP | POLLERR);
        // A stream needs waiting bytes, because readiness with none means a close. A datagram may
        // be empty, so there readiness alone is enough.
        if (input && (entry.events & FD_READ) && entry.readEnabled && (readable > 0 || !entry.stream)) {
            entry.readEnabled = false;
            add(FD_READ, 0);
        } else if (input && entry.stream && readable == 0 && !entry.closeReported) {
            char probe;
            // Peeking takes nothing from the stream. 0 means an orderly close, an error such as a
            // reset becomes the close's code, and would-block is marked -1, meaning there is
            // nothing to report.
            ssize_t n = ::recv(p.fd, &probe, 1, MSG_PEEK | MSG_DONTWAIT);
            int error = 0;
            if (n < 0) error = (errno == EAGAIN || errno == EWOULDBLOCK) ? -1 : SocketErrorFromErrno(errno);
            if (n == 0 || error > 0) {
                // Set even when FD_CLOSE is not selected, so Wanted stops polling a stream that
                // would stay ready for good.
                entry.closeReported = true;
                if (entry.events & FD_CLOSE) add(FD_CLOSE, error > 0 ? error : 0);
            }
        }
        if ((p.revents & POLLOUT) && (entry.events & FD_WRITE) && entry.writeEnabled && !entry.closeReported) {
            entry.writeEnabled = false;
            add(FD_WRITE, 0);
        }
    }

    int delivered = 0;
    for (const Due& d : due) {
        auto it = registry.entries.find(d.socket);
        // An earlier target in this loop may have closed the socket. If it closed 7 and a new
        // socket got number 7, the generations differ and the old event is dropped.
        if (it == registry.entries.end() || it->second.generation != d.generation || !it->second.target) continue;
        SocketEventTarget target = it->second.target;  // the target may deselect the socket
        const unsigned message = it->second.message;
        // The guard is handed the call as a function and runs it in its own way; the event counts
        // as delivered once the guard returns.
        if (guard) guard([&] { target(message, d.socket, d.param); });
        else target(message, d.socket, d.param);
        ++delivered;
    }
    return delivered;
}

} // namespace net
