#include "reporttypes/surface/SurfaceReportTypes.h"

#include "foundation/NMeta.h"
#include "report/model/CPressureRange.h"
#include "reporttypes/surface/base/CReportType.h"
#include "reporttypes/surface/base/ReportTextHelpers.h"
#include "resources/ids/PressureRange.h"
#include "resources/ids/SurfaceReports.h"

void RegisterSurfaceReportTypes() {
    RegisterPressureRangeDescriptors();
    // Every kind inherits the range; a kind that persists it lists it in its own table too.
    RegisterTypeDescriptor<CReportType>(
        NMeta::DefaultTextSource(),
        {BuildReportMemberDescriptor(&CReportType::range,
                                     JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_SURF_RANGE_LABEL),
                                                                  MakeResourceTextSource(res::IDS_RANGE_PRESSURE)))});
}
