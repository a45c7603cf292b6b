// The crash-dump writer. Arguments: the shared block's file, the block's name, the request
// pipe's and the done pipe's descriptors. It waits for the program's request; a block without
// the start marker (or the program's end) makes it exit. On a request it stops every thread of
// the program, writes one text dump into "dumps/" beside the shared file and signals the done
// pipe; the program then ends. Without a writable program folder the dump goes to the user's
// state folder (minidump::DumpFolder).

#include "app/shell/CMiniDumpClient.h"

#include <libunwind-ptrace.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/mman.h>
#include <sys/ptrace.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <sys/user.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Each thread of a process has a numeric entry under its task directory; the dot entries are
// skipped. If the directory cannot be opened, the result is empty.
std::vector<pid_t> Threads(pid_t pid) {
    std::vector<pid_t> tids;
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    if (DIR* d = opendir(dir.c_str())) {
        while (dirent* e = readdir(d))
            if (e->d_name[0] != '.') tids.push_back(static_cast<pid_t>(std::atoi(e->d_name)));
        closedir(d);
    }
    return tids;
}

// Seizing a thread does not stop it, so the interrupt is needed, and the wait returns once the
// stop is reported. Reading registers and unwinding both require a stopped thread. __WALL makes
// the wait cover threads created by clone as well. False can simply mean that the thread has ended
// meanwhile.
bool Attach(pid_t tid) {
    if (ptrace(PTRACE_SEIZE, tid, nullptr, nullptr) != 0) return false;
    if (ptrace(PTRACE_INTERRUPT, tid, nullptr, nullptr) != 0) return false;
    int status = 0;
    return waitpid(tid, &status, __WALL) == tid;
}

void WriteRegisters(FILE* out, pid_t tid) {
    user_regs_struct r;
    // A failure is noted in the dump rather than ending it, so the stack and the other threads are
    // still written.
    if (ptrace(PTRACE_GETREGS, tid, nullptr, &r) != 0) {
        std::fprintf(out, "  registers: unavailable (%s)\n", std::strerror(errno));
        return;
    }
    std::fprintf(out,
                 "  rip %016llx rsp %016llx rbp %016llx eflags %08llx\n"
                 "  rax %016llx rbx %016llx rcx %016llx rdx %016llx\n"
                 "  rsi %016llx rdi %016llx r8  %016llx r9  %016llx\n"
                 "  r10 %016llx r11 %016llx r12 %016llx r13 %016llx\n"
                 "  r14 %016llx r15 %016llx cs %04llx ss %04llx fs_base %016llx\n",
                 r.rip, r.rsp, r.rbp, r.eflags, r.rax, r.rbx, r.rcx, r.rdx, r.rsi, r.rdi, r.r8, r.r9, r.r10, r.r11,
                 r.r12, r.r13, r.r14, r.r15, r.cs, r.ss, r.fs_base);
}

// Unwinds a thread of another process: the address space, shared by all threads of the dump,
// carries the ptrace accessors, while the context made here belongs to this one thread and is
// released on both paths.
void WriteStack(FILE* out, unw_addr_space_t space, pid_t tid) {
    void* context = _UPT_create(tid);
    unw_cursor_t cursor;
    if (!context || unw_init_remote(&cursor, space, context) != 0) {
        std::fprintf(out, "  stack: cannot unwind\n");
        if (context) _UPT_destroy(context);
        return;
    }
    // The limit ends the walk on a damaged stack whose frames lead back into each other.
    for (int frame = 0; frame < 128; ++frame) {
        unw_word_t ip = 0, offset = 0;
        unw_get_reg(&cursor, UNW_REG_IP, &ip);
        char name[512];
        // Any nonzero result, a name too long for the buffer included, is shown as "?"; the
        // instruction address still identifies the frame.
        if (unw_get_proc_name(&cursor, name, sizeof name, &offset) != 0) std::strcpy(name, "?");
        std::fprintf(out, "  #%-3d %016" PRIx64 " %s+0x%" PRIx64 "\n", frame, static_cast<std::uint64_t>(ip), name,
                     static_cast<std::uint64_t>(offset));
        // Zero means the outermost frame was reached and a negative value an error; both end the
        // trace and keep the frames already written.
        if (unw_step(&cursor) <= 0) break;
    }
    _UPT_destroy(context);
}

// Copies until a read returns nothing instead of asking for the size, because files under /proc
// report a size of zero. A file that cannot be opened adds nothing.
void CopyFile(FILE* out, const std::string& path) {
    if (FILE* in = std::fopen(path.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = std::fread(buffer, 1, sizeof buffer, in)) > 0) std::fwrite(buffer, 1, n, out);
        std::fclose(in);
    }
}

// The bytes of every writable mapping, as "memory <start> <length>" and the raw bytes.
void WriteWritableMemory(FILE* out, pid_t pid) {
    FILE* maps = std::fopen(("/proc/" + std::to_string(pid) + "/maps").c_str(), "r");
    if (!maps) return;
    char line[1024];
    std::vector<char> buffer(1 << 16);
    while (std::fgets(line, sizeof line, maps)) {
        unsigned long long start = 0, end = 0;
        char perms[5] = {};
        // The second permission letter is the write flag: "rw-p" is taken and "r-xp" skipped.
        if (std::sscanf(line, "%llx-%llx %4s", &start, &end, perms) != 3 || perms[1] != 'w') continue;
        std::fprintf(out, "memory %016llx %llu\n", start, end - start);
        // Large mappings go through the 64 KiB buffer in pieces: 0x21000 bytes are written as
        // 65536, 65536 and 4096.
        for (unsigned long long at = start; at < end; at += buffer.size()) {
            const std::size_t want = static_cast<std::size_t>(std::min<unsigned long long>(buffer.size(), end - at));
            iovec local{buffer.data(), want};
            iovec remote{reinterpret_cast<void*>(at), want};
            const ssize_t got = process_vm_readv(pid, &local, 1, &remote, 1, 0);
            // An unreadable piece is written as zeros, so the raw bytes still match the length
            // announced above and the next "memory" line stays where a reader expects it.
            if (got <= 0) std::memset(buffer.data(), 0, want);
            std::fwrite(buffer.data(), 1, want, out);
        }
    }
    std::fclose(maps);
}

// The threads stay stopped from the attach loop to the detach loop, so registers, stacks, map and
// memory all describe the same moment.
bool WriteDump(const minidump::SDumpRequest& request, const std::string& folder) {
    if (folder.empty()) {
        std::fprintf(stderr, "minidump: no private folder for the dump\n");
        return false;
    }
    // Only the program that started us is attached to, whatever id the block names.
    const pid_t pid = getppid();
    if (static_cast<pid_t>(request.processId) != pid) {
        std::fprintf(stderr, "minidump: the request names process %u, not the writer's parent\n", request.processId);
        return false;
    }
    const std::string path = folder + "/dravelin-" + std::to_string(pid) + "-" +
                             std::to_string(static_cast<long long>(std::time(nullptr))) + ".dmp";
    // The name holds process id and seconds, and O_EXCL makes a second dump with the same name
    // fail rather than overwrite the first. Mode 0600 keeps it to the owner, as it can contain the
    // program's memory.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
    FILE* out = fd >= 0 ? fdopen(fd, "wb") : nullptr;
    if (!out) return false;
    std::fprintf(out, "dravelin crash dump\nprocess %u\ntype 0x%x\nsignal %u\nfailing thread %u\nmain thread %u\n"
                      "context address %016" PRIx64 "\n",
                 request.processId, request.dumpType, request.signal, request.failingThreadId, request.threadId,
                 request.address);
    std::vector<pid_t> attached;
    // Threads that could not be attached are left out of the dump, and so out of the detaching
    // too.
    for (pid_t tid : Threads(pid))
        if (Attach(tid)) attached.push_back(tid);
    unw_addr_space_t space = unw_create_addr_space(&_UPT_accessors, 0);
    // The failing thread first, so its frames open the file.
    std::vector<pid_t> order;
    // Two passes move the failing thread to the front and keep the others in order: 10, 11, 12
    // with 12 failing becomes 12, 10, 11.
    for (pid_t tid : attached)
        if (static_cast<std::uint32_t>(tid) == request.failingThreadId) order.push_back(tid);
    for (pid_t tid : attached)
        if (static_cast<std::uint32_t>(tid) != request.failingThreadId) order.push_back(tid);
    for (pid_t tid : order) {
        std::fprintf(out, "thread %d%s\n", tid,
                     static_cast<std::uint32_t>(tid) == request.failingThreadId ? " (crashed)" : "");
        WriteRegisters(out, tid);
        WriteStack(out, space, tid);
    }
    unw_destroy_addr_space(space);
    std::fprintf(out, "memory map\n");
    CopyFile(out, "/proc/" + std::to_string(pid) + "/maps");
    if (request.dumpType & minidump::kFullMemory) WriteWritableMemory(out, pid);
    // Detaching lets the threads run again, which has to happen before main signals the done pipe,
    // or the program could not react to it.
    for (pid_t tid : attached) ptrace(PTRACE_DETACH, tid, nullptr, nullptr);
    std::fclose(out);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: minidump <shared file> <block name> <request fd> <done fd>\n");
        return 2;
    }
    const std::string sharedPath = argv[1];
    const int requestFd = std::atoi(argv[3]);
    const int doneFd = std::atoi(argv[4]);
    const int blockFd = open(sharedPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (blockFd < 0) {
        std::perror("minidump: shared block");
        return 1;
    }
    // The mapping is shared and made before the wait, so what the program puts into the block
    // later is visible here once the wake byte arrives. It outlives the descriptor closed next.
    void* view = mmap(nullptr, minidump::kBlockSize, PROT_READ, MAP_SHARED, blockFd, 0);
    close(blockFd);
    if (view == MAP_FAILED) return 1;
    char wake = 0;
    // End of file: the program is gone without asking.
    if (read(requestFd, &wake, 1) != 1) {
        std::perror("minidump: request");
        return 0;
    }
    minidump::SDumpRequest request;
    if (!minidump::DecodeRequest(static_cast<const std::uint8_t*>(view), request)) return 0;
    const bool written = WriteDump(request, minidump::DumpFolder(sharedPath));
    // The byte is sent even when the dump failed, so that the program is not left waiting; only
    // the exit status tells the two cases apart.
    const char done = 1;
    (void)!write(doneFd, &done, 1);
    return written ? 0 : 1;
}
