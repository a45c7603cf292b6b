/*
 * Feeds the numbers in list order into the format obtained for a string id and logs the result.
 */
#include "link/LinkLog.h"

#include "foundation/CStr.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"

#include <boost/format.hpp>

void LogLinkProblem(unsigned stringId, std::initializer_list<long long> arguments) {
    boost::wformat format = FormatFromResource(stringId);
    for (long long argument : arguments) format % argument;
    LogInformation(CStr(format));
}
