// The member tables of the BJH records: the column choice, the plot record, the settings of the
// kinds (twenty entries) and the two leaves, which hold nothing of their own. Transient results
// and notices are not described.

#include "foundation/NMeta.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/mesopore/bjh/CBJHAdReportType.h"
#include "reporttypes/mesopore/bjh/CBJHDesReportType.h"
#include "resources/ids/BJHReport.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/MesoporeReport.h"

#include <boost/format.hpp>

namespace {

using NMeta::TextSource;

// Gives a source, not a text: the string is made when the source is called with (), as the join in
// GetPlotXAxisLabel does at once.
TextSource DescText(unsigned id) { return MakeResourceTextSource(id); }
// Reads as head (inner).
TextSource DescParen(unsigned head, unsigned inner) { return JoinTextSourcesParenthesised(DescText(head), DescText(inner)); }
// Reads as head (a, b), the comma join being nested inside the parentheses.
TextSource DescParen2(unsigned head, unsigned a, unsigned b) {
    return JoinTextSourcesParenthesised(DescText(head), JoinTextSourcesComma(DescText(a), DescText(b)));
}

// Indexes are stored from 0 but shown from 1, so entry 0 reads "1".
CStr DescNumbered(const std::int32_t& k) { return CStr(boost::wformat(L"%u") % static_cast<unsigned>(k + 1)); }

// Any nonzero value takes the first text, so a stored 2 reads the same as 1.
CStr DescYesNo(const std::uint16_t& value) { return CStr(value != 0 ? 10348u : 10349u); }

// Bridges settings described as 16-bit values and the label functions, which take a reference to
// their enumeration. The cast does no range check: a value outside the enumeration reaches the
// label function, which must answer it, as those in BJHEnums do with the no-value text.
template <class E>
NMeta::Describer DescEnum16(CStr (*label)(const E&)) {
    return NMeta::MakeCodeDescriber<std::uint16_t>(
        [label](const std::uint16_t& v) { return label(static_cast<E>(v)); });
}

} // namespace

// Values 2 and 3 are the reversed forms of 0 and 1 and are composed from two texts. A value above
// 4 gets the no-value text, so an odd stored setting can still be described.
CStr GetPlotXAxisLabel(std::uint16_t value) {
    auto join = [](unsigned a, unsigned b) { return JoinTextSourcesComma(DescText(a), DescText(b))(); };
    switch (value) {
    case 0: return CStr(res::IDS_BJH_X_LOG);
    case 1: return CStr(res::IDS_BJH_X_LINEAR);
    case 2: return join(res::IDS_BJH_X_LOG, res::IDS_BJH_X_REVERSED);
    case 3: return join(res::IDS_BJH_X_LINEAR, res::IDS_BJH_X_REVERSED);
    case 4: return CStr(res::IDS_BJH_X_OTHER);
    default: return CStr(res::IDS_META_NO_VALUE);
    }
}

// Builds the tables from the shared parts up to the leaves: column array, plot record, common
// settings, then the two kinds. Derived types repeat nothing but point to their base with
// MakeBaseEntry. Members are listed by hand, so a new setting is not described until it gets an
// entry here.
void RegisterBJHReportTypeDescriptors() {
    using namespace res;
    using Columns = CColumnArray<BJHColumnEnum, 6>;
    // The array is a member of the template base, so it is described there and BJHColumnArray
    // reaches it through its base entry. The length 6 must match the template argument.
    RegisterTypeDescriptor<Columns>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&Columns::columns, DescText(IDS_BJH_DESC_COLUMNS),
                         NMeta::MakeArrayDescriber<std::uint16_t, 6>(DescEnum16<BJHColumnEnum>(&GetBJHColumnLabel), &DescNumbered))});
    RegisterTypeDescriptor<BJHColumnArray>(NMeta::DefaultTextSource(), {MakeBaseEntry<BJHColumnArray, Columns>()});

    // The axis and plot-kind members are 16-bit codes turned into words; the inherited part of the
    // record comes from the CPlotData entry.
    RegisterTypeDescriptor<CBJHPlotData>(
        NMeta::DefaultTextSource(),
        {MakeBaseEntry<CBJHPlotData, CPlotData>(),
         MakeMemberEntry(&CBJHPlotData::xAxis, DescParen(IDS_BJH_DESC_X_AXIS, IDS_BJH_DESC_AXIS_LIMITS),
                         NMeta::MakeCodeDescriber<std::uint16_t>([](const std::uint16_t& v) { return GetPlotXAxisLabel(v); })),
         MakeMemberEntry(&CBJHPlotData::plotKind, DescParen(IDS_BJH_DESC_PLOT, IDS_BJH_DESC_OVERLAY),
                         DescEnum16<BJHPlotDataEnum>(&GetBJHPlotDataLabel)),
         // The overlay choice lives in the template base: reached through the plot record itself.
         SMemberEntry{DescEnum16<BJHPlotDataEnum>(&GetBJHPlotDataLabel), DescText(IDS_BJH_DESC_OVERLAY),
                      [](const void* object) -> const void* { return &static_cast<const CBJHPlotData*>(object)->overlayData; },
                      false, {}}});

    using Kind = CBJHBaseReportType;
    // One describer serves the three plain numbers below: both pore-size limits and the open-end
    // fraction.
    const NMeta::Describer number = NMeta::MakeNumberDescriber<double>(14);
    // The settings of all the thickness equations are described, not just those of the one
    // thicknessType selects. The array lengths 8 and 6 must match reportParts and plots; their
    // elements are named by the part and plot labels rather than by number, so a reordered array
    // would show its values under the wrong names.
    RegisterTypeDescriptor<Kind>(
        NMeta::DefaultTextSource(),
        {MakeMemberEntry(&Kind::thicknessType, DescText(IDS_BJH_DESC_THICKNESS),
                         NMeta::MakeCodeDescriber<std::int32_t>([](const std::int32_t& v) {
                             // The range is tested before the cast, so a stored number outside the
                             // enumeration becomes the no-value text and never reaches
                             // ThicknessTypeText. The test takes KrukJaroniecSayari as the highest
                             // type; one added after it would need this bound raised.
                             return v >= 0 && v <= CThicknessFunction::KrukJaroniecSayari
                                        ? ThicknessTypeText(static_cast<CThicknessFunction::EType>(v))
                                        : CStr(IDS_META_NO_VALUE);
                         })),
         BuildReportMemberDescriptor(&Kind::halsey, DescText(IDS_BJH_DESC_HALSEY)),
         BuildReportMemberDescriptor(&Kind::harkinsJura, DescText(IDS_BJH_DESC_HARKINS)),
         BuildReportMemberDescriptor(&Kind::carbonBlack, DescText(IDS_BJH_DESC_CARBON)),
         BuildReportMemberDescriptor(&Kind::broekhoffDeBoer, DescText(IDS_BJH_DESC_BDB)),
         BuildReportMemberDescriptor(&Kind::userDefined, DescText(IDS_BJH_DESC_USER)),
         BuildReportMemberDescriptor(&Kind::krukJaroniecSayari, DescText(IDS_BJH_DESC_KJS)),
         MakeMemberEntry(&Kind::minPoreSize, DescParen2(IDS_BJH_WORD_SIZE, IDS_BJH_WORD_PORE, IDS_BJH_DESC_MINIMUM), number),
         MakeMemberEntry(&Kind::maxPoreSize, DescParen2(IDS_BJH_WORD_SIZE, IDS_BJH_WORD_PORE, IDS_BJH_DESC_MAXIMUM), number),
         MakeMemberEntry(&Kind::openEndFraction, DescParen(IDS_BJH_DESC_OPEN_END, IDS_BJH_WORD_PORE), number),
         MakeMemberEntry(&Kind::reportParts, DescText(IDS_BJH_DESC_PARTS),
                         NMeta::MakeArrayDescriber<std::uint16_t, 8>(
                             NMeta::MakeCodeDescriber<std::uint16_t>(&DescYesNo),
                             [](const std::int32_t& k) { return GetBJHReportLabel(static_cast<BJHReportEnum>(k)); })),
         MakeMemberEntry(&Kind::tabularMode, DescText(IDS_BJH_DESC_TABULAR), DescEnum16<BJHTabularReportEnum>(&GetBJHTabularReportLabel)),
         MakeMemberEntry(&Kind::smoothDerivatives, DescText(IDS_BJH_DESC_SMOOTH), NMeta::MakeCodeDescriber<std::uint16_t>(&DescYesNo)),
         MakeMemberEntry(&Kind::correction, DescText(IDS_BJH_DESC_CORRECTION),
                         NMeta::MakeCodeDescriber<CBJHCalc::ECorrection>(&GetBJHCorrectionLabel)),
         MakeMemberEntry(&Kind::cumulativeDirection, DescText(IDS_BJH_WORD_CUMULATIVE),
                         DescEnum16<ECumPlotDataEnum>(&GetCumPlotDataLabel)),
         MakeMemberEntry(&Kind::fixedPores, DescParen(IDS_BJH_DESC_FIXED, IDS_BJH_WORD_PORE),
                         NMeta::MakeTableDescriber<CFixedPoreTable>(NMeta::MakeDynamicDescriber<CFixedPoreData>(), &DescNumbered)),
         BuildReportMemberDescriptor(&Kind::adsParameters, DescText(IDS_BJH_DESC_ADSORPTIVES)),
         BuildReportMemberDescriptor(&Kind::columns, DescText(IDS_BJH_DESC_COLUMNS)),
         MakeMemberEntry(&Kind::plots, DescText(IDS_BJH_DESC_PLOTS),
                         NMeta::MakeArrayDescriber<CBJHPlotData, 6>(
                             NMeta::MakeDynamicDescriber<CBJHPlotData>(),
                             [](const std::int32_t& k) { return GetBJHPlotLabel(static_cast<BJHPlotEnum>(k)); })),
         BuildReportMemberDescriptor(&Kind::range, DescParen(IDS_BJH_DESC_RANGE, IDS_BJH_WORD_RANGE))});

    // The leaves differ in their class title alone; every setting is reached through the base
    // entry.
    RegisterTypeDescriptor<CBJHAdReportType>(DescText(IDS_BJH_CLASS_AD), {MakeBaseEntry<CBJHAdReportType, Kind>()});
    RegisterTypeDescriptor<CBJHDesReportType>(DescText(IDS_BJH_CLASS_DES), {MakeBaseEntry<CBJHDesReportType, Kind>()});
}
