#pragma once
// The combo of degas files ("*.DEG" of their folder by description, the bound line first, then
// the browse entry) that the conditions editors take values over from.

#include "foundation/CStr.h"

class CFileSelectComboField;

// `boundText` is the combo's own line and must outlive it.
CFileSelectComboField* NewDegasFileCombo(int controlId, CStr& boundText);
