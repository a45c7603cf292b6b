#pragma once
// Start-up registration of the summary, isotherm, options, sample-log, validation and
// manufacturer isotherm report kinds: their member tables and their
// constructors by class name for the sample's report list. The program calls it once, after the
// surface kinds.

void RegisterIsothermReportTypes();
