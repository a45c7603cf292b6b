#pragma once
// Keeps the size of a resizable interactive editor's frame in the .INI file ("private" section,
// "width height"): the frame starts at the stored size and the last size it reported is stored
// when this object goes, when it changed.

#include "foundation/CStr.h"
#include "platform/ui/Types.h"

class CContainer;
class CIniFile;

class CInteractiveSize {
public:
    // Nothing is kept without a frame or with a blank key.
    CInteractiveSize(CContainer* frame, const CStr& key, ui::Size defaultSize);
    ~CInteractiveSize();
    CInteractiveSize(const CInteractiveSize&) = delete;
    CInteractiveSize& operator=(const CInteractiveSize&) = delete;

    // The stored size: the default for a blank value, one that does not read as two whole
    // numbers, or a side below 1.
    ui::Size ReadSize() const;
    void OnFrameSized(int width, int height);
    ui::Size GetLastSize() const { return m_last; }

    // The value text read as a size; false where the default applies.
    static bool ParseSize(const CStr& text, ui::Size& size);

private:
    CContainer* m_frame;
    CStr m_key;
    ui::Size m_default;
    ui::Size m_last{0, 0};
};
