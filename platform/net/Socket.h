#pragma once
// Non-blocking IPv4 sockets in the shape the link was written for: calls answer success or
// failure, and the failure's number (LastSocketError) is the Winsock number of the condition
// (10035 would block, 10054 reset by peer, 10061 refused, ...). Every socket made here is
// non-blocking from the start; a connect that is under way fails with 10035, as it does there.
// GUI thread only.

#include <cstddef>
#include <cstdint>
#include <string>

namespace net {

using SocketHandle = int;
inline constexpr SocketHandle kInvalidSocket = -1;

// The Winsock numbers the link tests for.
inline constexpr int kErrorWouldBlock = 10035;
inline constexpr int kErrorInvalid = 10022;
inline constexpr int kErrorNotSocket = 10038;
inline constexpr int kErrorAddressInUse = 10048;
inline constexpr int kErrorConnectionAborted = 10053;
inline constexpr int kErrorConnectionReset = 10054;
inline constexpr int kErrorNotConnected = 10057;
inline constexpr int kErrorTimedOut = 10060;
inline constexpr int kErrorConnectionRefused = 10061;
inline constexpr int kErrorAccessDenied = 10013;

// The Winsock number of an errno value (10000 + the BSD number for the socket conditions; the
// errno itself for anything else).
int SocketErrorFromErrno(int errnoValue);
// The error of the last failed call on this thread.
int LastSocketError();

// Reads four dotted decimal numbers as an IPv4 address in host order; false for anything
// else (the strict form: no missing parts, no numbers above 255, nothing after).
bool ParseIPv4(const std::string& text, std::uint32_t& address);

SocketHandle OpenTcpSocket();
SocketHandle OpenUdpSocket();
bool CloseSocket(SocketHandle socket);

// An empty or "0.0.0.0" address binds to every interface; port 0 takes an ephemeral one.
bool Bind(SocketHandle socket, const std::string& address, std::uint16_t port);
bool Listen(SocketHandle socket, int backlog);
// The accepted socket is non-blocking too; kInvalidSocket on failure (10035 when none waits).
SocketHandle Accept(SocketHandle socket);
bool Connect(SocketHandle socket, const std::string& address, std::uint16_t port);
// The port the socket is bound to, or 0.
std::uint16_t LocalPort(SocketHandle socket);

// Bytes written or read, or -1 with LastSocketError. A read of 0 bytes on a stream means the
// peer has closed (or, for a requested length of 0, nothing).
long Send(SocketHandle socket, const void* data, std::size_t length, bool dontRoute = false);
long Receive(SocketHandle socket, void* data, std::size_t length);
long SendTo(SocketHandle socket, const void* data, std::size_t length, const std::string& address,
            std::uint16_t port);
// A datagram with the sender's address in host order.
long ReceiveFrom(SocketHandle socket, void* data, std::size_t length, std::uint32_t& fromAddress,
                 std::uint16_t& fromPort);

// The readable byte count (FIONREAD).
bool AvailableBytes(SocketHandle socket, std::uint32_t& count);
bool SetBroadcast(SocketHandle socket, bool on);
// Switches Nagle's algorithm off (on = true) or on.
bool SetNoDelay(SocketHandle socket, bool on);

} // namespace net
