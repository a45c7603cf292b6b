#pragma once
// Member tables of the analysis conditions' described records. Called once from start-up (and
// from tests); registering again changes nothing.

void RegisterConditionsDescriptors();
