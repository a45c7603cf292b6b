#pragma once
// The member tables of the analysis conditions, their nested sections and the adsorptive
// records they hold (the collection free space's comes with that section). Start-up calls it
// once, after the pressure tables' and the saturation-pressure points' tables; a type already
// registered keeps its first table.
void RegisterAnalysisCondDescriptors();
