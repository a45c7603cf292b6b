#include "reporttypes/dft/report/CDFTResultGraph.h"

#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "resources/ids/DFTReport.h"

#include <boost/format.hpp>

namespace {

TFormattedNumeric<double> XPrototype(std::int32_t category) {
    if (category == 1) return DSurfaceEnergy();
    return DPoreWidth();
}

TFormattedNumeric<double> YPrototype(std::int32_t category, int type) {
    if (category == 1 || type == 2 || type == 3 || type == 4) return DDFTSurfaceArea();
    return DDFTPoreVolume();
}

CStr GraphTypeParenthesised(unsigned first, std::initializer_list<unsigned> others) {
    CStr inner;
    for (unsigned id : others) {
        if (!inner.IsEmpty()) inner += CStr(u", ");
        inner += CStr(id);
    }
    return CStr(first) + CStr(u" (") + inner + CStr(u")");
}

} // namespace

CDFTResultGraph::CDFTResultGraph(std::int32_t category, EType graphType, CDFTReportType* owner)
    : m_category(category), m_graphType(graphType), m_ownerReportType(owner), m_xAxisOptions(XPrototype(category)),
      m_yAxisOptions(YPrototype(category, graphType)) {
    CStr name;
    name.AssignFormat(FormatFromResource(res::IDS_DFT_GRAPH_NAME) % GetTypeName(graphType, true, category));
    SetName(name);
    Reset();
}

CDFTResultGraph::~CDFTResultGraph() = default;

void CDFTResultGraph::Reset() {
    CBaseReport::Reset();
    m_xAxisOptions.Reset();
    m_yAxisOptions.Reset();
    m_plotType = ePlotLines;
    m_overlay = eGraphSamples;
}

bool CDFTResultGraph::ReadBody(std::istream& in) {
    if (!CBaseReport::ReadBody(in)) return false;
    ReadLE(in, m_plotType);
    ReadLE(in, m_overlay);
    if (GetStoredVersion() == 1 && m_category == 1 && m_overlay == eGraphAreaPerLogWidth) m_overlay = eGraphAreaPerWidth;
    if (in.good() && m_xAxisOptions.ReadFromStream(in)) m_yAxisOptions.ReadFromStream(in);
    return in.good();
}

bool CDFTResultGraph::WriteBody(std::ostream& out) const {
    if (!CBaseReport::WriteBody(out)) return false;
    WriteLE(out, m_plotType);
    WriteLE(out, m_overlay);
    return m_xAxisOptions.WriteToStream(out) && m_yAxisOptions.WriteToStream(out);
}

CReportDataItemBase* CDFTResultGraph::AddToReport(CDFTReportType&, GADList&, const DFTCalcList&, CReportPageData&, int,
                                                  CReportDataItemBase* previous) {
    return previous;
}

CStr CDFTResultGraph::GetTypeName(int type, bool longForm, std::int32_t category) {
    if (type < 0 || type > eGraphVolumePerWidth) return CStr();
    if (type == eGraphAreaPerWidth && category == 1) return CStr(7579u);
    // Types 0, 1 and 8 have one name; 2 to 7 a long and a short one; 9 and 10 likewise.
    static constexpr unsigned kLong[] = {7560, 7561, 7562, 7564, 7566, 7568, 7570, 7572, 7574, 7575, 7577};
    static constexpr unsigned kShort[] = {7560, 7561, 7563, 7565, 7567, 7569, 7571, 7573, 7574, 7576, 7578};
    return CStr(longForm ? kLong[type] : kShort[type]);
}

CStr GetPlotTypeText(int value) {
    switch (value) {
    case CDFTResultGraph::ePlotLines: return CStr(res::IDS_DFT_PLOT_LINES);
    case CDFTResultGraph::ePlotBars: return CStr(res::IDS_DFT_PLOT_BARS);
    default: return CStr(res::IDS_DFT_NO_VALUE);
    }
}

CStr GetGraphTypeText(int value) {
    using namespace res;
    switch (value) {
    case 0: return CStr(IDS_DFT_NONE_WORD);
    case 1: return CStr(IDS_DFT_SAMPLES_WORD);
    case 2: return GraphTypeParenthesised(IDS_DFT_CATEGORY_SURFACE_ENERGY, {IDS_DFT_WORD_CUMULATIVE});
    case 3: return GraphTypeParenthesised(IDS_DFT_CATEGORY_SURFACE_ENERGY, {IDS_DFT_WORD_INCREMENTAL});
    case 4: return GraphTypeParenthesised(IDS_DFT_WORD_DA_DLOGW, {IDS_DFT_CATEGORY_SURFACE_ENERGY});
    case 5: return GraphTypeParenthesised(IDS_DFT_WORD_VOLUME, {IDS_DFT_WORD_PORE, IDS_DFT_WORD_CUMULATIVE});
    case 6: return GraphTypeParenthesised(IDS_DFT_WORD_VOLUME, {IDS_DFT_WORD_PORE, IDS_DFT_WORD_INCREMENTAL});
    case 7: return GraphTypeParenthesised(IDS_DFT_WORD_DV_DW, {IDS_DFT_WORD_PORE});
    case 8: return CStr(IDS_DFT_IMPORTED_WORD);
    case 9: return CStr(IDS_DFT_WORD_DA_DW);
    case 10: return CStr(IDS_DFT_WORD_DV_DW);
    default: return CStr(IDS_DFT_NO_VALUE);
    }
}
