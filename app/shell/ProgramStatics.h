#pragma once
// The product's program-wide data that other subsystems read: the descriptors of the four
// windows a degassing unit shows, and the file name of the PDF-writing library.

#include "foundation/CStr.h"

#include <cstdint>

// One kind of window of a unit. The degas units hand it, for every unit, to a window controller
// of the instrument framework.
struct SUnitWindowInfo {
    // Added to the unit's first menu command id: the command that opens the window or brings it
    // to the front.
    std::uint16_t commandOffset;
    // The window's open state while nothing is saved for it (a first start opens it when set).
    std::uint16_t openByDefault;
    // The key in the unit's own .INI section under which the window's placement and open state
    // are kept.
    CStr windowName;
    std::uint32_t captionId;
    // A group icon, set as the window's big icon.
    std::uint32_t iconId;
    // The caption while the window is minimised; 0: the caption serves then too.
    std::uint32_t minimizedCaptionId;
};

// "DVLStatusWindow": the unit's status view.
const SUnitWindowInfo& GetStatusWindowInfo();
// "DVLInstrumentWindow": the unit's manual-control view.
const SUnitWindowInfo& GetInstrumentWindowInfo();
// "DVLDiagViewWindow": the unit's diagnostic view.
const SUnitWindowInfo& GetDiagViewWindowInfo();
// "LogWindow": the unit's log view.
const SUnitWindowInfo& GetLogWindowInfo();
