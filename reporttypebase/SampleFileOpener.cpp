/*
 * Keeps one opener function for the whole process; installing another replaces it, and each open
 * goes through the one installed last.
 */
#include "reporttypebase/SampleFileOpener.h"

#include "foundation/CFileSpec.h"
#include "reporttypebase/IGADSample.h"

#include <utility>

namespace {
SampleFileOpener& InstalledSampleFileOpener() {
    static SampleFileOpener opener;
    return opener;
}
} // namespace

void SetSampleFileOpener(SampleFileOpener opener) { InstalledSampleFileOpener() = std::move(opener); }

std::unique_ptr<IGADSample> OpenSampleFile(const CFileSpec& file) {
    const SampleFileOpener& opener = InstalledSampleFileOpener();
    // Calling an empty std::function throws, so it is tested first.
    return opener ? opener(file) : nullptr;
}
