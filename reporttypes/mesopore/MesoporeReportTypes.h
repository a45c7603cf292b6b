#pragma once
// Start-up registration of the mesopore report kinds: the member tables of the records the pore
// kinds share (adsorptive parameters, fixed pore sizes) and of the kinds, and their constructors
// by class name for the sample's report list. The program calls it once, after the isotherm kinds
// and before that list is built.

void RegisterMesoporeReportTypes();
