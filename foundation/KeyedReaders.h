#pragma once

#include <cstdint>
#include <iosfwd>

class CStr;

// Line readers of property records written as "KEY value" lines. The status carries over
// from call to call: at 3 or above a call does nothing; a key that does not match sets 3; a
// stream that has failed (also in reading the value) sets 6.
void ReadKeyedInt(std::istream& in, const CStr& key, std::int32_t& value, int& status);
void ReadKeyedDouble(std::istream& in, const CStr& key, double& value, int& status);
