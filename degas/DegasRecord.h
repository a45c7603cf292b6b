#pragma once
// The nested records of degas conditions (the table and its rows) refuse a version they do not
// know by resetting themselves, without failing the stream of the record around them: the
// conditions then stop reading and keep what they had. A stream that runs short still fails.

#include <iosfwd>

class CDataContainer;

// Version byte and body. False when the version is refused or the body fails; the object is
// then reset.
bool ReadNestedRecord(CDataContainer& record, std::istream& in);
