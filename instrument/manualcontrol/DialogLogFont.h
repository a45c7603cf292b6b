#pragma once
// The program's dialog font as a font description for a DC, optionally at another height
// (cell height in pixels) and weight.

#include "platform/ui/DC.h"

ui::LogFont DialogLogFont(int height = 0, int weight = 400);
