#pragma once
// Formats of the BJH report files: a resource or literal format filled with its arguments in
// order. Paths and names only ever go in as arguments, so a "%" in them stays as it is.

#include "foundation/CStr.h"
#include "foundation/MessageFormat.h"

#include <boost/format.hpp>

template <class... Args>
CStr BJHFormat(unsigned formatId, const Args&... args) {
    boost::wformat format = FormatFromResource(formatId);
    (format % ... % args);
    return CStr(format);
}

template <class... Args>
CStr BJHFormatText(const CStr& text, const Args&... args) {
    boost::wformat format = FormatFromText(text);
    (format % ... % args);
    return CStr(format);
}
