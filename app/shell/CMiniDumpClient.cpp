#include "app/shell/CMiniDumpClient.h"

#include "platform/sys/FileSizeSignal.h"
#include "platform/sys/ProgramFolder.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <fcntl.h>
#include <new>
#include <poll.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace minidump {
namespace {

void Put32(std::uint8_t* out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out[i] = static_cast<std::uint8_t>(v >> (8 * i));
}
std::uint32_t Get32(const std::uint8_t* in) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(in[i]) << (8 * i);
    return v;
}

} // namespace

void EncodeRequest(const SDumpRequest& r, std::uint8_t* out) {
    Put32(out + 0, kStartMarker);
    Put32(out + 4, r.dumpType);
    Put32(out + 8, r.threadId);
    Put32(out + 12, r.processId);
    Put32(out + 16, kRequestVersion);
    Put32(out + 20, r.failingThreadId);
    Put32(out + 24, static_cast<std::uint32_t>(r.address));
    Put32(out + 28, static_cast<std::uint32_t>(r.address >> 32));
    Put32(out + 32, r.signal);
    Put32(out + 36, kEndMarker);
}

bool DecodeRequest(const std::uint8_t* in, SDumpRequest& r) {
    if (Get32(in) != kStartMarker || Get32(in + 16) != kRequestVersion || Get32(in + 36) != kEndMarker) return false;
    r.dumpType = Get32(in + 4);
    r.threadId = Get32(in + 8);
    r.processId = Get32(in + 12);
    r.failingThreadId = Get32(in + 20);
    r.address = Get32(in + 24) | (static_cast<std::uint64_t>(Get32(in + 28)) << 32);
    r.signal = Get32(in + 32);
    return true;
}

std::uint32_t DumpTypeFromName(const char* name) {
    static const struct {
        const char* name;
        std::uint32_t value;
    } kTypes[] = {
        {"MiniDumpNormal", 0},
        {"MiniDumpWithDataSegs", 0x1},
        {"MiniDumpWithFullMemory", 0x2},
        {"MiniDumpWithHandleData", 0x4},
        {"MiniDumpFilterMemory", 0x8},
        {"MiniDumpScanMemory", 0x10},
        {"MiniDumpWithUnloadedModules", 0x20},
        {"MiniDumpWithIndirectlyReferencedMemory", 0x40},
        {"MiniDumpFilterModulePaths", 0x80},
        {"MiniDumpWithProcessThreadData", 0x100},
        {"MiniDumpWithPrivateReadWriteMemory", 0x200},
        {"MiniDumpWithoutOptionalData", 0x400},
        {"MiniDumpWithFullMemoryInfo", 0x800},
        {"MiniDumpWithThreadInfo", 0x1000},
        {"MiniDumpWithCodeSegs", 0x2000},
        {"MiniDumpWithoutAuxiliaryState", 0x4000},
        {"MiniDumpWithFullAuxiliaryState", 0x8000},
        {"MiniDumpWithPrivateWriteCopyMemory", 0x10000},
        {"MiniDumpIgnoreInaccessibleMemory", 0x20000},
        {"MiniDumpWithTokenInformation", 0x40000},
        {"MiniDumpValidTypeFlags", 0x1FFFFF},
    };
    if (name)
        for (const auto& t : kTypes)
            if (std::strcmp(name, t.name) == 0) return t.value;
    return kFullMemory;
}

namespace {

// Makes `folder` 0700 when it is missing; accepts it only as the user's own folder that nobody
// else may enter.
bool PrivateFolder(const std::string& folder) {
    if (mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) return false;
    struct stat info;
    if (lstat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) return false;
    return info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// Makes the missing folders on the way to `path`, each 0700.
void MakeParents(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos; slash = path.find('/', slash + 1))
        mkdir(path.substr(0, slash).c_str(), 0700);
}

} // namespace

std::string DumpFolder(const std::string& sharedPath) {
    std::string folder;
    if (sharedPath.rfind("/proc/", 0) != 0) {
        folder = sharedPath.substr(0, sharedPath.find_last_of('/') + 1) + "dumps";
    } else {
        const char* state = std::getenv("XDG_STATE_HOME");
        const char* home = std::getenv("HOME");
        // A relative XDG folder is to be ignored, as the XDG rules say.
        if (state && state[0] == '/') folder = state;
        else if (home && home[0] == '/') folder = std::string(home) + "/.local/state";
        else return {};
        folder += "/dravelin/dumps";
        MakeParents(folder);
    }
    return PrivateFolder(folder) ? folder : std::string();
}

} // namespace minidump

namespace {

// The link lives in plain globals: the handlers read them without locks or allocation.
struct SDumpLink {
    std::uint8_t* view = nullptr;
    int requestFd = -1;  // written by us: one byte wakes the writer
    int doneFd = -1;     // written by the writer when the dump is complete
};
SDumpLink gLink;
minidump::SDumpRequest gRequest;
volatile sig_atomic_t gRequested = 0;

void ReleaseLink() {
    if (gLink.view) munmap(gLink.view, minidump::kBlockSize);
    if (gLink.requestFd >= 0) close(gLink.requestFd);
    if (gLink.doneFd >= 0) close(gLink.doneFd);
    gLink = SDumpLink();
}

[[noreturn]] void Terminate() { _exit(1); }

void OnFaultSignal(int signal, siginfo_t*, void* context) {
    GetMiniDumpClient().RequestMiniDump(reinterpret_cast<std::uintptr_t>(context), signal);
    Terminate();
}

void OnFatalError() {
    GetMiniDumpClient().RequestMiniDump(0, 0);
    Terminate();
}

void OnOutOfMemory() {
    GetMiniDumpClient().RequestMiniDump(0, 0);
    Terminate();
}

// The handlers run on a stack of their own, so a stack overflow still gets its dump.
alignas(16) std::uint8_t gSignalStack[64 * 1024];

void InstallHandlers() {
    stack_t stack{};
    stack.ss_sp = gSignalStack;
    stack.ss_size = sizeof gSignalStack;
    sigaltstack(&stack, nullptr);
    struct sigaction action;
    std::memset(&action, 0, sizeof action);
    action.sa_sigaction = OnFaultSignal;
    action.sa_flags = SA_SIGINFO | SA_ONSTACK;
    sigemptyset(&action.sa_mask);
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) sigaction(signal, &action, nullptr);
    std::set_terminate(OnFatalError);
    std::set_new_handler(OnOutOfMemory);
}

} // namespace

CMiniDumpClient::~CMiniDumpClient() { Close(); }

bool CMiniDumpClient::IsArmed() const { return gLink.view != nullptr; }

bool CMiniDumpClient::StartDumpWriter(const std::string& programFolder) {
    if (IsArmed()) return true;
    const std::string writer = programFolder + "minidump";
    if (access(writer.c_str(), X_OK) != 0) return false;
    gRequest = minidump::SDumpRequest();
    gRequest.threadId = static_cast<std::uint32_t>(syscall(SYS_gettid));
    gRequest.processId = static_cast<std::uint32_t>(getpid());
    gRequest.dumpType = minidump::DumpTypeFromName(std::getenv("VHT_MINI_DUMP_TYPE"));

    // The block's name holds the start time, so two instances never share one.
    const std::string blockName = "vht-minidump-" + std::to_string(static_cast<long long>(std::time(nullptr)));
    std::string sharedPath = programFolder + "vht-minidump";
    int blockFd = open(sharedPath.c_str(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (blockFd < 0) {
        // A folder we cannot write to: the block lives in memory and the writer inherits it.
        blockFd = memfd_create(blockName.c_str(), 0);
        if (blockFd < 0) return false;
        sharedPath = "/proc/self/fd/" + std::to_string(blockFd);
    }
    if (ftruncate(blockFd, minidump::kBlockSize) != 0) {
        close(blockFd);
        return false;
    }
    void* view = mmap(nullptr, minidump::kBlockSize, PROT_READ | PROT_WRITE, MAP_SHARED, blockFd, 0);
    if (view == MAP_FAILED) {
        close(blockFd);
        return false;
    }
    int request[2], done[2];
    if (pipe(request) != 0) {
        munmap(view, minidump::kBlockSize);
        close(blockFd);
        return false;
    }
    if (pipe(done) != 0) {
        close(request[0]);
        close(request[1]);
        munmap(view, minidump::kBlockSize);
        close(blockFd);
        return false;
    }
    // The writer keeps only its own ends.
    fcntl(request[1], F_SETFD, FD_CLOEXEC);
    fcntl(done[0], F_SETFD, FD_CLOEXEC);
    // The writer's arguments go to it as a vector, never through a shell, so a folder with
    // blanks or quotes in its name is passed whole.
    const std::string requestArg = std::to_string(request[0]);
    const std::string doneArg = std::to_string(done[1]);
    // Spawned (vfork and exec) rather than forked: a fork copies the page tables of a process
    // that already has its windows up, which made this one of the slowest steps of a first start.
    const char* argv[] = {writer.c_str(), sharedPath.c_str(), blockName.c_str(), requestArg.c_str(), doneArg.c_str(),
                          nullptr};
    pid_t child = -1;
    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) == 0) {
        if (!sys::RestoreFileSizeSignalFor(attributes) ||
            posix_spawn(&child, writer.c_str(), nullptr, &attributes, const_cast<char* const*>(argv), environ) != 0)
            child = -1;
        posix_spawnattr_destroy(&attributes);
    }
    close(request[0]);
    close(done[1]);
    close(blockFd);
    if (child < 0) {
        close(request[1]);
        close(done[0]);
        munmap(view, minidump::kBlockSize);
        return false;
    }
    // Lets the writer attach to us although it is our child, not our parent.
    prctl(PR_SET_PTRACER, child, 0, 0, 0);
    gLink.view = static_cast<std::uint8_t*>(view);
    gLink.requestFd = request[1];
    gLink.doneFd = done[0];
    std::memset(gLink.view, 0, minidump::kBlockSize);
    InstallHandlers();
    return true;
}

void CMiniDumpClient::RequestMiniDump(std::uint64_t address, int signal) {
    // The first failure requests; a second one (also on another thread) finds nothing to do.
    if (!IsArmed() || __sync_lock_test_and_set(&gRequested, 1) != 0) return;
    gRequest.address = address;
    gRequest.signal = static_cast<std::uint32_t>(signal);
    gRequest.failingThreadId = static_cast<std::uint32_t>(syscall(SYS_gettid));
    minidump::EncodeRequest(gRequest, gLink.view);
    const char wake = 1;
    if (write(gLink.requestFd, &wake, 1) == 1) {
        pollfd wait{gLink.doneFd, POLLIN, 0};
        poll(&wait, 1, 10000);
    }
    ReleaseLink();
}

void CMiniDumpClient::Close() {
    if (!IsArmed()) return;
    std::memset(gLink.view, 0, minidump::kBlockSize);
    const char wake = 0;
    (void)!write(gLink.requestFd, &wake, 1);
    ReleaseLink();
}

CMiniDumpClient& GetMiniDumpClient() {
    static CMiniDumpClient client;
    return client;
}

void InstallCrashHandler() { GetMiniDumpClient().StartDumpWriter(sys::ProgramFolder()); }
