#pragma once
// In-memory copies of data containers' bodies, put back when a change is abandoned. The
// containers are not owned and must outlive their entries.

#include <string>
#include <vector>

class CDataContainer;

class CContainerSnapshot {
public:
    CContainerSnapshot() = default;
    explicit CContainerSnapshot(CDataContainer& container) { Add(container); }

    // Keeps the container's body (through its snapshot serialiser when it has one); the
    // version byte is not part of a snapshot.
    void Add(CDataContainer& container);
    // Reads every entry back into its container, in the order they were added. Failures are
    // not reported: a container is left as its body reader left it.
    void Restore();
    // Drops the first entry of the container, restoring it first when asked; a container that
    // is not listed is ignored.
    void Remove(CDataContainer& container, bool restore);

private:
    struct Entry {
        CDataContainer* container;
        std::string bytes;
    };
    std::vector<Entry> entries_;
};
