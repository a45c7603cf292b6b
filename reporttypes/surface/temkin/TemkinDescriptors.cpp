// The Temkin kind's member table: what the settings listing and the file viewer show of it.

#include "foundation/NMeta.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"
#include "resources/ids/FreundlichReport.h"

// Registers the member table of CTemkinReportType: each entry ties a member pointer to a label
// text source and to the describer that renders its value. The describers and the label fragments
// used more than once are built first, and the list at the end combines them. A value and the flag
// that switches it on share one fragment, so their labels stay in step.
void RegisterTemkinReportTypeDescriptor() {
    // The flags are 16-bit integers, not bool, so the yes/no describer is made for that type.
    const NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText);
    // Used for the three switches only, which are listed as numbers although their names carry the
    // same prefix as the yes/no flags.
    const NMeta::Describer number = NMeta::MakeNumberDescriber<std::int16_t>(6);
    const NMeta::Describer plot = NMeta::MakeRecordDescriber<CPlotData>();
    const NMeta::TextSource used = MakeResourceTextSource(res::IDS_FT_USED);
    const NMeta::TextSource monolayer = MakeResourceTextSource(res::IDS_FT_MONOLAYER);
    const NMeta::TextSource heat = MakeResourceTextSource(res::IDS_FT_HEAT);
    // Joined with each plot's own name, so that the two option records get different labels.
    const NMeta::TextSource plotOptions = MakeResourceTextSource(res::IDS_FT_PLOT_OPTIONS);
    const NMeta::TextSource switches = MakeResourceTextSource(res::IDS_FT_SWITCH);
    using T = CTemkinReportType;
    // A new member gets no entry by itself: it has to be added here. The range goes through
    // BuildReportMemberDescriptor instead of MakeMemberEntry and takes no describer from above.
    RegisterTypeDescriptor<T>(
        MakeResourceTextSource(res::IDS_TEMKIN_CLASS),
        {MakeMemberEntry(&T::m_fUseMonolayerCapacity, JoinTextSourcesParenthesised(monolayer, used), yesNo),
         MakeMemberEntry(&T::m_MonolayerCapacity, monolayer, NMeta::MakeQuantityDescriber()),
         MakeMemberEntry(&T::m_fUseHeatOfAdsorption, JoinTextSourcesParenthesised(heat, used), yesNo),
         MakeMemberEntry(&T::m_HeatOfAdsorption, heat, NMeta::MakeQuantityDescriber()),
         MakeMemberEntry(&T::m_fTabularReport, MakeResourceTextSource(res::IDS_FT_TABLE_PART), yesNo),
         MakeMemberEntry(&T::m_fTemkinPlot, MakeResourceTextSource(res::IDS_FT_PLOT_PART), yesNo),
         MakeMemberEntry(&T::m_TemkinPlotOptions,
                         JoinTextSourcesParenthesised(plotOptions, MakeResourceTextSource(res::IDS_FT_PLOT_PART)), plot),
         MakeMemberEntry(&T::m_fIsothermPlot, MakeResourceTextSource(res::IDS_FT_ISOTHERM_PLOT), yesNo),
         MakeMemberEntry(&T::m_IsothermPlotOptions,
                         JoinTextSourcesParenthesised(plotOptions, MakeResourceTextSource(res::IDS_FT_ISOTHERM)), plot),
         MakeMemberEntry(&T::m_fSwitch3610,
                         JoinTextSourcesParenthesised(switches, MakeResourceTextSource(res::IDS_FT_SWITCH_3610)), number),
         MakeMemberEntry(&T::m_fSwitch3611,
                         JoinTextSourcesParenthesised(switches, MakeResourceTextSource(res::IDS_FT_SWITCH_3611)), number),
         MakeMemberEntry(&T::m_fSwitch3612,
                         JoinTextSourcesParenthesised(switches, MakeResourceTextSource(res::IDS_FT_SWITCH_3612)), number),
         BuildReportMemberDescriptor(&T::range,
                                     JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_TEMKIN_RANGE),
                                                                  MakeResourceTextSource(res::IDS_TEMKIN_RANGE_PRESSURE)))});
}
