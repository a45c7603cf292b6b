#pragma once
// The sample status word kept in attribute 3 and the names the file dialogs show for it.

#include "foundation/CStr.h"

#include <cstdint>
#include <vector>

struct SSampleStatusName {
    std::int32_t stringId;
    std::int32_t value;
    CStr name; // empty until loaded
};

// Rows in stored order, ending with the terminator {0, -1}.
std::vector<SSampleStatusName>& SampleStatusNames();

// The status as a number. Porosimetry files (application name starting with '9', or the
// porosimetry program's name) store 256 and 512 as "16" and "32".
int ConvertSampleStatus(const CStr& applicationName, const CStr& statusText);

// The leading decimal integer of a text (after blanks, with an optional sign); 0 when none.
int LeadingInteger(const CStr& text);

// The status a file's attribute 3 stands for: a file without one, or with a text that holds no
// number, is a new file (8), so that files of other kinds are listed as new ones are.
int FileStatusOf(const CStr& applicationName, const CStr& statusText);
