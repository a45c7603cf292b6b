#pragma once
// The gas-collection pressure table and the Po and temperature section behind every version
// byte, and the Po imports of older records over the bytes.

#include <string>

void FuzzGasCollSections(const std::string& bytes);
