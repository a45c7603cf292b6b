#pragma once
// Every formatted message of the program is a Boost.Format object built here, with all of its
// error reports off: too many or too few arguments and bad format texts raise nothing, and
// missing arguments format as empty. CStr arguments format as their text.

#include <boost/format/format_fwd.hpp>

class CStr;

boost::wformat FormatFromText(const CStr& text);
// The string resource's text as the format; a missing id gives an empty format text.
boost::wformat FormatFromResource(unsigned resourceId);
