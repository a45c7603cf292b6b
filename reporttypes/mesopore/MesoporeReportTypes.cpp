/*
 * Fills the program's registries for the pore kinds: first the descriptors of the shared records,
 * then for the BJH and the DH family its descriptors followed by an adsorption and a desorption
 * constructor. The constructors are stored as callbacks, so no report kind is created here.
 */
#include "reporttypes/mesopore/MesoporeReportTypes.h"

#include "report/model/SampleReportTypes.h"
#include "reporttypes/mesopore/bjh/CBJHAdReportType.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"
#include "reporttypes/mesopore/bjh/CDHReportTypes.h"
#include "reporttypes/mesopore/records/AdsParameters.h"
#include "reporttypes/mesopore/records/CFixedPoreData.h"

void RegisterMesoporeReportTypes() {
    // The adsorptive-parameter block of the pore-size and Dubinin kinds, the fixed pore sizes.
    AdsDataDescriptors();
    AdsParametersDescriptors();
    FixedPoreDataDescriptors();
    RegisterBJHReportTypeDescriptors();
    // The string is the key the constructor is found by, so it must match the class name being
    // looked up. The callback returns a plain new object, which its caller has to own.
    SetReportTypeConstructor(u"CBJHAdReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CBJHAdReportType(spec, access);
    });
    SetReportTypeConstructor(u"CBJHDesReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CBJHDesReportType(spec, access);
    });
    RegisterDHReportTypeDescriptors();
    SetReportTypeConstructor(u"CDHAdReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CDHAdReportType(spec, access);
    });
    SetReportTypeConstructor(u"CDHDesReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CDHDesReportType(spec, access);
    });
}
