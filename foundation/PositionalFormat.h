#pragma once
// Plain positional substitution for the message texts that need nothing more: the text a
// Boost.Format object (FormatFromText) writes for CStr arguments, at a fraction of its cost.

#include <initializer_list>
#include <optional>

class CStr;

// The text with each "%1%" … "%9%" replaced by that argument and "%%" by "%", a surrogate without
// its partner becoming U+FFFD as in the format object's wide round trip. Nothing when the text
// holds any other directive or an index past the arguments: the caller then formats through
// FormatFromText.
std::optional<CStr> SubstitutePositional(const CStr& text, std::initializer_list<const CStr*> args);
