#pragma once
// Icons by id: the pictures of the resource library (PNG files of resources/images/), each loaded
// once and shared for the run, as the system's shared icons are. A window shows its icons
// through WM_SETICON (wParam ICON_BIG or ICON_SMALL, lParam the icon; answers the one before);
// a DC draws one with DrawIcon.

#include "platform/ui/Types.h"

namespace ui {

// The icon of resource image `id`; the same handle for every call with that id. 0 when the
// library holds no such image or its bytes are not a picture.
HICON LoadIcon(unsigned id);

// The size of the icon's picture in pixels; {0, 0} for 0 or an unknown handle.
Size GetIconSize(HICON icon);

} // namespace ui
