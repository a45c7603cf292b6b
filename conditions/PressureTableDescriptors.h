#pragma once
// Member tables of the pressure-table rows, their value columns and the tables. Called from
// start-up (and tests); registering again changes nothing.

void RegisterPressureTableDescriptors();
