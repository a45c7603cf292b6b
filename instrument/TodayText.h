#pragma once
// Today's local date as "yyyy-MM-dd", by the clock in force.

#include "foundation/CStr.h"

CStr GetTodayText();
