#pragma once
// Start-up: how a report kind's editor opens a sample file it reads from (the f-plot's reference
// sample). The sample document installs the opener; this library knows no sample class.

#include <functional>
#include <memory>

class CFileSpec;
class IGADSample;

// A sample opened read-only (shared access); null when the file is no sample.
using SampleFileOpener = std::function<std::unique_ptr<IGADSample>(const CFileSpec&)>;

void SetSampleFileOpener(SampleFileOpener opener);
// Null without an installed opener or when the file cannot be opened as a sample.
std::unique_ptr<IGADSample> OpenSampleFile(const CFileSpec& file);
