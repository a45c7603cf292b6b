#pragma once
// The degas-conditions editor's view of the running units: the units whose instrument system
// exists and the quick-start conditions their degas controllers keep per port.

// Installs it for the editor; once at start-up, with the unit start-up.
void InstallDegasRunsLookup();
