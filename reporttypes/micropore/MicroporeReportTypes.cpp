#include "reporttypes/micropore/MicroporeReportTypes.h"

#include "report/model/SampleReportTypes.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"

void RegisterMicroporeReportTypes() {
    RegisterDubininReportTypeDescriptor();
    SetReportTypeConstructor(u"CDubininReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CDubininReportType(spec, access);
    });
}
