// Message-only windows: hidden generic windows found by their class name.
#include "platform/ui/OwnerDraw.h"

#include <map>
#include <string>

namespace ui {

namespace {

// Handles are never reused, so a record outlives its window harmlessly until it is pruned.
struct Names {
    std::u16string className;
    std::u16string windowName;
};

std::map<HWND, Names>& ClassNames() {
    static std::map<HWND, Names> names;
    return names;
}

} // namespace

bool CreateMessageWindow(Window& window, std::u16string_view className, std::u16string_view windowName) {
    if (window.Exists() || !window.Create(WindowKind::Generic, windowName, 0, Rect{}, nullptr, 0)) return false;
    ClassNames()[window.GetHandle()] = {std::u16string(className), std::u16string(windowName)};
    return true;
}

HWND FindWindowEx(HWND parent, HWND after, std::u16string_view className, const std::u16string_view* windowName) {
    if (parent != HWND_MESSAGE) return 0;
    auto& names = ClassNames();
    for (auto it = names.begin(); it != names.end();) {
        if (!IsWindow(it->first)) {
            it = names.erase(it);
            continue;
        }
        const HWND h = it->first;
        const bool match = h > after && it->second.className == className &&
                           (!windowName || it->second.windowName == *windowName);
        if (match) return h;
        ++it;
    }
    return 0;
}

} // namespace ui
