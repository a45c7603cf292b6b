#pragma once
// Message composition in place: the call sites build their format object where it lives and
// feed it at once, FormatFromResource(format, id) % a % b. Every error report of the format is
// off (see foundation/MessageFormat.h).

#include "foundation/MessageFormat.h"

#include <boost/format/format_fwd.hpp>

// Builds `place` from a zero-terminated wide text (null gives an empty text); answers it.
boost::wformat& FormatFromText(boost::wformat& place, const wchar_t* text);
// Builds `place` from string resource `resourceId` (missing: empty text); answers it.
boost::wformat& FormatFromResource(boost::wformat& place, unsigned resourceId);
