/*
 * Works out a status bar's size, taking only the width from the window.
 */
#include "editor/views/StatusBarSize.h"

#include "platform/ui/Window.h"

ui::Size GetStatusBarSize(const ui::Window* window) {
    const int width = window && window->Exists() ? window->GetClientRect().Width() : 0;
    return {width, kStatusBarHeight};
}
