#pragma once
// What the limit check of a statistic answers: the value text and the unit, or an empty text and
// the message, with the status.

#include "foundation/CStr.h"

// Limit status of a value: inside, primary or secondary limit exceeded, no limit set, or no
// number to compare (NaN or infinite), which is never inside.
struct SScrLimitResult {
    enum : int { kInside = 0, kPrimary = 1, kSecondary = 2, kNoLimit = 3, kNotComputable = 4 };
    CStr first;
    CStr second;
    int status = kNoLimit;
};

