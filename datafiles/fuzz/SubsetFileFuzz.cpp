// Fuzzes the container reader: any bytes, opened as a data file, must neither crash nor
// over-allocate, and writing to whatever opened must leave every section that was readable
// before exactly as it was.

#include "datafiles/CSubsetFile.h"
#include "datafiles/tests/RawSection.h"
#include "foundation/LogDispatch.h"
#include "platform/sys/CodePage.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

const std::filesystem::path& Scratch() {
    static const auto p = std::filesystem::temp_directory_path() / ("dravelin-fuzz-" + std::to_string(::getpid()) + ".SMP");
    return p;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ScopedMessageLog log; // reports of damaged files must not pile up across runs
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    {
        std::istringstream in(bytes);
        (void)ReadFileAttributesOnly(in);
    }
    {
        std::ofstream out(Scratch(), std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    const CFileSpec spec(CStr(sys::Utf8ToUtf16(Scratch().string())));
    std::map<std::uint16_t, std::string> before;
    {
        CSubsetFile f(spec, SFileKey{0, spec}, 0);
        if (!f.IsOpen()) return 0;
        before = ReadableSections(f);
        RawSection added(4242, std::string(1 + size % 300, 'n'));
        (void)f.WriteSubset(added);
        if (!before.empty()) {
            RawSection grown(before.begin()->first, before.begin()->second + "grown");
            if (f.WriteSubset(grown)) before[grown.id] = grown.bytes;
        }
    }
    CSubsetFile again(spec, SFileKey{0, spec}, 1);
    if (!again.IsOpen()) std::abort(); // a file we wrote to must open again
    const auto after = ReadableSections(again);
    for (const auto& [id, text] : before) {
        auto it = after.find(id);
        if (it == after.end() || it->second != text) std::abort(); // a section was lost
    }
    return 0;
}
