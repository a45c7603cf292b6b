#pragma once
// The Po and temperature source that isotherm and report code share: a model built once from
// the analysis's Po and temperature settings, immutable afterwards.

#include "conditions/CPoInfo.h"
#include "conditions/CTemperatureInfo.h"

class CPoAndT : public CPoInfo, public CTemperatureInfo {};
