#pragma once
// Member tables of the sample tube, its record and its system volumes. Called from start-up
// (and tests); registering again changes nothing.

void RegisterSampleTubeDescriptors();
