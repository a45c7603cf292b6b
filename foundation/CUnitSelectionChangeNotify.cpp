/*
 * Keeps a process-wide list of listener addresses: construction appends the object, destruction
 * removes it, and a notification walks the list itself, not a copy.
 */
#include "foundation/CUnitSelectionChangeNotify.h"

std::list<CUnitSelectionChangeNotify*>& GetUnitChangeListeners() {
    // Never destroyed: listeners that are themselves statics may unregister after it would be.
    static auto* listeners = new std::list<CUnitSelectionChangeNotify*>;
    return *listeners;
}

CUnitSelectionChangeNotify::CUnitSelectionChangeNotify() {
    GetUnitChangeListeners().push_back(this);
}

// The copy registers under its own address, at the end of the list.
CUnitSelectionChangeNotify::CUnitSelectionChangeNotify(const CUnitSelectionChangeNotify&)
    : CUnitSelectionChangeNotify() {}

CUnitSelectionChangeNotify::~CUnitSelectionChangeNotify() {
    GetUnitChangeListeners().remove(this);
}

void NotifyUnitSelectionChanged() {
    for (auto* listener : GetUnitChangeListeners()) listener->OnUnitSelectionChanged();
}
