#pragma once
// Start-up registration of the isotherm report kind: its member tables and its constructor by
// class name for the sample's report list. The program calls it once, after the surface kinds.

void RegisterIsothermReportTypes();
