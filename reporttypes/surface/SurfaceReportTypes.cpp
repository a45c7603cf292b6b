/*
 * Ties the surface report kinds into the rest of the program in one pass. Each kind gets a table
 * that describes its members and, under its class name as text, a function that builds an object
 * from a file spec and an access value. The descriptors for the pressure range and for the shared
 * base go in ahead of the kinds' own tables. The thickness-curve saving also receives its area
 * selector here.
 */
#include "reporttypes/surface/SurfaceReportTypes.h"

#include "foundation/NMeta.h"
#include "report/model/CPressureRange.h"
#include "report/model/SampleReportTypes.h"
#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "reporttypebase/CReportType.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/editors/SurfaceAreaSelector.h"
#include "reporttypes/surface/fplot/CFPlotReportType.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "reporttypes/surface/thickness/ThicknessDescriptors.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"
#include "resources/ids/PressureRange.h"
#include "resources/ids/SurfaceReports.h"
#include "sampledocument/CurveFileWrite.h"

void RegisterSurfaceReportTypes() {
    // A sample saved as a thickness curve asks for the BET or Langmuir area these kinds compute.
    SetThicknessCurveWriter(RunSurfaceAreaSelector);
    RegisterPressureRangeDescriptors();
    // Every kind inherits the range; a kind that persists it lists it in its own table too.
    RegisterTypeDescriptor<CReportType>(
        NMeta::DefaultTextSource(),
        {BuildReportMemberDescriptor(&CReportType::range,
                                     JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_SURF_RANGE_LABEL),
                                                                  MakeResourceTextSource(res::IDS_RANGE_PRESSURE)))});
    RegisterBETReportTypeDescriptor();
    // The key is plain text, so renaming the class neither changes it nor fails to compile; the
    // two have to be kept in step by hand. The function returns a bare new object and nothing here
    // keeps hold of it.
    SetReportTypeConstructor(u"CBETReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CBETReportType(spec, access);
    });
    // Descriptors alone: no constructor is set beside them, because the thickness equations are
    // not a report kind built by class name here.
    RegisterThicknessEquationDescriptors();
    RegisterLangmuirReportTypeDescriptor();
    SetReportTypeConstructor(u"CLangmuirReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CLangmuirReportType(spec, access);
    });
    RegisterTPlotReportTypeDescriptor();
    SetReportTypeConstructor(u"CTPlotReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CTPlotReportType(spec, access);
    });
    RegisterFreundlichReportTypeDescriptor();
    SetReportTypeConstructor(u"CFreundlichReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CFreundlichReportType(spec, access);
    });
    RegisterTemkinReportTypeDescriptor();
    SetReportTypeConstructor(u"CTemkinReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CTemkinReportType(spec, access);
    });
    // The alpha-s table lists the pressure range again under its own label, beside the minimum and
    // maximum of its alpha-s range.
    RegisterAlphaSReportTypeDescriptor();
    SetReportTypeConstructor(u"CAlphaSReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CAlphaSReportType(spec, access);
    });
    RegisterFPlotReportTypeDescriptor();
    SetReportTypeConstructor(u"CFPlotReportType", [](const CFileSpec& spec, std::int32_t access) -> CReportTypeBase* {
        return new CFPlotReportType(spec, access);
    });
}
