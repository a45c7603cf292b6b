#pragma once
// Start-up registration of the DFT reports: the member tables of the model and smoothing
// choices, the report kinds and their sub-reports, the constructors of the three kinds (reports
// 118, 119 and 125 of the sample's report list), and the model library read into the
// program-wide model list. The program calls it once, after the mesopore kinds.

void RegisterDFTReportTypes();
