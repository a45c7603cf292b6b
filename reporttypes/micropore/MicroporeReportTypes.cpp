#include "reporttypes/micropore/MicroporeReportTypes.h"

#include "report/model/SampleReportTypes.h"
#include "reporttypes/micropore/hk/CHKReportType.h"

void RegisterMicroporeReportTypes() {
    RegisterHKReportTypeDescriptors();
    SetReportTypeConstructor(u"CHKReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CHKReportType(spec, access);
    });
}
