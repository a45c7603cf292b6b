/*
 * Makes the two isotherm report kinds available to the sample's report list. For each kind it
 * registers a descriptor and then ties the class name to a lambda that builds the object with new
 * and returns the raw pointer.
 */
#include "reporttypes/isotherm/IsothermReportTypes.h"

#include "report/model/SampleReportTypes.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "reporttypes/isotherm/CManuIsothermReport.h"

void RegisterIsothermReportTypes() {
    RegisterIsothermReportTypeDescriptor();
    SetReportTypeConstructor(u"CIsothermReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CIsothermReportType(spec, access);
    });
    RegisterManuIsothermReportDescriptor();
    SetReportTypeConstructor(u"CManuIsothermReport", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CManuIsothermReport(spec, access);
    });
}
