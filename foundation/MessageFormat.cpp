#include "foundation/MessageFormat.h"

#include "foundation/CStr.h"
#include "platform/sys/CodePage.h"

#include <boost/format.hpp>

boost::wformat FormatFromText(const CStr& text) {
    boost::wformat format;
    format.exceptions(boost::io::no_error_bits);
    try {
        format.parse(sys::Utf16ToWide(text.Str()));
    } catch (...) {
        // Parsing reports through the exception mask, which is off; nothing is expected here.
    }
    return format;
}

boost::wformat FormatFromResource(unsigned resourceId) {
    return FormatFromText(CStr(resourceId));
}
