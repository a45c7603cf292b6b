#pragma once
// The member tables of the collection side's sections (the gas-collection pressure table, label
// 8695). Start-up calls it once, after the pressure tables' registration; registering again
// changes nothing.
void RegisterGasCollDescriptors();
