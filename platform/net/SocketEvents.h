#pragma once
// The asynchronous-select model over POSIX sockets. A socket asks for events (read, write,
// accept, connect, close) to arrive as one numbered message at a target; the target is
// called with the message number, the socket and a parameter holding the event in its low word
// and the Winsock error number in its high word, as a window procedure is.
//
// Events are re-enabled as there: a read event comes again once the socket has been read from
// (Receive) and data is still there; a write event comes after the connect and again after a
// send that would block, once the socket can take data; connect and close come once.
//
// Nothing here runs by itself. DispatchSocketEvents is the seam: the UI loop waits on
// ArmedSockets and calls it when one is ready, and tests may call it by hand, so socket events
// are delivered on the GUI thread in between other messages.

#include "platform/net/Socket.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace net {

inline constexpr std::uint32_t FD_READ = 0x01;
inline constexpr std::uint32_t FD_WRITE = 0x02;
inline constexpr std::uint32_t FD_OOB = 0x04;
inline constexpr std::uint32_t FD_ACCEPT = 0x08;
inline constexpr std::uint32_t FD_CONNECT = 0x10;
inline constexpr std::uint32_t FD_CLOSE = 0x20;

inline std::uint32_t MakeSelectParam(std::uint32_t event, int error) {
    return (event & 0xFFFFu) | (static_cast<std::uint32_t>(error) << 16);
}
inline std::uint32_t SelectEvent(std::uint32_t param) { return param & 0xFFFFu; }
inline int SelectError(std::uint32_t param) { return static_cast<int>(param >> 16); }

using SocketEventTarget = std::function<void(unsigned message, SocketHandle socket, std::uint32_t param)>;

// Events 0 stops delivery for the socket. Closing the socket through CloseSocket stops it too.
bool AsyncSelect(SocketHandle socket, SocketEventTarget target, unsigned message, std::uint32_t events);

// Waits up to `timeoutMs` (0: not at all) for any selected socket to be ready, then delivers
// every due event. Returns the number of events delivered. A target may close or select
// sockets while being called.
int DispatchSocketEvents(int timeoutMs);
// The same, each delivery made through `guard` (which calls its argument), so that a loop can
// run every event under its own guard: an event whose target throws never costs the others.
using SocketEventGuard = std::function<void(const std::function<void()>& deliver)>;
int DispatchSocketEvents(int timeoutMs, const SocketEventGuard& guard);

// What a loop that waits on the sockets itself must watch: per socket with an event armed now,
// whether readiness to read (data, a close, a waiting connection) and to write (a connect
// ending, room after a send that would block) can deliver one. Nothing else may be watched:
// readiness is level-triggered, so watching a disarmed event wakes the loop for nothing, over
// and over. Ask again after every dispatch and after any socket call.
struct ArmedSocket {
    int descriptor;
    bool read;
    bool write;
};
std::vector<ArmedSocket> ArmedSockets();

} // namespace net
