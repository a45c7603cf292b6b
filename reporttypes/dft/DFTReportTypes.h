#pragma once
// Start-up registration of the DFT reports: the member tables of the model and smoothing
// choices, and the model library read into the program-wide model list. The program calls it
// once, after the isotherm kinds.

void RegisterDFTReportTypes();
