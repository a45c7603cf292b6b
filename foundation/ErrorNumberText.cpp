/*
 * Splits the numbers at 1000: 999 and negative numbers ask the system, 1000 and above a string
 * resource.
 */
#include "foundation/ErrorNumberText.h"

#include "platform/sys/ErrorText.h"
#include "resources/ids/Foundation.h"

CStr ErrorNumberText(int errorNumber) {
    return errorNumber < 1000 ? CStr(sys::ErrorText(errorNumber))
                              : CStr(static_cast<unsigned>(errorNumber) + res::IDS_ERROR_NUMBER_BASE);
}
