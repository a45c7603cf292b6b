#pragma once

#include "foundation/CNumVector.h"

// Scales the entries so that they sum to `total`; an empty array or one summing to 0 stays.
void NormaliseToTotal(CNumVector<double>& values, double total);
