// The member tables of the MP-method kind and its records: what the settings listing and the
// file viewer show of them.

#include "foundation/NMeta.h"
#include "report/model/CPlotData.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/micropore/mp/CMPMethodReportType.h"
#include "reporttypes/surface/thickness/ThicknessDescriptors.h"
#include "resources/ids/MPReport.h"

namespace {

NMeta::TextSource MPLabel(unsigned id) { return MakeResourceTextSource(id); }

// Gives the text of id followed by the text of inner in parentheses, so a member can be told apart
// from others that share its main word.
NMeta::TextSource MPLabelIn(unsigned id, unsigned inner) {
    return JoinTextSourcesParenthesised(MakeResourceTextSource(id), MakeResourceTextSource(inner));
}

// The label functions take an int while the members are stored as 16 or 32 bit integers, so N
// names the stored width and the value is widened before the lookup. The function pointer is
// captured by copy and stays valid after this call returns.
template <class N>
NMeta::Describer MPCode(CStr (*label)(int)) {
    return NMeta::MakeCodeDescriber<N>([label](const N& value) { return label(static_cast<int>(value)); });
}

} // namespace

// Registers from the innermost record outwards: the thickness equations, the column array, the
// plot data, then the method kind that holds them. Each base is registered ahead of the type whose
// table names it.
void RegisterMPReportTypeDescriptors() {
    using K = CMPMethodReportType;
    RegisterThicknessEquationDescriptors();

    using ColumnBase = CColumnArray<MPColumnEnum, 6>;
    RegisterTypeDescriptor<ColumnBase>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&ColumnBase::columns, MPLabel(res::IDS_MP_COLUMNS),
                         NMeta::MakeArrayDescriber<std::uint16_t, 6>(MPCode<std::uint16_t>(MPColumnEnumLabel),
                                                                     [](const int32_t& k) { return MPColumnEnumLabel(k); }))});
    // Adds no member of its own; its table consists of the base's columns.
    RegisterTypeDescriptor<MPColumnArray>(NMeta::DefaultTextSource(), {MakeBaseEntry<MPColumnArray, ColumnBase>()});

    RegisterPlotDataDescriptor();
    using OverlayBase = OverlayPlotData<MPOverlayEnum>;
    RegisterTypeDescriptor<OverlayBase>(NMeta::DefaultTextSource(), {MakeBaseEntry<OverlayBase, CPlotData>()});
    // Quantity and overlayData draw on the same code set, so both use MPOverlayEnumLabel although
    // they are described with different integer widths.
    RegisterTypeDescriptor<MPPlotData>(
        NMeta::DefaultTextSource(),
        {MakeBaseEntry<MPPlotData, OverlayBase>(),
         MakeMemberEntry(&MPPlotData::Quantity, MPLabelIn(res::IDS_MP_QUANTITY, res::IDS_MP_SOURCE),
                         MPCode<std::int32_t>(MPOverlayEnumLabel)),
         MakeMemberEntry(&MPPlotData::overlayData, MPLabel(res::IDS_MP_SOURCE), MPCode<std::uint16_t>(MPOverlayEnumLabel))});

    // A flag is a 16 bit number here, and any value other than 0 reads as yes.
    const auto yesNo = NMeta::MakeCodeDescriber<std::uint16_t>(
        [](const std::uint16_t& v) { return CStr(v != 0 ? res::IDS_MP_YES : res::IDS_MP_NO); });
    RegisterTypeDescriptor<K>(
        MPLabel(res::IDS_MP_TYPE),
        {MakeMemberEntry(&K::m_thicknessCurve, MPLabel(res::IDS_MP_THICKNESS_CURVE),
                         NMeta::MakeCodeDescriber<std::uint32_t>([](const std::uint32_t& v) {
                             // Only 0 means Halsey; every other value is shown as Harkins, the
                             // same split that AppendOptionsItems makes.
                             return CStr(v == 0 ? res::IDS_MP_HALSEY : res::IDS_MP_HARKINS);
                         })),
         BuildReportMemberDescriptor(&K::m_halsey, MPLabel(res::IDS_MP_HALSEY)),
         BuildReportMemberDescriptor(&K::m_harkins, MPLabel(res::IDS_MP_HARKINS)),
         MakeMemberEntry(&K::m_reportFlags, MPLabel(res::IDS_MP_REPORT_FLAGS),
                         NMeta::MakeArrayDescriber<std::uint16_t, 6>(yesNo, [](const int32_t& k) { return MPReportEnumLabel(k); })),
         BuildReportMemberDescriptor(&K::m_columns, MPLabel(res::IDS_MP_COLUMNS)),
         MakeMemberEntry(&K::m_plotData, MPLabel(res::IDS_MP_PLOTS),
                         NMeta::MakeArrayDescriber<MPPlotData, 4>(NMeta::MakeDynamicDescriber<MPPlotData>(),
                                                                 [](const int32_t& k) { return MPPlotEnumLabel(k); })),
         BuildReportMemberDescriptor(&K::range, MPLabelIn(res::IDS_MP_RANGE, res::IDS_MP_PRESSURE))});
}
