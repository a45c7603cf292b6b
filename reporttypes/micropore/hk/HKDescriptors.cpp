// The member tables of the Horvath-Kawazoe kind and its records: what the settings listing and
// the file viewer show of them.

#include "foundation/NMeta.h"
#include "report/model/CPlotData.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/micropore/hk/CHKReportType.h"
#include "resources/ids/HKReport.h"

namespace {

NMeta::TextSource HKLabel(unsigned id) { return MakeResourceTextSource(id); }

// Gives the label in the form "text (inner)", as HKJoinedLabel does, but as a text source for the
// member tables.
NMeta::TextSource HKLabelIn(unsigned id, unsigned inner) {
    return JoinTextSourcesParenthesised(MakeResourceTextSource(id), MakeResourceTextSource(inner));
}

// Fits a label function that takes an int to a member stored as code type N. The label function
// also decides what an unknown code shows.
template <class N>
NMeta::Describer HKCode(CStr (*label)(int)) {
    return NMeta::MakeCodeDescriber<N>([label](const N& value) { return label(static_cast<int>(value)); });
}

// Turns the zero-based index into the position shown: 0 gives "1" and 5 gives "6".
CStr HKPosition(const int32_t& k) { return CStr::FromUtf8(std::to_string(static_cast<unsigned>(k) + 1u)); }

} // namespace

void RegisterHKReportTypeDescriptors() {
    using K = CHKReportType;
    // The flags are stored unsigned, and the cast hands them to BoolCodeText as signed 16-bit
    // codes.
    const auto yesNo16 = [] {
        return NMeta::MakeCodeDescriber<std::uint16_t>(
            [](const std::uint16_t& v) { return NMeta::BoolCodeText(static_cast<std::int16_t>(v)); });
    };

    using ColumnBase = CColumnArray<HKColumnEnum, 6>;
    // The six columns are described on the base template, and HKColumnArray below adds nothing but
    // the link to it. The 6 has to agree with the template argument in ColumnBase.
    RegisterTypeDescriptor<ColumnBase>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&ColumnBase::columns, HKLabel(res::IDS_HK_COLUMNS),
                         NMeta::MakeArrayDescriber<std::uint16_t, 6>(HKCode<std::uint16_t>(HKColumnEnumLabel), HKPosition))});
    RegisterTypeDescriptor<HKColumnArray>(NMeta::DefaultTextSource(), {MakeBaseEntry<HKColumnArray, ColumnBase>()});

    RegisterPlotDataDescriptor();
    using OverlayBase = OverlayPlotData<HKOverlayEnum>;
    // Each level of the plot data lists its own members and reaches the inherited ones through its
    // base entry: HKPlotData to OverlayBase to CPlotData.
    RegisterTypeDescriptor<OverlayBase>(NMeta::DefaultTextSource(), {MakeBaseEntry<OverlayBase, CPlotData>()});
    // Quantity is described as a 32-bit code and overlayData as a 16-bit one. Both use the overlay
    // labels, so a 2 reads as the cumulative volume in either.
    RegisterTypeDescriptor<HKPlotData>(
        NMeta::DefaultTextSource(),
        {MakeBaseEntry<HKPlotData, OverlayBase>(),
         MakeMemberEntry(&HKPlotData::Quantity, HKLabelIn(res::IDS_HK_QUANTITY, res::IDS_HK_SOURCE),
                         HKCode<std::int32_t>(HKOverlayEnumLabel)),
         MakeMemberEntry(&HKPlotData::overlayData, HKLabel(res::IDS_HK_SOURCE), HKCode<std::uint16_t>(HKOverlayEnumLabel))});

    RegisterPhysParameterDescriptors();
    // This entry is built by hand because m_physParams is a unique_ptr: the getter follows the
    // pointer, so the describer gets the record itself. The object address must be that of the
    // CHKReportType, as the cast from void* cannot adjust for a base class.
    SMemberEntry physParams{NMeta::MakeRecordDescriber<CHKPhysicalParams>(), HKLabel(res::IDS_HK_ADSORPTIVE),
                            [](const void* object) -> const void* {
                                return static_cast<const K*>(object)->m_physParams.get();
                            },
                            false,
                            {}};
    // Array members are labelled by index: flag 3 takes the summary label and plot 0 the
    // cumulative one. The sizes 4 and 2 repeat those of the members in the class and must change
    // with them.
    RegisterTypeDescriptor<K>(
        HKLabel(res::IDS_HK_TITLE),
        {MakeMemberEntry(&K::m_reportFlags, HKLabel(res::IDS_HK_REPORT_FLAGS),
                         NMeta::MakeArrayDescriber<std::uint16_t, 4>(yesNo16(), [](const int32_t& k) { return HKReportEnumLabel(k); })),
         MakeMemberEntry(&K::m_ipSelection, HKLabel(res::IDS_HK_INTERACTION), HKCode<EHK_IPSelections>(HKIPSelectionLabel)),
         MakeMemberEntry(&K::m_enteredIP, HKLabelIn(res::IDS_HK_INTERACTION, res::IDS_HK_ENTERED),
                         NMeta::MakeNumberDescriber<double>(3, [](const double& v) { return DHKEnteredIP(v).Format(); })),
         MakeMemberEntry(&K::m_poreModel, HKLabelIn(res::IDS_HK_PORE_MODEL, res::IDS_HK_PORE),
                         HKCode<CHKCalc::EPoreModel>(HKPoreModelLabel)),
         MakeMemberEntry(&K::m_loadingCorrection, HKLabelIn(res::IDS_HK_CORRECTION, res::IDS_HK_LOADING), yesNo16()),
         physParams,
         BuildReportMemberDescriptor(&K::m_columns, HKLabel(res::IDS_HK_COLUMNS)),
         MakeMemberEntry(&K::m_plots, HKLabel(res::IDS_HK_PLOTS),
                         NMeta::MakeArrayDescriber<HKPlotData, 2>(NMeta::MakeDynamicDescriber<HKPlotData>(),
                                                                 [](const int32_t& k) { return HKPlotEnumLabel(k); })),
         BuildReportMemberDescriptor(&K::range, HKLabelIn(res::IDS_HK_RANGE, res::IDS_HK_PRESSURE)),
         MakeMemberEntry(&K::m_smoothDifferential, HKLabel(res::IDS_HK_SMOOTHING), yesNo16())});
}
