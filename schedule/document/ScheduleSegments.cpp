/*
 * Reads and writes whole segments of a subset file through callbacks that see an ordinary stream.
 * The owner passed to both functions must be the one that holds the file, which
 * ScheduleSegmentOwner works out. A write hands back the new segment's id for the caller to keep,
 * and a later read needs that id; 0 stands for no segment in both directions.
 */
#include "schedule/document/ScheduleSegments.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CSeqFileSegment.h"
#include "datafiles/CVHIHub.h"
#include "datafiles/CSeqSegmentStreambuff.h"
#include "datafiles/CSubsetFile.h"
#include "schedule/document/ScheduleKinds.h"

#include <istream>
#include <sstream>
#include <string>
#include <ostream>

CBaseVHI* ScheduleSegmentOwner(CSubsetFile* file, CCoordSubset& object) {
    auto* hub = CVHIHub::GetInstance();
    // Without a file or a hub nothing can show that the object holds the file itself, so the root
    // is the answer.
    if (file && hub && hub->Holds(&object, file->GetFileKey())) return &object;
    return object.GetRoot();
}

bool ReadScheduleSegment(CSubsetFile* file, CBaseVHI* owner, std::uint16_t id, const std::function<bool(std::istream&)>& read) {
    if (!file || id == 0) return false;
    auto segment = file->OpenReadSegment(owner, id, true);
    if (!segment || !segment->IsUsable()) return false;
    // The segment is taken whole (its length is the directory's), so that the reader meets an
    // ordinary stream that can tell what remains.
    std::string bytes(segment->GetLength(), '\0');
    std::uint32_t got = 0;
    // An empty segment is not an error: the read is skipped, `got` stays 0 and equals the size,
    // and the callback meets an empty stream.
    if (!bytes.empty()) segment->Read(bytes.data(), static_cast<std::uint32_t>(bytes.size()), &got);
    // A short read fails before the callback runs, so the callback does not parse truncated data.
    if (got != bytes.size()) return false;
    std::istringstream in(std::move(bytes));
    return read(in);
}

std::uint16_t WriteScheduleSegment(CSubsetFile* file, CBaseVHI* owner, const std::function<bool(std::ostream&)>& write) {
    if (!file) return 0;
    auto segment = file->OpenWriteSegment(owner, schedulefile::kSegmentOffset);
    if (!segment || !segment->IsUsable()) return 0;
    // Taken while the segment is open, because it is needed after Close, either to remove the
    // section or as the result.
    const std::uint16_t id = segment->GetId();
    bool ok = false;
    {
        CSeqSegmentStreambuff buffer(segment, schedulefile::kSegmentBuffer);
        std::ostream out(&buffer);
        // The flush pushes the last buffered bytes into the segment while a failure can still be
        // noticed; a destructor has no way to report it.
        ok = write(out) && out.flush().good();
    }
    // The block above has ended the stream and its buffer, so nothing writes to the segment any
    // more when it is tested and closed.
    ok = ok && segment->IsUsable();
    segment->Close(0);
    if (!ok) {
        // A failed write leaves no half-filled section behind. It is removed after Close, once the
        // segment is no longer being written.
        file->RemoveSection(id);
        return 0;
    }
    return id;
}
