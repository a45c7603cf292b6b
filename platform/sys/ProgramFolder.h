#pragma once

#include <string>

namespace sys {

// The folder of the running executable (UTF-8, ending with "/"), where the resource library,
// the report logo and the tools lie beside the program.
const std::string& ProgramFolder();

// The executable's file name without folder and extension ("dravelin").
const std::string& ProgramBaseName();

} // namespace sys
