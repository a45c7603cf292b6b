// The alpha-s kind's member table: what the settings listing and the file viewer show of it.

#include "foundation/NMeta.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "resources/ids/AlphaSFPlotReport.h"

#include <string>

// Builds the describers and the label that several rows share, then registers the whole table in
// one call. The table is written out by hand: nothing derives it from the stream code, so a new
// stored member shows up only once it has an entry here.
void RegisterAlphaSReportTypeDescriptor() {
    // Made for 16-bit codes; the table-part and plot-part switches share it.
    const NMeta::Describer yesNo = NMeta::MakeCodeDescriber<std::int16_t>(NMeta::BoolCodeText);
    // Three rows start from this one label and differ by the word in parentheses: minimum, maximum
    // and pressure.
    const NMeta::TextSource range = MakeResourceTextSource(res::IDS_AF_RANGE);
    // Each reference point's values under its number, counted from 1.
    const NMeta::Describer curve = NMeta::MakeTableDescriber<GADPointTable>(
        NMeta::MakeRecordDescriber<CVHPoint>(),
        [](const std::int32_t& index) { return CStr::FromUtf8(std::to_string(index + 1)); });
    using T = CAlphaSReportType;
    // The entries follow the order in which WriteBody stores the members: curve, alpha-s limits,
    // pressure range, the two switches, plot options, reference name, reference area.
    RegisterTypeDescriptor<T>(
        MakeResourceTextSource(res::IDS_ALPHAS_CLASS),
        {MakeMemberEntry(&T::m_ReferenceCurve, MakeResourceTextSource(res::IDS_AF_REFERENCE_CURVE), curve),
         MakeMemberEntry(&T::m_AlphaSFrom, JoinTextSourcesParenthesised(range, MakeResourceTextSource(res::IDS_AF_MINIMUM)),
                         NMeta::MakeQuantityDescriber()),
         MakeMemberEntry(&T::m_AlphaSTo, JoinTextSourcesParenthesised(range, MakeResourceTextSource(res::IDS_AF_MAXIMUM)),
                         NMeta::MakeQuantityDescriber()),
         BuildReportMemberDescriptor(&T::range,
                                     JoinTextSourcesParenthesised(range, MakeResourceTextSource(res::IDS_AF_PRESSURE))),
         MakeMemberEntry(&T::m_fTabularReport, MakeResourceTextSource(res::IDS_AF_TABLE_PART), yesNo),
         MakeMemberEntry(&T::m_fAlphaSPlot, MakeResourceTextSource(res::IDS_AF_PLOT_PART), yesNo),
         MakeMemberEntry(&T::m_AlphaSPlotOptions, MakeResourceTextSource(res::IDS_AF_PLOT_OPTIONS),
                         NMeta::MakeRecordDescriber<CPlotData>()),
         MakeTextMemberEntry(&T::m_ReferenceName, MakeResourceTextSource(res::IDS_AF_REFERENCE_FILE)),
         MakeMemberEntry(&T::m_ReferenceArea,
                         JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_AF_AREA),
                                                      MakeResourceTextSource(res::IDS_AF_REFERENCE)),
                         NMeta::MakeQuantityDescriber())});
}
