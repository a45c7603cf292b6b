// Fuzzes the interactive frame size read from the .INI file: any value either reads as two
// whole numbers of at least 1, or gives the default; nothing else.

#include "foundation/CStr.h"
#include "reportwindows/interactive/CInteractiveSize.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    ui::Size read{-7, -7};
    if (CInteractiveSize::ParseSize(CStr::FromUtf8(text), read)) {
        if (read.cx < 1 || read.cy < 1) __builtin_trap();
    } else if (read.cx != -7 || read.cy != -7) {
        __builtin_trap();  // a refused value leaves the size alone
    }
    return 0;
}
