// The member tables of the Dubinin kind and of its option records: what the settings listing
// and the file viewer show of them.

#include "foundation/NMeta.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/micropore/dubinin/CDubininReportType.h"
#include "resources/ids/DubininReport.h"

#include <string>

namespace {

using DubininColumnBase = CColumnArray<EDUBColumnEnum, 6>;

NMeta::TextSource DubininLabel(unsigned id) { return MakeResourceTextSource(id); }

// Builds the shape "outer (inner)" as a text source, matching what DubininJoined in
// DubininEnums.cpp builds as a finished CStr. Keep the two shapes alike, since member labels and
// value labels stand side by side in the listing.
NMeta::TextSource DubininLabel(unsigned id, unsigned inner) {
    return JoinTextSourcesParenthesised(MakeResourceTextSource(id), MakeResourceTextSource(inner));
}

// The bracketed part is itself a joined source, so the nesting gives "id (first, second)", as in
// pressure (minimum, Radushkevich) for a fit bound.
NMeta::TextSource DubininLabel(unsigned id, unsigned first, unsigned second) {
    return JoinTextSourcesParenthesised(MakeResourceTextSource(id),
                                        JoinTextSourcesComma(MakeResourceTextSource(first), MakeResourceTextSource(second)));
}

// One bound of a fit range (0 low, 1 high).
SMemberEntry DubininRangeEntry(std::array<double, 2> CDubininReportType::*member, std::size_t bound,
                               const NMeta::TextSource& label) {
    // The closure holds the member pointer and the bound by value, because it outlives this call
    // inside the entry. Its static_cast is unchecked: the object pointer must point to a
    // CDubininReportType, so the entry belongs only in that type's table. A bound other than 0 or
    // 1 would index past the array.
    MemberAccess access = [member, bound](const void* object) -> const void* {
        return &(static_cast<const CDubininReportType*>(object)->*member)[bound];
    };
    return SMemberEntry{NMeta::MakeNumberDescriber<double>(6), label, std::move(access), false, {}};
}

} // namespace

// Builds the tables from the column base up to the report type. Array keys double as enumerator
// values: key 2 of m_methodFlags goes to DUBFlagLabel(2), which is DUB_FLAG_FIT_EXPONENT. A new
// enumerator therefore needs a larger extent here and a case in the matching label function.
void RegisterDubininReportTypeDescriptor() {
    // Collapses any nonzero switch to 1 before asking for the text, so a stored 7 reads the same
    // as a stored 1. This agrees with the report code, which tests these switches with != 0.
    const NMeta::Describer flag =
        NMeta::MakeCodeDescriber<std::uint16_t>([](const std::uint16_t& v) { return NMeta::BoolCodeText(v != 0 ? 1 : 0); });
    // The describer gets the slot number as key and the stored column code as value. Keys are
    // shown one higher than the index, so slot 0 is listed as "1" and slot 5 as "6".
    RegisterTypeDescriptor<DubininColumnBase>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&DubininColumnBase::columns, DubininLabel(res::IDS_DUB_COLUMNS_LABEL),
                         NMeta::MakeArrayDescriber<std::uint16_t, 6>(
                             NMeta::MakeCodeDescriber<std::uint16_t>([](const std::uint16_t& v) { return DUBColumnLabel(v); }),
                             [](const std::int32_t& k) { return CStr::FromUtf8(std::to_string(k + 1)); }))});
    RegisterTypeDescriptor<CDUBColumnArray>(NMeta::DefaultTextSource(), {MakeBaseEntry<CDUBColumnArray, DubininColumnBase>()});
    RegisterTypeDescriptor<CDubXIsoPlotData>(NMeta::DefaultTextSource(), {MakeBaseEntry<CDubXIsoPlotData, CPlotData>()});
    // A fit range has no entry of its own: its two bounds are listed as separate numbers, bound 0
    // under the minimum label and bound 1 under the maximum.
    RegisterTypeDescriptor<CDubininReportType>(
        DubininLabel(res::IDS_DUB_DESCRIPTION),
        {MakeMemberEntry(&CDubininReportType::m_methodFlags, DubininLabel(res::IDS_DUB_METHODS_LABEL),
                         NMeta::MakeArrayDescriber<std::uint16_t, 3>(flag, [](const std::int32_t& k) { return DUBFlagLabel(k); })),
         MakeMemberEntry(&CDubininReportType::m_reportFlags, DubininLabel(res::IDS_DUB_REPORTS_LABEL),
                         NMeta::MakeArrayDescriber<std::uint16_t, 4>(
                             NMeta::MakeNumberDescriber<std::uint16_t>(6), [](const std::int32_t& k) { return DUBReportLabel(k); })),
         MakeMemberEntry(&CDubininReportType::m_exponent, DubininLabel(res::IDS_DUB_DOUBLES_LABEL),
                         NMeta::MakeArrayDescriber<double, 1>(NMeta::MakeNumberDescriber<double>(6),
                                                              [](const std::int32_t& k) { return DUBDoubleLabel(k); })),
         BuildReportMemberDescriptor(&CDubininReportType::m_porePlotData,
                                     DubininLabel(res::IDS_DUB_PLOT_OPTIONS, res::IDS_DUB_WORD_DISTRIBUTION, res::IDS_DUB_WORD_PORE)),
         BuildReportMemberDescriptor(&CDubininReportType::m_isoPlotData,
                                     DubininLabel(res::IDS_DUB_PLOT_OPTIONS, res::IDS_DUB_WORD_ISOTHERM,
                                                  res::IDS_DUB_WORD_TRANSFORMED)),
         DubininRangeEntry(&CDubininReportType::m_radRange, 0,
                           DubininLabel(res::IDS_DUB_WORD_PRESSURE, res::IDS_DUB_WORD_MINIMUM, res::IDS_DUB_RADUSHKEVICH)),
         DubininRangeEntry(&CDubininReportType::m_radRange, 1,
                           DubininLabel(res::IDS_DUB_WORD_PRESSURE, res::IDS_DUB_WORD_MAXIMUM, res::IDS_DUB_RADUSHKEVICH)),
         DubininRangeEntry(&CDubininReportType::m_astRange, 0,
                           DubininLabel(res::IDS_DUB_WORD_PRESSURE, res::IDS_DUB_WORD_MINIMUM, res::IDS_DUB_ASTAKHOV)),
         DubininRangeEntry(&CDubininReportType::m_astRange, 1,
                           DubininLabel(res::IDS_DUB_WORD_PRESSURE, res::IDS_DUB_WORD_MAXIMUM, res::IDS_DUB_ASTAKHOV)),
         BuildReportMemberDescriptor(&CDubininReportType::m_columns, DubininLabel(res::IDS_DUB_COLUMNS_LABEL)),
         BuildReportMemberDescriptor(&CDubininReportType::m_adsParameters, DubininLabel(res::IDS_DUB_ADSORPTIVES_LABEL)),
         BuildReportMemberDescriptor(&CDubininReportType::range,
                                     DubininLabel(res::IDS_DUB_RANGE_LABEL, res::IDS_DUB_WORD_PRESSURE))});
}
