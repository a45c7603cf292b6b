// The Langmuir kind's member table: what the settings listing and the file viewer show of it.

#include "foundation/NMeta.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "resources/ids/LangmuirReport.h"
#include "resources/ids/PressureRange.h"
#include "resources/ids/SurfaceReports.h"

// Registers one descriptor for the Langmuir kind, pairing each listed member with a label and,
// where the value is plain, a describer that turns it into text. Members with a structure of their
// own (the plots, the pressure table, the range) go through BuildReportMemberDescriptor, the flags
// and the fit limits through MakeMemberEntry. Calculated members such as the fit and the surface
// area have no entry.
void RegisterLangmuirReportTypeDescriptor() {
    // Made for std::int16_t codes and shared by the four flag entries.
    const NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText);
    // These three texts are first halves of joined labels, so two entries can share one and differ
    // in the part in parentheses; `reportPressures` also stands alone as the label of its flag.
    const NMeta::TextSource plotOptions = MakeResourceTextSource(res::IDS_LANGMUIR_PLOT_OPTIONS);
    const NMeta::TextSource fitWindow = MakeResourceTextSource(res::IDS_LANGMUIR_FIT_WINDOW);
    const NMeta::TextSource reportPressures = MakeResourceTextSource(res::IDS_LANGMUIR_REPORT_PRESSURES);

    // A setting added to the class stays out of the descriptor until it gets an entry in this
    // list.
    RegisterTypeDescriptor<CLangmuirReportType>(
        MakeResourceTextSource(res::IDS_LANGMUIR_CLASS_LABEL),
        {BuildReportMemberDescriptor(&CLangmuirReportType::m_TransformPlot,
                                     JoinTextSourcesParenthesised(plotOptions, MakeResourceTextSource(res::IDS_LANGMUIR_PLOT_PART))),
         MakeMemberEntry(&CLangmuirReportType::m_ShowTable, MakeResourceTextSource(res::IDS_LANGMUIR_TABLE_PART), yesNo),
         MakeMemberEntry(&CLangmuirReportType::m_ShowTransformPlot, MakeResourceTextSource(res::IDS_LANGMUIR_PLOT_PART),
                         yesNo),
         MakeMemberEntry(&CLangmuirReportType::m_ShowIsothermPlot, MakeResourceTextSource(res::IDS_LANGMUIR_ISOTHERM_PART),
                         yesNo),
         BuildReportMemberDescriptor(&CLangmuirReportType::m_IsothermPlot,
                                     JoinTextSourcesParenthesised(plotOptions,
                                                                  MakeResourceTextSource(res::IDS_LANGMUIR_ISOTHERM_PART))),
         BuildReportMemberDescriptor(&CLangmuirReportType::m_ReportPressures,
                                     JoinTextSourcesParenthesised(reportPressures,
                                                                  MakeResourceTextSource(res::IDS_LANGMUIR_PRESSURE_ROWS))),
         BuildReportMemberDescriptor(&CLangmuirReportType::range,
                                     JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_RANGE_PRESSURE),
                                                                  MakeResourceTextSource(res::IDS_SURF_RANGE_LABEL))),
         MakeMemberEntry(&CLangmuirReportType::m_LangmuirFrom,
                         JoinTextSourcesParenthesised(fitWindow, MakeResourceTextSource(res::IDS_LANGMUIR_MINIMUM)),
                         NMeta::MakeNumberDescriber<double>(6)),
         MakeMemberEntry(&CLangmuirReportType::m_LangmuirTo,
                         JoinTextSourcesParenthesised(fitWindow, MakeResourceTextSource(res::IDS_LANGMUIR_MAXIMUM)),
                         NMeta::MakeNumberDescriber<double>(6)),
         MakeMemberEntry(&CLangmuirReportType::m_UseReportPressures, reportPressures, yesNo)});
}
