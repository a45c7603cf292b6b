#pragma once
// The companion helium import under the sample fuzzer: the bytes as a helium file and as a data
// file, for ports 0 to 2, with fake gas models (helium ideal, every other gas a virial one). No
// input may crash, read past its bytes or leave a non-finite amount.

#include <string>

void FuzzCompanionFiles(const std::string& bytes);
