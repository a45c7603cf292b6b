#pragma once
// Start-up registration of the surface-area report kinds: the member tables of the report-kind
// base and of each kind, and each kind's constructor by class name for the sample's report
// list. The program calls it once, before start-up builds that list.

void RegisterSurfaceReportTypes();
