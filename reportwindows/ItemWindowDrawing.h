#pragma once
// What the item windows share for drawing: a device context standing for the window's own
// screen context outside painting (measuring), and painting through a memory bitmap.

#include "platform/ui/DC.h"

#include <functional>

class CReportDataItemViewBase;

// A measuring context at the window's screen resolution (96 when it has none yet). The thread
// keeps the contexts it made and lends them out again, their state as each loan found it.
class CItemScreenDC {
public:
    explicit CItemScreenDC(const CReportDataItemViewBase& view);
    ~CItemScreenDC();
    CItemScreenDC(const CItemScreenDC&) = delete;
    CItemScreenDC& operator=(const CItemScreenDC&) = delete;
    ui::DC& Get();

    struct SSlot;

private:
    SSlot* m_slot;
    int m_saved;
};

// Draws through a bitmap filled with the window colour, then copies it to the paint context:
// a bitmap of the part of the client (`width` by `height`) the context's clip box holds;
// straight on the paint context when the size is empty.
void PaintItemBuffered(ui::DC& paintDC, int width, int height, const std::function<void(ui::DC&)>& draw);

// The width and height of a WM_SIZE's lParam.
int SizeMessageWidth(long long lParam);
int SizeMessageHeight(long long lParam);

// The client size an item window last heard from WM_SIZE.
struct SItemClientSize {
    int width = 0;
    int height = 0;
    // Takes a WM_SIZE's lParam; true when the size changed.
    bool Take(long long lParam);
};
