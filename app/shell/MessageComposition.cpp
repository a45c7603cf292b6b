/*
 * Assigns a newly built format to the caller's object and returns that same object for feeding.
 */
#include "app/shell/MessageComposition.h"

#include "foundation/CStr.h"
#include "platform/sys/CodePage.h"

#include <boost/format.hpp>

#include <string>

boost::wformat& FormatFromText(boost::wformat& place, const wchar_t* text) {
    // The CStr argument selects another overload, so this does not recurse.
    place = FormatFromText(CStr(sys::WideToUtf16(text ? std::wstring(text) : std::wstring())));
    return place;
}

boost::wformat& FormatFromResource(boost::wformat& place, unsigned resourceId) {
    place = FormatFromResource(resourceId);
    return place;
}
