// The t-plot kind's member table: what the settings listing and the file viewer show of it.

#include "foundation/NMeta.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"
#include "resources/ids/TPlotReport.h"
#include "resources/ids/ThicknessEquations.h"

// Lists the settings in the order WriteBody stores them. A member that is added to the class shows
// up in this table only when it gets an entry here as well.
void RegisterTPlotReportTypeDescriptor() {
    // The two switches are 16-bit integers and not bools, so their text comes from a code
    // describer; one describer serves both.
    const NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText);
    auto label = [](unsigned id) { return MakeResourceTextSource(id); };
    // Puts the second text in parentheses after the first, which tells apart entries that share a
    // main label, such as the source and the value of the total area.
    auto labelIn = [](unsigned id, unsigned inner) {
        return JoinTextSourcesParenthesised(MakeResourceTextSource(id), MakeResourceTextSource(inner));
    };
    // The array describer's size of 3 has to match m_TPlotParams, and it names each slot by
    // passing the index to TPlotEnumText. The equation type and the area source are described by
    // text functions because their stored values are bare codes. The results of a run, such as
    // m_Calcs and the notices, have no entry, since they are not settings.
    RegisterTypeDescriptor<CTPlotReportType>(
        label(res::IDS_TPLOT_CLASS_LABEL),
        {MakeMemberEntry(&CTPlotReportType::m_EquationType, label(res::IDS_TPLOT_EQUATION_LABEL),
                         NMeta::MakeCodeDescriber<CThicknessFunction::EType>(
                             [](const CThicknessFunction::EType& type) { return ThicknessTypeText(type); })),
         BuildReportMemberDescriptor(&CTPlotReportType::m_Halsey, label(res::IDS_THK_KIND_HALSEY)),
         BuildReportMemberDescriptor(&CTPlotReportType::m_HarkinsJura, label(res::IDS_THK_KIND_HARKINS_JURA)),
         BuildReportMemberDescriptor(&CTPlotReportType::m_PlotData,
                                     labelIn(res::IDS_TPLOT_PLOT_OPTIONS, res::IDS_TPLOT_PLOT_PART)),
         MakeMemberEntry(&CTPlotReportType::m_TPlotParams, label(res::IDS_TPLOT_PARAMS_LABEL),
                         NMeta::MakeArrayDescriber<double, 3>(NMeta::MakeNumberDescriber<double>(6),
                                                              [](const int32_t& k) { return TPlotEnumText(k); })),
         MakeMemberEntry(&CTPlotReportType::m_ShowTable, label(res::IDS_TPLOT_TABLE_PART), yesNo),
         MakeMemberEntry(&CTPlotReportType::m_ShowPlot, label(res::IDS_TPLOT_PLOT_PART), yesNo),
         BuildReportMemberDescriptor(&CTPlotReportType::m_CarbonBlack, label(res::IDS_THK_KIND_CARBON_BLACK)),
         BuildReportMemberDescriptor(&CTPlotReportType::range, labelIn(res::IDS_TPLOT_RANGE, res::IDS_TPLOT_RANGE_PRESSURE)),
         BuildReportMemberDescriptor(&CTPlotReportType::m_BroekhoffDeBoer, label(res::IDS_THK_KIND_BROEKHOFF_DE_BOER)),
         BuildReportMemberDescriptor(&CTPlotReportType::m_UserDefined, label(res::IDS_THK_KIND_USER)),
         BuildReportMemberDescriptor(&CTPlotReportType::m_KrukJaroniecSayari, label(res::IDS_THK_KIND_KJS)),
         MakeMemberEntry(&CTPlotReportType::m_TotalAreaSource, labelIn(res::IDS_TPLOT_TOTAL_AREA, res::IDS_TPLOT_SOURCE),
                         NMeta::MakeCodeDescriber<std::int16_t>(
                             [](const std::int16_t& source) { return TPlotTotAreaEnumText(source); })),
         MakeMemberEntry(&CTPlotReportType::m_EnteredArea, labelIn(res::IDS_TPLOT_TOTAL_AREA, res::IDS_TPLOT_ENTERED),
                         NMeta::MakeQuantityDescriber())});
}
