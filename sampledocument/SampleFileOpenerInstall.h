#pragma once
// Start-up: report kinds' editors open sample files (the f-plot's reference) as gas-adsorption
// samples, read-only.

void InstallSampleFileOpener();
