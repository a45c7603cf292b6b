/*
 * Holds the single hook set, built empty at first use; a scoped object swaps it out and restores
 * it.
 */
#include "instrument/InstrumentHooks.h"

#include <utility>

SInstrumentHooks& InstrumentHooks() {
    static SInstrumentHooks hooks;
    return hooks;
}

ScopedInstrumentHooks::ScopedInstrumentHooks() : saved_(std::exchange(InstrumentHooks(), SInstrumentHooks{})) {}

ScopedInstrumentHooks::~ScopedInstrumentHooks() { InstrumentHooks() = std::move(saved_); }
