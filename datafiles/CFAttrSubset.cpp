/*
 * Stored versions below 2 go to the group's version-1 reader, which leaves the group empty if it
 * fails.
 */
#include "datafiles/CFAttrSubset.h"

#include <istream>

void CFAttrSubset::Reset() {
    open = true;
    group.Reset();
}

bool CFAttrSubset::ReadBody(std::istream& in) {
    if (GetStoredVersion() < 2) return group.ReadVersion1(in) || (group.Reset(), false);
    return group.Read(in);
}

bool CFAttrSubset::WriteBody(std::ostream& out) const { return group.Write(out); }
