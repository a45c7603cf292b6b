#pragma once
// Base of everything that shows values in units: told when the user's unit choices change.

#include <list>

class CUnitSelectionChangeNotify {
public:
    CUnitSelectionChangeNotify();
    CUnitSelectionChangeNotify(const CUnitSelectionChangeNotify& other);
    CUnitSelectionChangeNotify& operator=(const CUnitSelectionChangeNotify&) { return *this; }
    virtual ~CUnitSelectionChangeNotify();
    virtual void OnUnitSelectionChanged() {}
};

// The listeners, oldest first.
std::list<CUnitSelectionChangeNotify*>& GetUnitChangeListeners();

// Tells every listener, oldest first. Changing a selection never calls it by itself: whoever
// changes choices calls it once afterwards. Listeners must not be made or destroyed meanwhile.
void NotifyUnitSelectionChanged();
