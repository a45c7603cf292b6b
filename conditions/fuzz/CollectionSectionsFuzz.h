#pragma once
// The collection side's sections under the records fuzzer: the collection free-space section
// behind every version byte and the bytes as a scan segment.

#include <string>

void FuzzCollectionSections(const std::string& bytes);
