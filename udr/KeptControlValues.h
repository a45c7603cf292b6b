#pragma once
// The control values a user-defined report document keeps (a Python literal: a list of
// {"set id", "control set": [{"id", "value"}]}), read for showing without Python: a document
// opened from its file shows them before its script has run. The text is data from the file and
// is only read, never run.

#include "foundation/CStr.h"

#include <utility>
#include <vector>

namespace NMultiType {

// Each control's id and its value as the page shows it (a text as it is, anything else in its
// literal form), in the order of the literal; empty when the text is not such a list.
std::vector<std::pair<CStr, CStr>> ReadKeptControlValues(const CStr& literal);

} // namespace NMultiType
