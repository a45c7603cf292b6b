/*
 * Restores DFT sub-reports from a stream, gives four of them their names and starting values, and
 * describes the whole family to the NMeta descriptor registry. Each constructor here sets its name
 * from a string resource and then calls Reset. The registration enters the pore columns first,
 * then the common base, then the concrete sub-reports, each tied to CDFTSubReport by a base entry.
 * The pore table and the result graph add entries for members of their own.
 */
#include "reporttypes/dft/report/CDFTSubReport.h"

#include "foundation/BinaryStream.h"
#include "foundation/NMeta.h"
#include "reporttypes/dft/report/CDFTPoreResultTable.h"
#include "reporttypes/dft/report/CDFTResultGraph.h"
#include "resources/ids/DFTReport.h"

bool CDFTSubReport::ReadFromStream(std::istream& in) {
    const bool ok = CBaseReport::ReadFromStream(in);
    // A record that breaks off midway can already have changed some members, so the defaults are
    // put back before the failure is passed on.
    if (!ok) Reset();
    return ok;
}

// The axis choice is fixed here and also selects the name, which tells the two fit graphs of a
// report apart.
CDFTGoodnessOfFitGraph::CDFTGoodnessOfFitGraph(bool logPressureAxis) : m_logPressureAxis(logPressureAxis) {
    SetName(CStr(logPressureAxis ? res::IDS_DFT_FIT_LOG : res::IDS_DFT_FIT_LINEAR));
    // Inside a constructor a virtual call goes no further down than the class being built, so a
    // Reset overridden in a later subclass would not run here.
    Reset();
}

CDFTGoodnessVsSmoothing::CDFTGoodnessVsSmoothing(CDFTReportType* owner) : m_owner(owner) {
    SetName(CStr(res::IDS_DFT_FIT_VS_SMOOTHING));
    Reset();
}

CDFTIsothermTable::CDFTIsothermTable() {
    SetName(CStr(res::IDS_DFT_ISOTHERM_TABLE));
    Reset();
}

CDFTSurfaceEnergyResultTable::CDFTSurfaceEnergyResultTable() {
    SetName(CStr(res::IDS_DFT_ENERGY_TABLE));
    Reset();
}

void RegisterDFTSubReportDescriptors() {
    RegisterPoreColumnsDescriptors();
    RegisterTypeDescriptor<CDFTSubReport>(NMeta::DefaultTextSource(), {MakeBaseEntry<CDFTSubReport, CBaseReport>()});
    RegisterTypeDescriptor<CDFTGoodnessOfFitGraph>(NMeta::DefaultTextSource(),
                                                   {MakeBaseEntry<CDFTGoodnessOfFitGraph, CDFTSubReport>()});
    RegisterTypeDescriptor<CDFTGoodnessVsSmoothing>(NMeta::DefaultTextSource(),
                                                    {MakeBaseEntry<CDFTGoodnessVsSmoothing, CDFTSubReport>()});
    RegisterTypeDescriptor<CDFTIsothermTable>(NMeta::DefaultTextSource(), {MakeBaseEntry<CDFTIsothermTable, CDFTSubReport>()});
    RegisterTypeDescriptor<CDFTSurfaceEnergyResultTable>(NMeta::DefaultTextSource(),
                                                         {MakeBaseEntry<CDFTSurfaceEnergyResultTable, CDFTSubReport>()});
    using Table = CDFTPoreResultTable;
    RegisterTypeDescriptor<Table>(
        NMeta::DefaultTextSource(),
        {MakeBaseEntry<Table, CDFTSubReport>(),
         MakeMemberEntry(&Table::m_columns, MakeResourceTextSource(res::IDS_DFT_COLUMNS),
                         [](const NMeta::SMemberDesc& desc, NMeta::STypeValue& node) -> NMeta::STypeValue& {
                             // desc.Value points at the unique_ptr member itself, not at the
                             // CPoreColumns it owns. Both levels can be null, and either one gives
                             // an empty value under the member's label.
                             if (!desc.Value) return NMeta::AppendEmptyMemberValue(desc, node);
                             const auto& owned = *static_cast<const std::unique_ptr<CPoreColumns>*>(desc.Value);
                             if (!owned) return NMeta::AppendEmptyMemberValue(desc, node);
                             // The owned object is passed on with the member's own label, so the
                             // columns appear as a record under the table's entry.
                             return NMeta::MakeRecordDescriber<CPoreColumns>()({owned.get(), desc.Label, nullptr}, node);
                         })});
    using Graph = CDFTResultGraph;
    // The plot type and overlay are stored as 16-bit codes and turned into text by the code
    // describers; the axis options are nested records. The graph type and category get no entry.
    RegisterTypeDescriptor<Graph>(
        MakeResourceTextSource(res::IDS_DFT_RESULT_GRAPH_CLASS),
        {MakeBaseEntry<Graph, CDFTSubReport>(),
         MakeMemberEntry(&Graph::m_plotType, MakeResourceTextSource(res::IDS_DFT_TYPE),
                         NMeta::MakeCodeDescriber<std::uint16_t>([](const std::uint16_t& v) { return GetPlotTypeText(v); })),
         MakeMemberEntry(&Graph::m_overlay, MakeResourceTextSource(res::IDS_DFT_OVERLAY),
                         NMeta::MakeCodeDescriber<std::uint16_t>([](const std::uint16_t& v) { return GetGraphTypeText(v); })),
         MakeMemberEntry(&Graph::m_xAxisOptions,
                         JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_DFT_OPTIONS),
                                                      MakeResourceTextSource(res::IDS_DFT_X_AXIS)),
                         NMeta::MakeRecordDescriber<CGraphAxisOptions>()),
         MakeMemberEntry(&Graph::m_yAxisOptions,
                         JoinTextSourcesParenthesised(MakeResourceTextSource(res::IDS_DFT_OPTIONS),
                                                      MakeResourceTextSource(res::IDS_DFT_Y_AXIS)),
                         NMeta::MakeRecordDescriber<CGraphAxisOptions>())});
}
