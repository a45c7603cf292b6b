/*
 * Ties the report's class name to a function that builds it from a file specification and an
 * access value.
 */
#include "reporttypes/mesopore/hysteresis/DiffHysteresisReportTypes.h"

#include "report/model/SampleReportTypes.h"
#include "reporttypes/mesopore/hysteresis/CDiffHysteresisReport.h"

void RegisterDiffHysteresisReportTypes() {
    SetReportTypeConstructor(u"CDiffHysteresisReport", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CDiffHysteresisReport(spec, access);
    });
}
