#pragma once
// Gives the wizards' analysis header what it asks of a unit: its configuration's name and number,
// and its event log for analysis events.

void InstallInstrumentAnalysisHooks();
