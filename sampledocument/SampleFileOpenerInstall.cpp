#include "sampledocument/SampleFileOpenerInstall.h"

#include "datafiles/SFileKey.h"
#include "reporttypebase/SampleFileOpener.h"
#include "sampledocument/CGasAdsSample.h"

#include <memory>

void InstallSampleFileOpener() {
    SetSampleFileOpener([](const CFileSpec& file) -> std::unique_ptr<IGADSample> {
        // Shared access: the file may be open in a window and is never written from here.
        std::unique_ptr<CCoordSubset> opened(CreateGasAdsSample(file, VHI_SHARE));
        auto* sample = dynamic_cast<CGasAdsSample*>(opened.get());
        if (!sample || !sample->IsComplete()) return nullptr;
        opened.release();
        return std::unique_ptr<IGADSample>(sample);
    });
}
