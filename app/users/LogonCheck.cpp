#include "app/users/LogonCheck.h"

#include "app/users/UserAccountMode.h"
#include "datafiles/CDefaults.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/Accounts.h"
#include "platform/sys/Clock.h"
#include "platform/sys/CodePage.h"
#include "resources/ids/Users.h"

#include <boost/format.hpp>

#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr off_t kAuthTraceLimit = 50000;

std::uint32_t& LastError() {
    static std::uint32_t error = 0;
    return error;
}

void Trace(unsigned id) { WriteAuthTrace(CStr(id)); }
void Trace(unsigned id, std::uint32_t status) { WriteAuthTrace(CStr(FormatFromResource(id) % status)); }

// The ctime form: "Www Mmm dd hh:mm:ss yyyy\n".
std::string CTimeText(std::int64_t seconds) {
    static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm t{};
    if (!sys::CurrentClock().ToLocalTime(seconds, t) || t.tm_wday < 0 || t.tm_wday > 6 || t.tm_mon < 0 || t.tm_mon > 11)
        return "\n";
    char text[64];
    std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", kDays[t.tm_wday], kMonths[t.tm_mon], t.tm_mday,
                  t.tm_hour, t.tm_min, t.tm_sec, t.tm_year + 1900);
    return text;
}

} // namespace

std::uint32_t GetAccountLastError() { return LastError(); }
void SetAccountLastError(std::uint32_t error) { LastError() = error; }

CStr AuthTracePath() {
    // Beside the .INI file the defaults resolved; before there are defaults, beside the program.
    CStr folder;
    if (const CDefaults* defaults = GetDefaults()) folder = defaults->GetIniFolder().GetFullPath();
    else folder = UserAccountFolder();
    if (!folder.IsEmpty() && folder.GetAt(folder.GetLength() - 1) != u'/' && folder.GetAt(folder.GetLength() - 1) != u'\\')
        folder.AppendChar(u'/');
    folder.AppendText(u"auth.log");
    return folder;
}

void WriteAuthTrace(const CStr& text) {
    const std::string path = AuthTracePath().ToUtf8();
    // Checked on what was opened, not on the name: a link, a pipe, a device, a second name of
    // another file, a file of someone else or one others may write is never written, and
    // nothing is emptied before the check.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_APPEND, 0600);
    if (fd < 0) return;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink != 1 || st.st_uid != geteuid() ||
        (st.st_mode & 022) != 0) {
        close(fd);
        return;
    }
    // Readable by the owner alone, as it was made.
    if ((st.st_mode & 077) != 0 && fchmod(fd, 0600) != 0) {
        close(fd);
        return;
    }
    if (st.st_size > kAuthTraceLimit && ftruncate(fd, 0) != 0) {
        close(fd);
        return;
    }
    std::string entry = CTimeText(sys::CurrentClock().WallTime());
    entry += "  ";
    entry += sys::Utf16ToAnsi(text.Str());
    const char* at = entry.data();
    std::size_t left = entry.size();
    while (left > 0) {
        const ssize_t put = write(fd, at, left);
        if (put <= 0) break;
        at += put;
        left -= static_cast<std::size_t>(put);
    }
    close(fd);
}

int CheckLogonCredentials(const CStr& domain, const CStr& user, const std::u16string& password) {
    sys::Accounts& accounts = sys::CurrentAccounts();
    if (!accounts.LoadSecurity()) return 0;
    const sys::LogonCheck check = accounts.Authenticate(domain.Str(), user.Str(), password);
    int result = 0;
    switch (check.step) {
    case sys::LogonCheck::CredentialsRefused: Trace(res::IDS_AUTH_NO_CREDENTIALS, check.status); break;
    case sys::LogonCheck::ContextRefused: Trace(res::IDS_AUTH_SERVER_REFUSED, check.status); break;
    case sys::LogonCheck::Accepted: {
        result = 1;
        // The guest account is refused; when its identity cannot be had, the account counts
        // as not the guest's and the error is left for the caller.
        const auto guest = accounts.GuestUserId();
        if (!guest) {
            Trace(res::IDS_AUTH_NO_DOMAIN_IDENTITY, sys::kAccountNotAvailable);
            SetAccountLastError(sys::kAccountNotAvailable);
        } else if (*guest == check.userId) {
            Trace(res::IDS_AUTH_GUEST);
            result = 0;
        }
        break;
    }
    }
    accounts.UnloadSecurity();
    return result;
}
