#pragma once
// The member tables of the collected data: the header of every kind of collected data, which
// describes nothing of itself, and the gas-adsorption collected data with its sections, numbers,
// texts and the mass-spectrometer block. Start-up calls it once, after the tables of the
// collection sections and the adsorptive records; registering again changes nothing.
void RegisterCollectedDataDescriptors();
