#pragma once
// The streamed segments of a schedule container: the step script and the schedule report list
// live in one each, and their sections keep the segment's id.

#include <cstdint>
#include <functional>
#include <iosfwd>

class CBaseVHI;
class CCoordSubset;
class CSubsetFile;

// Who holds `file` for `object`: the object itself when it opened the file (an import), else
// its document's root.
CBaseVHI* ScheduleSegmentOwner(CSubsetFile* file, CCoordSubset& object);
// Reads segment `id` of `file` through `read`; false when the segment cannot be opened or the
// read fails.
bool ReadScheduleSegment(CSubsetFile* file, CBaseVHI* owner, std::uint16_t id, const std::function<bool(std::istream&)>& read);
// Writes a new segment (first free id from 3100) through `write`; its id, or 0 when it could
// not be opened or written.
std::uint16_t WriteScheduleSegment(CSubsetFile* file, CBaseVHI* owner, const std::function<bool(std::ostream&)>& write);
