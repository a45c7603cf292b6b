// The f-plot kind's member table: what the settings listing and the file viewer show of it.

#include "foundation/NMeta.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/fplot/CFPlotReportType.h"
#include "resources/ids/AlphaSFPlotReport.h"

#include <string>

// Enters the settings in the order WriteBody stores them. The failure flag, the notices and the
// computed results are left out, being the state of a run and not settings.
void RegisterFPlotReportTypeDescriptor() {
    // The template argument has to match the std::int16_t type of the two part flags this
    // describer is used for.
    const NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText);
    // Describes each point as a record of its own and labels it by its index plus one, so the
    // point at index 0 is listed as "1".
    const NMeta::Describer points = NMeta::MakeTableDescriber<GADPointTable>(
        NMeta::MakeRecordDescriber<CVHPoint>(),
        [](const std::int32_t& index) { return CStr::FromUtf8(std::to_string(index + 1)); });
    using T = CFPlotReportType;
    // Entries bind to fields through member pointers, so a renamed field fails to compile here
    // instead of vanishing from the listing. A new setting needs its own entry.
    RegisterTypeDescriptor<T>(
        MakeResourceTextSource(res::IDS_FPLOT_CLASS),
        {MakeMemberEntry(&T::m_ReferencePoints,
                         JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_AF_ISOTHERM),
                                                      MakeResourceTextSource(res::IDS_AF_REFERENCE)),
                         points),
         BuildReportMemberDescriptor(&T::m_ReferenceFile, MakeResourceTextSource(res::IDS_AF_REFERENCE_FILE)),
         MakeTextMemberEntry(&T::m_ReferenceName, MakeResourceTextSource(res::IDS_AF_REFERENCE_NAME)),
         MakeMemberEntry(&T::m_fTable, MakeResourceTextSource(res::IDS_AF_TABLE_PART), yesNo),
         MakeMemberEntry(&T::m_fGraph, MakeResourceTextSource(res::IDS_AF_PLOT_PART), yesNo),
         MakeMemberEntry(&T::m_PlotOptions,
                         JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_AF_PLOT_OPTIONS),
                                                      MakeResourceTextSource(res::IDS_AF_PLOT_PART)),
                         NMeta::MakeRecordDescriber<CPlotData>()),
         BuildReportMemberDescriptor(&T::range,
                                     JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_AF_PRESSURE),
                                                                  MakeResourceTextSource(res::IDS_AF_RANGE)))});
}
