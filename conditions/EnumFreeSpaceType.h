#pragma once
// How the free space of an analysis is obtained; shared by the analysis conditions' free-space
// section and the collection side. Records older than value 1 stored the later values one lower.

#include <cstdint>

enum EnumFreeSpaceType : std::uint16_t {
    FreeSpaceMeasured = 0,
    FreeSpaceMeasuredSecondMethod = 1,
    FreeSpaceEntered = 2,
    FreeSpaceEnteredCorrected = 3,
    FreeSpaceFromTube = 4,
    FreeSpaceFromBlank = 5,
    FreeSpaceMeasuredAfter = 6,
    FreeSpaceNone = 7,
};
