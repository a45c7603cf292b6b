#pragma once
// Member tables of the degas conditions, the degas table and its rows. Called once from
// start-up (and from tests); registering again changes nothing.

void RegisterDegasDescriptors();
