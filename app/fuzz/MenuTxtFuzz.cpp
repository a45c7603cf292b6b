// "menu.txt", a file a site writes beside the help file: the line reader and the resolution of
// each item's path inside the help folder (which must never leave it).
#include "app/mainframe/ExtraMenuItems.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const CStr helpFolder(u"/help/");
    for (const SExtraMenuLine& line : ReadExtraMenuLines(in)) {
        if (line.heading) continue;
        const std::optional<CFileSpec> file = ResolveExtraMenuPath(helpFolder, line.path);
        if (!file) continue;
        // A resolved item lies inside the help folder.
        const std::u16string& path = file->GetFullPath().Str();
        if (path.compare(0, helpFolder.Str().size(), helpFolder.Str()) != 0) std::abort();
    }
    return 0;
}
