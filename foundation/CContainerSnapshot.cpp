/*
 * Saves and restores container bodies through one shared routine, SerializeSnapshot, whose
 * direction depends on the archive it is given. Entries stay listed after Restore, so it can be
 * repeated; with a container added twice, the later copy is read last.
 */
#include "foundation/CContainerSnapshot.h"

#include "foundation/CDataArchive.h"
#include "foundation/CDataContainer.h"

#include <algorithm>
#include <sstream>

namespace {

void SerializeSnapshot(CDataArchive& archive, CDataContainer& container) {
    if (container.GetSerializer()) {
        container.GetSerializer()(archive);
        return;
    }
    // The bytes were written in the current version's layout, so the stored version must say the
    // same when they are read back.
    container.SetStoredVersion(container.GetVersion());
    container.SerializeBody(archive, container.GetVersion());
}

void RestoreEntry(CDataContainer& container, const std::string& bytes) {
    // A fresh stream per entry keeps one entry's read error from affecting the next.
    std::istringstream in(bytes, std::ios::binary);
    CDataArchive archive(in);
    SerializeSnapshot(archive, container);
}

} // namespace

void CContainerSnapshot::Add(CDataContainer& container) {
    std::ostringstream out(std::ios::binary);
    CDataArchive archive(out);
    SerializeSnapshot(archive, container);
    entries_.push_back({&container, out.str()});
}

void CContainerSnapshot::Restore() {
    for (const Entry& e : entries_) RestoreEntry(*e.container, e.bytes);
}

void CContainerSnapshot::Remove(CDataContainer& container, bool restore) {
    auto it = std::find_if(entries_.begin(), entries_.end(),
                           [&](const Entry& e) { return e.container == &container; });
    if (it == entries_.end()) return;
    if (restore) RestoreEntry(container, it->bytes);
    entries_.erase(it);
}
