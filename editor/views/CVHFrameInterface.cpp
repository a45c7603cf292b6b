#include "editor/views/CVHFrameInterface.h"

#include "editor/views/CVHViewFrame.h"

CVHFrameInterface::CVHFrameInterface(ui::Window* ownerFrame)
    : m_hOwnerFrame(ownerFrame ? ownerFrame->GetHandle() : 0) {}

CVHFrameInterface::~CVHFrameInterface() {
    if (CVHViewFrame* frame = GetOwnerFrame()) frame->UnregisterClient(this);
}

// Looked up by handle: a frame whose window is gone no longer holds clients to tell.
ui::Window* CVHFrameInterface::GetOwnerWindow() const { return ui::FromHandle(m_hOwnerFrame); }

CVHViewFrame* CVHFrameInterface::GetOwnerFrame() const { return dynamic_cast<CVHViewFrame*>(GetOwnerWindow()); }
