// The Freundlich kind's member table: what the settings listing and the file viewer show of it.
// The range is not listed.

#include "foundation/NMeta.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "resources/ids/FreundlichReport.h"

// Registers one entry for each setting of CFreundlichReportType that a listing may show, made of a
// member pointer, a text and a describer for the value. Because the entries hold member pointers,
// registering needs no report object and reads no setting. The figures of a run, such as m_Fit and
// m_ExponentN, get no entry.
void RegisterFreundlichReportTypeDescriptor() {
    // The on/off settings are std::int16_t, not bool, so the describer is made for that type; a
    // flag of another width would need its own.
    const NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText);
    const NMeta::Describer plot = NMeta::MakeRecordDescriber<CPlotData>();
    // Serves two entries: alone it names the capacity, and with a second text in parentheses it
    // names the flag that switches the capacity on.
    const NMeta::TextSource monolayer = MakeResourceTextSource(res::IDS_FT_MONOLAYER);
    const NMeta::TextSource plotOptions = MakeResourceTextSource(res::IDS_FT_PLOT_OPTIONS);
    const NMeta::TextSource switches = MakeResourceTextSource(res::IDS_FT_SWITCH);
    using T = CFreundlichReportType;
    // The list holds ten entries, the number the header states; keep the two in step.
    RegisterTypeDescriptor<T>(
        MakeResourceTextSource(res::IDS_FREUNDLICH_CLASS),
        {MakeMemberEntry(&T::m_fUseMonolayerCapacity,
                         JoinTextSourcesParenthesised(monolayer, MakeResourceTextSource(res::IDS_FT_USED)), yesNo),
         MakeMemberEntry(&T::m_MonolayerCapacity, monolayer, NMeta::MakeQuantityDescriber()),
         MakeMemberEntry(&T::m_fTabularReport, MakeResourceTextSource(res::IDS_FT_TABLE_PART), yesNo),
         MakeMemberEntry(&T::m_fFreundlichPlot, MakeResourceTextSource(res::IDS_FT_PLOT_PART), yesNo),
         MakeMemberEntry(&T::m_FreundlichPlotOptions,
                         JoinTextSourcesParenthesised(plotOptions, MakeResourceTextSource(res::IDS_FT_PLOT_PART)), plot),
         MakeMemberEntry(&T::m_fIsothermPlot, MakeResourceTextSource(res::IDS_FT_ISOTHERM_PLOT), yesNo),
         MakeMemberEntry(&T::m_IsothermPlotOptions,
                         JoinTextSourcesParenthesised(plotOptions, MakeResourceTextSource(res::IDS_FT_ISOTHERM)), plot),
         MakeMemberEntry(&T::m_fSwitch3610,
                         JoinTextSourcesParenthesised(switches, MakeResourceTextSource(res::IDS_FT_SWITCH_3610)), yesNo),
         MakeMemberEntry(&T::m_fSwitch3611,
                         JoinTextSourcesParenthesised(switches, MakeResourceTextSource(res::IDS_FT_SWITCH_3611)), yesNo),
         MakeMemberEntry(&T::m_fSwitch3612,
                         JoinTextSourcesParenthesised(switches, MakeResourceTextSource(res::IDS_FT_SWITCH_3612)), yesNo)});
}
