/*
 * Turns a failed socket call's error number and operation code into one log line. An ignored error
 * number, a code with no name or an empty error text ends the path before anything is written.
 */
#include "logging/SocketErrorLog.h"

#include <iterator>

namespace {

constexpr int kSuccess = 0;
constexpr int kWouldBlock = 10035;
constexpr std::int32_t kSocketErrorSeverity = 1;

// Indexed directly by the operation code, so the order must match ESocketOperation: entry 6 is
// Recv. A new code needs its name at the same position.
constexpr const char16_t* kOperationNames[] = {
    u"Accept",     u"Bind",   u"CloseSocket", u"Connect",        u"IoctlSocket",
    u"Listen",     u"Recv",   u"Send",        u"SendTo",         u"GetSockOpt",
    u"SetSockOpt", u"Socket", u"WSAStartup",  u"WSAAsyncSelect", u"WSACleanup",
};

} // namespace

const char16_t* SocketOperationName(int operation) {
    if (operation < 0 || operation >= static_cast<int>(std::size(kOperationNames))) return nullptr;
    return kOperationNames[operation];
}

CStr SocketErrorText(int error) {
    if (error == kSuccess || error == kWouldBlock) return CStr();
    return SystemErrorText(error);
}

void LogSocketError(int error, int operation) {
    if (error == kSuccess || error == kWouldBlock) return;
    const char16_t* name = SocketOperationName(operation);
    if (!name) return;
    const CStr text = SocketErrorText(error);
    if (text.IsEmpty()) return;
    CStr line(name);
    line.AppendText(u" - ").Append(text);
    LogInformation(line, kSocketErrorSeverity);
}
