/*
 * Makes four report kinds available by name. Each gets its descriptor registered first, then a
 * factory stored under its class name, which builds the kind from a file spec and an access value.
 */
#include "reporttypes/summary/SummaryReportTypes.h"

#include "report/model/SampleReportTypes.h"
#include "reporttypes/summary/COptionsReportType.h"
#include "reporttypes/summary/CSmpLogReportType.h"
#include "reporttypes/summary/CSummaryReportType.h"
#include "reporttypes/summary/CValidationReportType.h"

void RegisterSummaryReportTypes() {
    RegisterSummaryReportTypeDescriptor();
    // The factory captures nothing and returns an object made with new as a base pointer, so
    // whoever calls it must take ownership. The other three follow the same pattern.
    SetReportTypeConstructor(u"CSummaryReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CSummaryReportType(spec, access);
    });
    RegisterOptionsReportTypeDescriptor();
    SetReportTypeConstructor(u"COptionsReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new COptionsReportType(spec, access);
    });
    RegisterSmpLogReportTypeDescriptor();
    SetReportTypeConstructor(u"CSmpLogReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CSmpLogReportType(spec, access);
    });
    RegisterValidationReportTypeDescriptor();
    InstallValidationCheck();
    SetReportTypeConstructor(u"CValidationReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CValidationReportType(spec, access);
    });
}
