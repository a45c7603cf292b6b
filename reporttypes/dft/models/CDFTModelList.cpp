/*
 * Builds the one shared list on first use and searches it front to back by kind and identifier,
 * skipping null entries.
 */
#include "reporttypes/dft/models/CDFTModelList.h"

CDFTModelList& CDFTModelList::Instance() {
    static CDFTModelList list;
    return list;
}

int CDFTModelList::Find(const CDFTModelSpecBase& spec) const {
    for (std::size_t i = 0; i < size(); ++i) {
        const auto& entry = (*this)[i];
        if (entry && entry->IsSameModel(spec)) return static_cast<int>(i);
    }
    return -1;
}
