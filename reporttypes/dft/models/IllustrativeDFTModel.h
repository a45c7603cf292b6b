#pragma once
// An illustrative pore-size model for nitrogen at 77.35 K in cylindrical pores, made from
// macroscopic relations, not a density-functional kernel: a statistical film on the walls and
// Kelvin condensation with the cylindrical meniscus of an adsorption branch. It gives the DFT
// kinds something to fit when no licensed model is installed; tools/example_isotherm.py makes
// the example isotherm from the same relations.

#include "foundation/CNumMatrix.h"
#include "foundation/CNumVector.h"
#include "reporttypes/dft/models/CDFTModelSpecBase.h"

class CStr;

struct SIllustrativeDFTModel {
    CDFTModelSpecBase header;
    double rhoMin = 0.0;
    CNumVector<double> pressures;  // relative, ascending
    CNumVector<double> widths;     // pore diameters (Å), ascending
    CNumMatrix kernel;             // cm³ STP per m² of pore wall
};

// The film's statistical thickness (Å) at relative pressure x: the BET equation (C 100, a
// monolayer of 3.5538 Å) up to 0.30, Harkins-Jura from 0.50, a smooth blend between.
double IllustrativeFilmThickness(double x);
// The amount (cm³ STP per m² of wall) in a cylindrical pore of diameter `width` (Å) on
// adsorption at relative pressure x.
double IllustrativePoreAmount(double x, double width);
SIllustrativeDFTModel MakeIllustrativeDFTModel();
// The model as a model file at `path` (replaced when it exists); false when it cannot be written.
bool WriteIllustrativeDFTModel(const CStr& path);
