/*
 * Holds one process-wide hook set, which a scope object saves, empties and restores.
 */
#include "editor/wizard/AnalysisHooks.h"

SAnalysisHooks& AnalysisHooks() {
    static SAnalysisHooks hooks;
    return hooks;
}

ScopedAnalysisHooks::ScopedAnalysisHooks() : saved_(AnalysisHooks()) { AnalysisHooks() = SAnalysisHooks{}; }
ScopedAnalysisHooks::~ScopedAnalysisHooks() { AnalysisHooks() = saved_; }
