#pragma once
// The layout in which report types write a typed value: its text style planned for the
// current unit and resolved for the value itself, ready for a table column's number format.

#include "foundation/SNumericFormat.h"
#include "foundation/TFormattedNumeric.h"

SNumberStyle FormatNumericFieldText(const TFormattedNumeric<double>& value);
