#pragma once
// Start-up registration of the mesopore report kinds: their member tables and their
// constructors by class name for the sample's report list. The program calls it once, after
// the isotherm kinds and before that list is built.

void RegisterMesoporeReportTypes();
