#include "platform/sys/ErrorText.h"

#include "platform/sys/CodePage.h"

#include <cerrno>
#include <cstring>

namespace sys {

namespace {

// Socket error numbers are 10000 plus the BSD errno of the same condition.
int SocketErrorToErrno(int socketError) {
    struct Pair {
        int socketError;
        int error;
    };
    static constexpr Pair kPairs[] = {
        {10004, EINTR}, {10009, EBADF}, {10013, EACCES}, {10014, EFAULT}, {10022, EINVAL}, {10024, EMFILE},
        {10035, EWOULDBLOCK}, {10036, EINPROGRESS}, {10037, EALREADY}, {10038, ENOTSOCK},
        {10039, EDESTADDRREQ}, {10040, EMSGSIZE}, {10041, EPROTOTYPE}, {10042, ENOPROTOOPT},
        {10043, EPROTONOSUPPORT}, {10044, ESOCKTNOSUPPORT}, {10045, EOPNOTSUPP}, {10046, EPFNOSUPPORT},
        {10047, EAFNOSUPPORT}, {10048, EADDRINUSE}, {10049, EADDRNOTAVAIL}, {10050, ENETDOWN},
        {10051, ENETUNREACH}, {10052, ENETRESET}, {10053, ECONNABORTED}, {10054, ECONNRESET},
        {10055, ENOBUFS}, {10056, EISCONN}, {10057, ENOTCONN}, {10058, ESHUTDOWN}, {10059, ETOOMANYREFS},
        {10060, ETIMEDOUT}, {10061, ECONNREFUSED}, {10062, ELOOP}, {10063, ENAMETOOLONG},
        {10064, EHOSTDOWN}, {10065, EHOSTUNREACH},
    };
    for (const Pair& p : kPairs)
        if (p.socketError == socketError) return p.error;
    return -1;
}

} // namespace

std::u16string ErrorText(int errorNumber) {
    int error = errorNumber >= 10000 ? SocketErrorToErrno(errorNumber) : errorNumber;
    // strerrordesc_np answers null for numbers the system does not know, where strerror would
    // make up an "Unknown error N" text; it is also thread-safe and independent of the locale.
    const char* text = strerrordesc_np(error);
    return text ? Utf8ToUtf16(text) : std::u16string{};
}

} // namespace sys
