/*
 * Makes three report kinds known to the report model. For each one its descriptors are registered,
 * then a factory is stored under the class name. A factory builds the kind from a file spec and an
 * access value and returns a bare new object, so whoever calls it has to take ownership.
 */
#include "reporttypes/micropore/MicroporeReportTypes.h"

#include "report/model/SampleReportTypes.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"
#include "reporttypes/micropore/hk/CHKReportType.h"
#include "reporttypes/micropore/mp/CMPMethodReportType.h"

void RegisterMicroporeReportTypes() {
    RegisterHKReportTypeDescriptors();
    SetReportTypeConstructor(u"CHKReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CHKReportType(spec, access);
    });
    RegisterDubininReportTypeDescriptor();
    SetReportTypeConstructor(u"CDubininReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CDubininReportType(spec, access);
    });
    RegisterMPReportTypeDescriptors();
    SetReportTypeConstructor(u"CMPMethodReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CMPMethodReportType(spec, access);
    });
}
