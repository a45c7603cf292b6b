/*
 * Keeps one process-wide list of living observers, which constructors join and the destructor
 * leaves, and walks a copy of it after each save.
 */
#include "datafiles/CBaseEvtNotify.h"

#include <algorithm>

namespace {

std::vector<CBaseEvtNotify<CSampleBase>*>& SampleObservers() {
    static std::vector<CBaseEvtNotify<CSampleBase>*> observers;
    return observers;
}

} // namespace

CBaseEvtNotify<CSampleBase>::CBaseEvtNotify() { SampleObservers().push_back(this); }

// A copy is an observer of its own, so it needs its own entry.
CBaseEvtNotify<CSampleBase>::CBaseEvtNotify(const CBaseEvtNotify&) { SampleObservers().push_back(this); }

CBaseEvtNotify<CSampleBase>::~CBaseEvtNotify() { std::erase(SampleObservers(), this); }

const std::vector<CBaseEvtNotify<CSampleBase>*>& GetSampleSaveObservers() { return SampleObservers(); }

void NotifySampleSaved(const CFileSpec& sample, const CFileSpec& container) {
    // An observer may go away, or make others, while it is told.
    const auto observers = SampleObservers();
    for (auto* observer : observers) {
        const auto& now = SampleObservers();
        // An earlier observer may have destroyed this one, so the pointer is looked up before it
        // is used.
        if (std::find(now.begin(), now.end(), observer) != now.end()) observer->OnSampleSaved(sample, container);
    }
}
