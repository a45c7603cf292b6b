/*
 * Keeps one shared set of listeners, which join on construction and leave on destruction, and
 * calls them when the report style changes.
 */
#include "report/model/CReportDefaultsNotify.h"

#include <set>
#include <vector>

namespace {

std::set<CReportDefaultsNotify*>& Listeners() {
    static std::set<CReportDefaultsNotify*> listeners;
    return listeners;
}

} // namespace

CReportDefaultsNotify::CReportDefaultsNotify() {
    Listeners().insert(this);
}

CReportDefaultsNotify::~CReportDefaultsNotify() {
    Listeners().erase(this);
}

void NotifyReportStyleChanged() {
    // The copy keeps the loop valid when a callback adds or removes listeners; the lookup below
    // skips those already gone.
    const std::vector<CReportDefaultsNotify*> listeners(Listeners().begin(), Listeners().end());
    for (CReportDefaultsNotify* listener : listeners) {
        if (Listeners().count(listener) != 0) listener->OnReportStyleChanged();
    }
}
