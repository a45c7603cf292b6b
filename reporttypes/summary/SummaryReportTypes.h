#pragma once
// Start-up registration of the summary, options, sample-log and validation report kinds: their
// member tables, the check every kind asks before its validation warning, and their
// constructors by class name for the sample's report list. The program calls it once, after the
// surface kinds.

void RegisterSummaryReportTypes();
