#pragma once
// Start-up registration of the isotherm and manufacturer isotherm report kinds: their member
// tables and their constructors by class name for the sample's report list. The program calls
// it once, after the summary kinds.

void RegisterIsothermReportTypes();
