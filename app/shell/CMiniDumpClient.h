#pragma once
// The crash handler: at start-up it starts the dump writer ("minidump" beside the program) and
// shares a small memory block and two pipes with it; a fatal signal, a terminate or a failed
// allocation then writes a dump request into the block, wakes the writer, waits for it at most
// 10 s and ends the process with exit code 1. SIGTERM and SIGINT stay normal stops.
//
// The request (version 2, 40 bytes, little-endian, field by field): 0 start marker 0xFEDCCDEF,
// 4 dump type, 8 thread id (the thread that armed the handler), 12 process id, 16 version (2),
// 20 failing thread id, 24 address of the failure's context (64-bit), 32 signal number,
// 36 end marker 0x01233210. The first version carried a 32-bit address at 16 and ended at 20.

#include <array>
#include <cstdint>
#include <string>

namespace minidump {

constexpr std::uint32_t kStartMarker = 0xFEDCCDEF;
constexpr std::uint32_t kEndMarker = 0x01233210;
constexpr std::uint32_t kRequestVersion = 2;
constexpr std::size_t kRequestSize = 40;
constexpr std::size_t kBlockSize = 1024;
constexpr std::uint32_t kFullMemory = 0x2;

struct SDumpRequest {
    std::uint32_t dumpType = kFullMemory;
    std::uint32_t threadId = 0;
    std::uint32_t processId = 0;
    std::uint32_t failingThreadId = 0;
    std::uint64_t address = 0;
    std::uint32_t signal = 0;
};

// Field by field; no allocation, so the crash handlers may call it.
void EncodeRequest(const SDumpRequest& request, std::uint8_t* out);
// False when the markers or the version do not match.
bool DecodeRequest(const std::uint8_t* in, SDumpRequest& request);

// The dump type named by "VHT_MINI_DUMP_TYPE" (one exact name), else full memory.
std::uint32_t DumpTypeFromName(const char* name);

// Where the writer puts its dumps: "dumps" beside the shared block's file, or, when the block
// has no file (the program's folder was not writable), the user's own state folder
// ("$XDG_STATE_HOME/dravelin/dumps", by default "~/.local/state/dravelin/dumps"). The folder is
// made 0700 when missing; one that is not a folder of the user's own, closed to everyone else,
// is refused: the answer is then empty.
std::string DumpFolder(const std::string& sharedPath);

} // namespace minidump

class CMiniDumpClient {
public:
    ~CMiniDumpClient();
    // Armed: the writer runs and the handlers are installed.
    bool IsArmed() const;
    // Starts the writer from `programFolder` (ending with "/") and installs the handlers.
    bool StartDumpWriter(const std::string& programFolder);
    // Writes the request, wakes the writer, waits at most 10 s for it; then holds nothing more.
    void RequestMiniDump(std::uint64_t address, int signal);
    // The normal end: an empty block wakes the writer, which then exits.
    void Close();
};

// The one crash handler, built on first use.
CMiniDumpClient& GetMiniDumpClient();
// Makes sure the crash handler exists and is armed from the program's folder.
void InstallCrashHandler();
