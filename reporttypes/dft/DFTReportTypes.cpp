/*
 * Makes the DFT reports known to the program in one call: descriptors first, then a constructor
 * for each of the three kinds under its class name, and last the model library, read from its
 * folder into the shared list.
 */
#include "reporttypes/dft/DFTReportTypes.h"

#include "report/model/SampleReportTypes.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/models/DFTDescriptors.h"
#include "reporttypes/dft/models/DFTModelLibrary.h"
#include "reporttypes/dft/report/CDFTReportType.h"

void RegisterDFTReportTypes() {
    RegisterDFTModelDescriptors();
    RegisterDFTReportTypeDescriptors();
    // The lambda captures nothing and returns a bare new object; nothing here keeps or frees it.
    SetReportTypeConstructor(u"CDFTPoreSizeReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CDFTPoreSizeReportType(spec, access);
    });
    SetReportTypeConstructor(u"CDFTSurfaceEnergyReportType",
                             [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
                                 return new CDFTSurfaceEnergyReportType(spec, access);
                             });
    SetReportTypeConstructor(u"CDFTDualModelReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CDFTDualModelReportType(spec, access);
    });
    LoadDFTModelLibrary(GetDFTModelFolder(), CDFTModelList::Instance());
}
