/*
 * Holds the program's one set of hooks, created on first call.
 */
#include "reporttypes/summary/SummarySources.h"

SummarySourceHooks& SummarySources() {
    static SummarySourceHooks hooks;
    return hooks;
}
