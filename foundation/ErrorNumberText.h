#pragma once
// The text of an error number: the system's below 1000, the data files' own from 1000 on
// (string resource number + 9364), as error reports show it.

#include "foundation/CStr.h"

CStr ErrorNumberText(int errorNumber);
