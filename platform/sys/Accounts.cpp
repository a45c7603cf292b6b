/*
 * Answers account questions from the Unix user and group databases, converting names between UTF-8
 * and the UTF-16 of the interface. Operations that would act with another account's password
 * report that the account service is not available. Callers reach the implementation through one
 * shared pointer, which starts at the system implementation and can be swapped for the lifetime of
 * a scoped object.
 */
#include "platform/sys/Accounts.h"

#include "platform/sys/CodePage.h"

#include <cerrno>
#include <cstdlib>
#include <grp.h>
#include <pwd.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

constexpr std::size_t kComputerNameLength = 30;

// The strings in the returned entry point into `buffer`, so the caller must keep it alive and
// unchanged while using them. An unknown name and a failed lookup, including a record too big for
// the buffer, both give nullopt.
std::optional<passwd> LookUpUser(const std::string& name, std::vector<char>& buffer) {
    passwd entry{};
    passwd* found = nullptr;
    buffer.assign(16384, '\0');
    if (getpwnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
    return entry;
}

// Members by id: the group's listed names and every account whose primary group it is.
std::optional<std::vector<GroupMember>> MembersOfGroup(const std::string& name) {
    std::vector<char> buffer(65536);
    group entry{};
    group* found = nullptr;
    if (getgrnam_r(name.c_str(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return std::nullopt;
    const gid_t gid = found->gr_gid;
    std::vector<GroupMember> members;
    // The first name seen for an id wins. An account that is listed in the group and also has it
    // as primary group therefore appears once.
    auto add = [&](std::uint32_t id, const char* account) {
        for (const auto& m : members)
            if (m.id == id) return;
        members.push_back({id, Utf8ToUtf16(account)});
    };
    std::vector<char> userBuffer;
    // Each lookup overwrites the buffer of the one before, which works because `add` converts the
    // name at once. Listed names without an account are dropped.
    for (char** m = found->gr_mem; m && *m; ++m)
        if (auto user = LookUpUser(*m, userBuffer)) add(user->pw_uid, user->pw_name);
    // The password database is local here: setpwent walks the accounts of this computer.
    setpwent();
    // The walk uses one position and one result record for the whole process, so no other thread
    // may walk the accounts meanwhile.
    while (passwd* user = getpwent())
        if (user->pw_gid == gid) add(user->pw_uid, user->pw_name);
    endpwent();
    return members;
}

class SystemAccountsImpl : public Accounts {
public:
    std::u16string LoggedInUser() override {
        std::vector<char> buffer(16384);
        passwd entry{};
        passwd* found = nullptr;
        if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return {};
        return Utf8ToUtf16(found->pw_name);
    }

    std::u16string ComputerName() override {
        char host[256] = {};
        // The last byte is kept out of the call and stays zero, so the name is terminated even if
        // it was cut short.
        if (gethostname(host, sizeof host - 1) != 0) return {};
        std::u16string name = Utf8ToUtf16(host);
        // The limit counts UTF-16 units after conversion: a name of 35 units loses its last five.
        if (name.size() > kComputerNameLength) name.resize(kComputerNameLength);
        return name;
    }

    std::optional<std::uint32_t> UserId(const std::u16string& user) override {
        std::vector<char> buffer;
        if (auto entry = LookUpUser(Utf16ToUtf8(user), buffer)) return entry->pw_uid;
        return std::nullopt;
    }

    std::uint32_t ProcessUserId() override { return getuid(); }

    std::optional<std::uint32_t> GuestUserId() override { return UserId(u"nobody"); }

    std::optional<std::vector<GroupMember>> ListGroupMembers(const std::u16string& group) override {
        // This name is not looked up as a Unix group. It is answered with root first, then the
        // members of "sudo"; root is skipped there to avoid a duplicate. Without a sudo group the
        // list holds root alone, and it is never nullopt as for an unknown group.
        if (group == u"Administrators") {
            std::vector<GroupMember> members;
            std::vector<char> buffer(16384);
            passwd entry{};
            passwd* root = nullptr;
            if (getpwuid_r(0, &entry, buffer.data(), buffer.size(), &root) == 0 && root)
                members.push_back({0, Utf8ToUtf16(root->pw_name)});
            if (auto sudo = MembersOfGroup("sudo"))
                for (auto& m : *sudo)
                    if (m.id != 0) members.push_back(std::move(m));
            return members;
        }
        return MembersOfGroup(Utf16ToUtf8(group));
    }

    bool RandomBytes(unsigned char* out, std::size_t count) override {
        std::size_t done = 0;
        // getrandom may return fewer bytes than asked or be interrupted by a signal, so the loop
        // continues from `done`. On false, `out` may be partly filled; a count of 0 succeeds
        // without a call.
        while (done < count) {
            const ssize_t got = getrandom(out + done, count - done, 0);
            if (got < 0) {
                if (errno == EINTR) continue;
                return false;
            }
            done += static_cast<std::size_t>(got);
        }
        return true;
    }

    // Checking another account's password needs a privileged helper (PAM through a setuid
    // program); nothing of that is installed, so the security service is never there.
    bool LoadSecurity() override { return false; }
    void UnloadSecurity() override {}
    LogonCheck Authenticate(const std::u16string&, const std::u16string&, const std::u16string&) override {
        return {};
    }

    std::uint32_t Logon(const std::u16string&, const std::u16string&, const std::u16string&) override {
        return kAccountNotAvailable;
    }
    std::uint32_t UserEnvironmentBlock(const std::u16string&, std::u16string& block) override {
        // Outputs are reset even though the call fails, so a caller never reads a stale value. The
        // expiry and lock queries below do the same.
        block.clear();
        return kAccountNotAvailable;
    }
    std::uint32_t StartAsUser(const std::u16string&, const std::u16string&, const std::u16string&,
                              const std::string&, const std::u16string&, const std::string&) override {
        return kAccountNotAvailable;
    }

    // Reads a token from an inherited pipe whose descriptor number is in an environment variable.
    bool ReadLaunchToken(std::string& token) override {
        token.clear();
        const char* text = std::getenv(kLaunchPipeVariable);
        if (!text || !*text) return false;
        char* end = nullptr;
        const long fd = std::strtol(text, &end, 10);
        // Removed before the value is judged, so a second call finds nothing and programs started
        // later do not inherit it.
        unsetenv(kLaunchPipeVariable);
        // The whole text must be a number: "12" passes, "12x" does not. Descriptors 0 to 2 are the
        // standard streams and are refused.
        if (*end != '\0' || fd < 3 || fd > 1023) return false;
        struct stat st {};
        if (fstat(static_cast<int>(fd), &st) != 0 || !S_ISFIFO(st.st_mode)) return false;
        char buffer[128];
        std::size_t total = 0;
        // A pipe may deliver the token in pieces, so reading goes on until the writer closes its
        // end, an error occurs or 128 bytes are in. It blocks while a writer keeps the pipe open
        // without filling the buffer.
        while (total < sizeof buffer) {
            const ssize_t got = read(static_cast<int>(fd), buffer + total, sizeof buffer - total);
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) break;
            total += static_cast<std::size_t>(got);
        }
        close(static_cast<int>(fd));
        token.assign(buffer, total);
        return total > 0;
    }

    std::uint32_t ChangePassword(const std::u16string&, const std::u16string&, const std::u16string&,
                                 const std::u16string&) override {
        return kAccountNotAvailable;
    }
    std::uint32_t PasswordExpiry(const std::u16string&, const std::u16string&, std::int64_t& expiresAt) override {
        expiresAt = 0;
        return kAccountNotAvailable;
    }
    std::uint32_t AccountLocked(const std::u16string&, const std::u16string&, bool& locked) override {
        locked = false;
        return kAccountNotAvailable;
    }

    // std::exit runs static destructors and atexit handlers but does not unwind the stack, so the
    // callers' local objects are not destroyed.
    void EndProgram(int code) override { std::exit(code); }
};

// Returns a reference to the pointer itself, so that ScopedAccounts can assign through it.
Accounts*& Current() {
    static Accounts* current = &SystemAccounts();
    return current;
}

} // namespace

Accounts& SystemAccounts() {
    static SystemAccountsImpl accounts;
    return accounts;
}

Accounts& CurrentAccounts() { return *Current(); }

// The previous pointer is saved before the body replaces it. Nested scopes must end in reverse
// order, and `accounts` must outlive the scope.
ScopedAccounts::ScopedAccounts(Accounts& accounts) : m_previous(Current()) { Current() = &accounts; }
ScopedAccounts::~ScopedAccounts() { Current() = m_previous; }

} // namespace sys
