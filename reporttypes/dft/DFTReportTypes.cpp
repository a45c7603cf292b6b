#include "reporttypes/dft/DFTReportTypes.h"

#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/models/DFTDescriptors.h"
#include "reporttypes/dft/models/DFTModelLibrary.h"

void RegisterDFTReportTypes() {
    RegisterDFTModelDescriptors();
    LoadDFTModelLibrary(GetDFTModelFolder(), CDFTModelList::Instance());
}
