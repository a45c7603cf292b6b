#pragma once
// The older plain-text message log: UTF-16 lines (big-endian unless a byte-order mark says
// otherwise); a line holding "m/d/y h:m:s[ AM|PM] message" starts an entry, any other line
// continues the one before. Each entry is handed over with its local time (none for text
// before the first header); the last one also when it is empty.

#include "foundation/CStr.h"

#include <functional>
#include <string_view>

class CTimeStamp;

void ReadTextLog(std::string_view bytes, const std::function<void(const CStr& text, const CTimeStamp* time)>& onEntry);
