#pragma once
// The member tables of the model choice (CDFTModelSpec) and the smoothing choice
// (CDFTRegularization). Start-up registers them once; a second call changes nothing.

void RegisterDFTModelDescriptors();
