#pragma once
// Start-up registration of the difference-hysteresis report kind (report 128 of the sample's
// report list): its constructor by class name. The program calls it once, after the DFT kinds,
// whose model list its fits read.

void RegisterDiffHysteresisReportTypes();
