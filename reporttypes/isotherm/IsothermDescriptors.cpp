// The isotherm kind's member table and its enumeration labels.

#include "foundation/NMeta.h"
#include "reporttypes/isotherm/CIsothermReportType.h"
#include "resources/ids/IsothermReport.h"

#include <vector>

namespace {

// Shared lookup for the label functions below: the value is a position in the list, and one
// outside it gives the no-label text. Only the chosen source is called, so the others are built
// but never turned into text.
CStr IsoLabel(const std::vector<NMeta::TextSource>& labels, int value) {
    if (value < 0 || static_cast<std::size_t>(value) >= labels.size()) return CStr(res::IDS_PLOT_NO_LABEL);
    return labels[static_cast<std::size_t>(value)]();
}

NMeta::TextSource IsoText(unsigned id) { return MakeResourceTextSource(id); }

NMeta::TextSource IsoComma(unsigned a, unsigned b) { return JoinTextSourcesComma(IsoText(a), IsoText(b)); }

NMeta::TextSource IsoParen(unsigned a, const NMeta::TextSource& b) { return JoinTextSourcesParenthesised(IsoText(a), b); }

// Wraps a plain label function in the form the array describers take. The pointer is captured by
// value, so the result stays usable after this call returns.
NMeta::IndexText IsoIndexLabels(CStr (*label)(int)) {
    return [label](const std::int32_t& index) { return label(index); };
}

} // namespace

// The position of a label is the index into branchFlags, so the two must keep the same order.
CStr GetIsothermBranchLabel(int value) {
    return IsoLabel({IsoText(res::IDS_ISO_ADSORPTION), IsoText(res::IDS_ISO_DESORPTION)}, value);
}

// These six labels follow the indices of partFlags: 1 is the linear plot and 3 the linear plot
// over absolute pressure. Reordering them would put the wrong name beside a stored flag without
// any error.
CStr GetIsothermPartLabel(int value) {
    return IsoLabel({IsoText(res::IDS_ISO_TABULAR), IsoText(res::IDS_ISO_LINEAR), IsoText(res::IDS_ISO_LOG),
                     IsoComma(res::IDS_ISO_LINEAR, res::IDS_ISO_ABSOLUTE), IsoComma(res::IDS_ISO_LOG, res::IDS_ISO_ABSOLUTE),
                     IsoText(res::IDS_ISO_COMPOSITION_PLOT)},
                    value);
}

// One label for each of the three tabularOptions entries, again by index.
CStr GetIsothermTabularLabel(int value) {
    return IsoLabel({IsoComma(res::IDS_ISO_TAB_TIME_PREFIX, res::IDS_ISO_TAB_TIME),
                     IsoComma(res::IDS_ISO_TAB_TIME_PREFIX, res::IDS_ISO_TAB_ELAPSED), IsoText(res::IDS_ISO_COMPOSITION)},
                    value);
}

// Here the position is the stored mode itself: 0 is as measured, 1 per BET area and 2 per entered
// area.
CStr GetIsothermVolAdsLabel(int value) {
    return IsoLabel({IsoText(res::IDS_ISO_AS_MEASURED), IsoParen(res::IDS_ISO_PER_AREA, IsoText(res::IDS_ISO_BET_AREA)),
                     IsoParen(res::IDS_ISO_PER_AREA, IsoText(res::IDS_ISO_ENTERED_AREA))},
                    value);
}

// The value is the stored interPlotType: 0 gives the relative label, 1 the absolute one and 2
// composition.
CStr GetIsothermInterPlotLabel(int value) {
    return IsoLabel({IsoComma(res::IDS_ISO_INTER_PREFIX, res::IDS_ISO_RELATIVE),
                     IsoComma(res::IDS_ISO_INTER_PREFIX, res::IDS_ISO_ABSOLUTE), IsoText(res::IDS_ISO_COMPOSITION)},
                    value);
}

// Ties each described member to a label and to a describer that turns its value into text. A
// member added to the report without an entry here is not part of this table.
void RegisterIsothermReportTypeDescriptor() {
    // The plot record's own descriptor is registered first, because five of the members below are
    // described as CPlotData records.
    RegisterPlotDataDescriptor();
    const NMeta::Describer plot = NMeta::MakeRecordDescriber<CPlotData>();
    // One describer serves the three flag arrays, whose int16 entries are shown as yes or no.
    const NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText);
    const NMeta::TextSource plotOptions = IsoText(res::IDS_PLOT_CLASS);
    // Both label helpers hold `plotOptions` by reference, so they may be called only while this
    // function runs. They are used just to build the entries below.
    const auto plotLabel = [&plotOptions](const NMeta::TextSource& which) {
        return JoinTextSourcesParenthesised(plotOptions, JoinTextSourcesComma(IsoText(res::IDS_ISO_PLOT), which));
    };
    // The form with two parts is for the absolute-pressure plots, whose labels need both the scale
    // and the word for absolute.
    const auto plotLabel3 = [&plotOptions](unsigned a, unsigned b) {
        return JoinTextSourcesParenthesised(
            plotOptions, JoinTextSourcesComma3(IsoText(res::IDS_ISO_PLOT), IsoText(a), IsoText(b)));
    };
    // The sizes given to the array describers (3, 2 and 6) have to match both the member arrays
    // and the label lists above. A new part therefore needs a longer array, a new size here and
    // another label; without the label its index would show the no-label text.
    RegisterTypeDescriptor<CIsothermReportType>(
        IsoText(res::IDS_ISO_CLASS),
        {MakeMemberEntry(&CIsothermReportType::linearPlot, plotLabel(IsoText(res::IDS_ISO_ISOTHERM)), plot),
         MakeMemberEntry(&CIsothermReportType::logPlot, plotLabel(IsoText(res::IDS_ISO_LOG)), plot),
         MakeMemberEntry(&CIsothermReportType::absLinearPlot, plotLabel3(res::IDS_ISO_LINEAR, res::IDS_ISO_ABSOLUTE), plot),
         MakeMemberEntry(&CIsothermReportType::absLogPlot, plotLabel3(res::IDS_ISO_LOG, res::IDS_ISO_ABSOLUTE), plot),
         MakeMemberEntry(&CIsothermReportType::pressureCompPlot, plotLabel(IsoText(res::IDS_ISO_COMPOSITION_PLOT)), plot),
         MakeMemberEntry(&CIsothermReportType::tabularOptions, IsoParen(res::IDS_PLOT_CLASS, IsoText(res::IDS_ISO_TABULAR)),
                         NMeta::MakeArrayDescriber<std::int16_t, 3>(yesNo, IsoIndexLabels(GetIsothermTabularLabel))),
         MakeMemberEntry(&CIsothermReportType::volumeAdsMode, IsoParen(res::IDS_PLOT_CLASS, IsoText(res::IDS_ISO_QUANTITY)),
                         NMeta::MakeCodeDescriber<std::int16_t>(
                             [](const std::int16_t& value) { return GetIsothermVolAdsLabel(value); })),
         MakeMemberEntry(&CIsothermReportType::surfaceArea, IsoText(res::IDS_ISO_PER_AREA), NMeta::MakeQuantityDescriber()),
         MakeMemberEntry(&CIsothermReportType::branchFlags, IsoParen(res::IDS_PLOT_CLASS, IsoText(res::IDS_ISO_PLOT)),
                         NMeta::MakeArrayDescriber<std::int16_t, 2>(yesNo, IsoIndexLabels(GetIsothermBranchLabel))),
         MakeMemberEntry(&CIsothermReportType::partFlags, IsoParen(res::IDS_ISO_OPTION, IsoText(res::IDS_ISO_ISOTHERM)),
                         NMeta::MakeArrayDescriber<std::int16_t, 6>(yesNo, IsoIndexLabels(GetIsothermPartLabel))),
         MakeMemberEntry(&CIsothermReportType::molecularWeight,
                         IsoParen(res::IDS_ISO_MOL_WEIGHT, IsoText(res::IDS_ISO_ADSORPTIVE)), NMeta::MakeQuantityDescriber()),
         MakeMemberEntry(&CIsothermReportType::interPlotType,
                         IsoParen(res::IDS_ISO_OPTION, IsoText(res::IDS_ISO_INTERACTIVE)),
                         NMeta::MakeCodeDescriber<std::int16_t>(
                             [](const std::int16_t& value) { return GetIsothermInterPlotLabel(value); }))});
}
