// Script file bytes of any kind into text: never a bare CR or LF in the result, and the code
// says whether a text came out.

#include "udr/editors/ScriptFiles.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    int code = -1;
    const CStr text = udr::DecodeScriptBytes(std::string_view(reinterpret_cast<const char*>(data), size), code);
    if (code < 0 || code > 4) std::abort();
    if (code != 0 && !text.IsEmpty()) std::abort();
    const std::u16string& s = text.Str();
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == u'\r' && (i + 1 >= s.size() || s[i + 1] != u'\n')) std::abort();
        if (s[i] == u'\n' && (i == 0 || s[i - 1] != u'\r')) std::abort();
    }
    return 0;
}
