#pragma once
// The sources of the vht module that user scripts import: the program's own Python texts
// (udr/pymodule/*.py, joined by the build), with CRLF line ends.

#include <string>

// Core, shared definitions, the six sample kinds and the controls: the sample-file report's.
std::string GetSampleModuleText();
// Core and the service-test definitions: the scripted schedule report's.
std::string GetScheduleModuleText();
