/*
 * Recognises adsorptive documents by extension, in either case, and opens one exclusively in a
 * window of its own. Ownership passes from the local pointer to the container, then to the window.
 */
#include "adsorptive/editors/AdsorptiveDocumentWindow.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "datafiles/CBaseVHI.h"
#include "editor/containers/CContainer.h"
#include "foundation/CFileSpec.h"
#include "foundation/LogDispatch.h"

#include <memory>

bool IsAdsorptiveDocumentFile(const CFileSpec& spec) { return spec.GetExtensionWithoutDot().CompareNoCaseText(u"ADP") == 0; }

bool OpenAdsorptiveDocumentWindow(const CFileSpec& spec) {
    auto document = std::make_unique<CGasAdsAdsorptiveData>(spec, VHI_EXCLUSIVE, CGasAdsAdsorptiveData::kAnalysisGasId, u"N2");
    if (!document->IsOpen()) {
        document->ReportOpenError();
        return false;
    }
    // The container owns the document and goes with its window.
    auto* container = new CContainer(document.release(), true);
    // Without a frame no window will ever delete the container, so it is deleted here.
    if (!container->CreateChildFrame({})) {
        delete container;
        return false;
    }
    container->SetDeleteWithWindow(true);
    return true;
}
