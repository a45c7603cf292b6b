/*
 * Holds one set of hooks for the whole program, built at the first call and shared by reference.
 */
#include "reporttypes/isotherm/SummarySources.h"

SummarySourceHooks& SummarySources() {
    static SummarySourceHooks hooks;
    return hooks;
}
