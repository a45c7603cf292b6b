/*
 * Reads a nested record as a version byte and a body, resetting the record on each failure so that
 * no half-read content stays behind.
 */
#include "degas/DegasRecord.h"

#include "foundation/BinaryStream.h"
#include "foundation/CDataContainer.h"

bool ReadNestedRecord(CDataContainer& record, std::istream& in) {
    std::uint8_t version = 0;
    if (!ReadLE(in, version)) {
        record.Reset();
        return false;
    }
    record.SetStoredVersion(version);
    // AcceptVersion is asked only about versions above the record's own; 0 is refused outright.
    if (version == 0 || (version > record.GetVersion() && !record.AcceptVersion(version))) {
        record.Reset();
        return false;
    }
    if (!record.ReadBody(in) || !in.good()) {
        record.Reset();
        return false;
    }
    return true;
}
