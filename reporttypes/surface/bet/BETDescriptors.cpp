// The BET kind's member table: what the settings listing and the file viewer show of it.

#include "foundation/NMeta.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "resources/ids/BETReport.h"
#include "resources/ids/PressureRange.h"
#include "resources/ids/SurfaceReports.h"

#include <boost/format.hpp>

#include <vector>

namespace {

// An element label of an indexed member; indices past the list show the "(none)" text.
NMeta::IndexText BETElementLabels(std::vector<NMeta::TextSource> labels) {
    // The lambda owns the label sources and calls them at each request, so the text is fetched
    // then and not at registration. With six labels, 5 is the last valid index and 6 or -1 gives
    // the fallback.
    return [labels = std::move(labels)](const std::int32_t& index) -> CStr {
        if (index < 0 || static_cast<std::size_t>(index) >= labels.size()) return CStr(3433u);
        return labels[static_cast<std::size_t>(index)]();
    };
}

// Marks the second of two elements that share a label, by joining a 2 to it in parentheses.
NMeta::TextSource BETSecondOf(const NMeta::TextSource& label) {
    return JoinTextSourcesParenthesised(label, MakeFixedTextSource(u"2"));
}

// A corner as one value "(x, y)": array elements are taken from the values they append.
NMeta::Describer BETCornerDescriber() {
    // desc.Value is cast to CVHPoint, so this describer may only be attached to elements of that
    // type.
    return [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
        // No value to read means no point to format; the node gets an empty entry instead.
        if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
        const auto& point = *static_cast<const CVHPoint*>(desc.Value);
        // %g drops trailing zeros, so a corner of 0.05 and 0.30 reads (0.05, 0.3).
        boost::wformat text(L"(%g, %g)");
        text % point.X() % point.Y();
        const CStr value(text);
        node.Values.emplace_back(value, value, desc.Label);
        return node;
    };
}

} // namespace

// Builds the label sources and describers first, then registers the members with them. Labels are
// matched to array elements by position alone, so a change to the order or length of an array
// member needs the same change here.
void RegisterBETReportTypeDescriptor() {
    const NMeta::TextSource automaticAxis = MakeResourceTextSource(res::IDS_BET_AXIS_AUTOMATIC);
    const NMeta::TextSource axisX = JoinTextSourcesComma(automaticAxis, MakeFixedTextSource(u"X"));
    const NMeta::TextSource axisY = JoinTextSourcesComma(automaticAxis, MakeFixedTextSource(u"Y"));
    const NMeta::TextSource overlays = MakeResourceTextSource(res::IDS_BET_OVERLAYS);
    const NMeta::TextSource minimum = MakeResourceTextSource(3574);
    const NMeta::TextSource maximum = MakeResourceTextSource(3575);
    const NMeta::TextSource plot = MakeResourceTextSource(res::IDS_BET_PLOT_PART);

    const NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText);
    // Element 0 takes the first label and element 5 the last. The second group is not in the order
    // of the first: its overlay flag comes before its axis flags.
    const NMeta::Describer graphFlags = NMeta::MakeArrayDescriber<std::int16_t, 6>(
        yesNo, BETElementLabels({axisX, axisY, overlays, BETSecondOf(overlays), BETSecondOf(axisX), BETSecondOf(axisY)}));
    const NMeta::Describer partSwitches = NMeta::MakeArrayDescriber<std::int16_t, 4>(
        yesNo, BETElementLabels({MakeResourceTextSource(res::IDS_BET_TABLE_PART),
                                 JoinTextSourcesComma(plot, MakeResourceTextSource(res::IDS_BET_PLOT_BET)),
                                 JoinTextSourcesComma(plot, MakeResourceTextSource(res::IDS_BET_PLOT_ISOTHERM)),
                                 MakeResourceTextSource(res::IDS_BET_SUMMARY_SWITCH)}));
    // Four corners make two pairs: elements 0 and 1 are a minimum and a maximum, 2 and 3 the
    // second such pair.
    const NMeta::Describer corners = NMeta::MakeArrayDescriber<CVHPoint, 4>(
        BETCornerDescriber(),
        BETElementLabels({minimum, maximum, BETSecondOf(minimum), BETSecondOf(maximum)}));
    // Used for both the pressure table and the switch that turns it on; the table's label gets an
    // addition in parentheses, which tells the two apart.
    const NMeta::TextSource reportPressures = MakeResourceTextSource(res::IDS_BET_REPORT_PRESSURES);
    // Shared by m_BETFrom and m_BETTo, which differ by the text in parentheses.
    const NMeta::TextSource fitWindow = MakeResourceTextSource(res::IDS_BET_FIT_WINDOW);

    RegisterTypeDescriptor<CBETReportType>(
        MakeResourceTextSource(3403),
        {MakeMemberEntry(&CBETReportType::m_GraphFlags, MakeResourceTextSource(res::IDS_BET_GRAPH_FLAGS), graphFlags),
         MakeMemberEntry(&CBETReportType::m_PartSwitches, MakeResourceTextSource(3564), partSwitches),
         MakeMemberEntry(&CBETReportType::m_ScaleCorners, MakeResourceTextSource(res::IDS_BET_SCALE_CORNERS), corners),
         BuildReportMemberDescriptor(&CBETReportType::m_ReportPressures,
                                     JoinTextSourcesParenthesised(reportPressures, MakeResourceTextSource(3466))),
         BuildReportMemberDescriptor(&CBETReportType::range,
                                     JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_RANGE_PRESSURE),
                                                                  MakeResourceTextSource(res::IDS_SURF_RANGE_LABEL))),
         MakeMemberEntry(&CBETReportType::m_BETFrom,
                         JoinTextSourcesParenthesised(fitWindow, MakeResourceTextSource(3549)),
                         NMeta::MakeNumberDescriber<double>(6)),
         MakeMemberEntry(&CBETReportType::m_BETTo, JoinTextSourcesParenthesised(fitWindow, MakeResourceTextSource(3550)),
                         NMeta::MakeNumberDescriber<double>(6)),
         MakeMemberEntry(&CBETReportType::m_UseReportPressures, reportPressures, yesNo)});
}
