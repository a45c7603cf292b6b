#include "logging/SocketErrorLog.h"

#include "platform/sys/ErrorText.h"
#include "resources/ids/Logging.h"

#include <cerrno>
#include <iterator>

namespace {

constexpr int kSuccess = 0;
constexpr int kWouldBlock = 10035;
constexpr int kSocketErrorSeverity = 1;

constexpr const char16_t* kOperationNames[] = {
    u"Accept",  u"Bind",       u"CloseSocket", u"Connect", u"IoctlSocket",
    u"Listen",  u"Recv",       u"Send",        u"SendTo",  u"GetSockOpt",
    u"SetSockOpt", u"Socket",  u"WSAStartup",  u"WSAAsyncSelect", u"WSACleanup",
};

// Winsock numbers are 10000 plus the BSD number of the same condition; the system here knows
// them under its own errno values.
struct WinsockErrno {
    int winsock;
    int error;
};
constexpr WinsockErrno kWinsockErrnos[] = {
    {10004, EINTR},           {10009, EBADF},          {10013, EACCES},
    {10014, EFAULT},          {10022, EINVAL},         {10024, EMFILE},
    {10035, EWOULDBLOCK},     {10036, EINPROGRESS},    {10037, EALREADY},
    {10038, ENOTSOCK},        {10039, EDESTADDRREQ},   {10040, EMSGSIZE},
    {10041, EPROTOTYPE},      {10042, ENOPROTOOPT},    {10043, EPROTONOSUPPORT},
    {10044, ESOCKTNOSUPPORT}, {10045, EOPNOTSUPP},     {10046, EPFNOSUPPORT},
    {10047, EAFNOSUPPORT},    {10048, EADDRINUSE},     {10049, EADDRNOTAVAIL},
    {10050, ENETDOWN},        {10051, ENETUNREACH},    {10052, ENETRESET},
    {10053, ECONNABORTED},    {10054, ECONNRESET},     {10055, ENOBUFS},
    {10056, EISCONN},         {10057, ENOTCONN},       {10058, ESHUTDOWN},
    {10059, ETOOMANYREFS},    {10060, ETIMEDOUT},      {10061, ECONNREFUSED},
    {10062, ELOOP},           {10063, ENAMETOOLONG},   {10064, EHOSTDOWN},
    {10065, EHOSTUNREACH},    {10066, ENOTEMPTY},      {10068, EUSERS},
    {10069, EDQUOT},          {10070, ESTALE},         {10071, EREMOTE},
};

// The errno value the system describes `error` by; 0 for Winsock numbers it has no match for.
int SystemErrorNumber(int error) {
    if (error < 10000) return error;
    for (const auto& e : kWinsockErrnos)
        if (e.winsock == error) return e.error;
    return 0;
}

} // namespace

const char16_t* SocketOperationName(int operation) {
    if (operation < 0 || operation >= static_cast<int>(std::size(kOperationNames))) return nullptr;
    return kOperationNames[operation];
}

CStr SystemErrorText(int error) {
    const int number = SystemErrorNumber(error);
    const std::u16string text = number > 0 ? sys::ErrorText(number) : std::u16string();
    if (text.empty()) return CStr();
    return FormatLogText(res::IDS_SYSTEM_ERROR_TEXT, {LogNumber(error), text});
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
    if (text.empty()) return;
    LogInformation(CStr(name) + u" - " + text, kSocketErrorSeverity);
}
