#pragma once
// The installations of the maker's programs on this PC and the unit addresses they use: a new
// unit gets an IPv4 address in the PC's network that no unit and no PC of any installation
// uses yet.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <vector>

// The .INI files of every installation, from the registry's classes root ("Varnholtronic\K\path")
// and its machine root ("SOFTWARE\Varnholtronic\K": "Path" and "App"); only files that exist.
// The same file may be listed more than once.
std::vector<CFileSpec> FindInstallPath();

// The first host 2..253 of the PC's network not used by any listed installation; empty when
// none is free or the PC's address does not parse.
CStr PickFreeUnitAddress(const std::vector<CFileSpec>& installations, const CStr& pcAddress);

// Four "."-separated whole decimal numbers, each with an optional sign and not limited to
// 0..255, combined in 32-bit unsigned arithmetic (the first in the top byte).
bool ParseIPv4(const CStr& text, std::uint32_t& address);
CStr FormatIPv4(std::uint32_t address);
