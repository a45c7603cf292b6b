#pragma once
// The member tables of the collection side's sections: the gas-collection pressure table (label
// 8695), the Po and temperature section (8680) and its tube gas (3468). Start-up calls it once,
// after the pressure tables' and the adsorptive records' registrations; registering again
// changes nothing.
void RegisterGasCollDescriptors();
