/*
 * Holds the settings of a DFT report, stores and loads them, opens their editors and lays the
 * report out in parts. A kind's constructor calls FinishConstruction, which builds the sub-report
 * list, sets the defaults and loads the file; ReadBody follows the stored version and converts the
 * ten-entry list of version 1 where needed. A sub-report is known by its position in m_subReports,
 * so the builders, the conversion and the stored record have to agree on the order. For output,
 * part numbers are mapped to enabled entries, which receive the shared m_results.
 */
#include "reporttypes/dft/report/CDFTReportType.h"

#include "editor/containers/CContainer.h"
#include "reporttypes/dft/editors/CDFTInteractiveEditors.h"
#include "reporttypes/dft/editors/CDFTReportEditor.h"

#include "foundation/BinaryStream.h"
#include "foundation/CFileSpec.h"
#include "foundation/MessageFormat.h"
#include "report/model/CBaseReportList.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/ReportTypeText.h"
#include "reporttypebase/GADList.h"
#include "reporttypes/dft/models/CDFTModelList.h"
#include "reporttypes/dft/report/CDFTPoreResultTable.h"
#include "reporttypes/dft/report/CDFTResultGraph.h"
#include "resources/ids/DFTReport.h"

#include <boost/format.hpp>

#include <algorithm>
#include <istream>
#include <ostream>

namespace {

constexpr double kSecondRangeLower = 1e-9;

// The temporary list of an old record: read as stored, then its entries handed over.
class CHandOverList : public CBaseReportList {
public:
    // Clears the slot as it hands the entry out, so that this list and the receiver never both
    // hold it. An index past the end gives null.
    CBaseReport* Release(std::uint16_t index) {
        if (index >= GetCount()) return nullptr;
        CBaseReport* report = m_elements[index];
        m_elements[index] = nullptr;
        return report;
    }
};

} // namespace

// The sub-report list starts empty: filling it needs GetCategory, which is pure virtual and cannot
// be called while this base class is being constructed.
CDFTReportType::CDFTReportType(const CFileSpec& spec, std::int32_t access)
    : CReportType(spec, access, 0), m_subReports(std::make_unique<CBaseReportList>()),
      m_goodnessVsSmoothing(std::make_unique<CDFTGoodnessVsSmoothing>(this)) {}

CDFTReportType::CDFTReportType(CCoordSubset* owner)
    : CReportType(owner, 0), m_subReports(std::make_unique<CBaseReportList>()),
      m_goodnessVsSmoothing(std::make_unique<CDFTGoodnessVsSmoothing>(this)) {}

CDFTReportType::~CDFTReportType() = default;

// Must run from the kind's own constructor, where GetCategory already answers for that kind. The
// list comes first because Reset also resets its entries, and Reset comes before Reload so that
// the loaded values are not overwritten by defaults.
void CDFTReportType::FinishConstruction(bool poreSizeList) {
    if (poreSizeList) BuildPoreSizeSubReports();
    else BuildSurfaceEnergySubReports();
    Reset();
    Reload();
}

void CDFTReportType::BuildPoreSizeSubReports() {
    using G = CDFTResultGraph;
    const std::int32_t c = GetCategory();
    m_subReports->RemoveAll();
    m_subReports->SetSize(12);
    // The order is part of the stored format and is relied on by ReadOldSubReportList: tables at 0
    // and 1, area graphs at 2 to 5, volume graphs at 6 to 9, fit graphs at 10 and 11. A new kind
    // of entry cannot be put in between without a conversion of old records.
    CBaseReport* entries[12] = {new CDFTPoreResultTable(),
                                new CDFTIsothermTable(),
                                new G(c, G::eGraphCumulativeArea),
                                new G(c, G::eGraphIncrementalArea),
                                new G(c, G::eGraphAreaPerWidth),
                                new G(c, G::eGraphAreaPerLogWidth),
                                new G(c, G::eGraphCumulativeVolume, this),
                                new G(c, G::eGraphIncrementalVolume, this),
                                new G(c, G::eGraphVolumePerWidth, this),
                                new G(c, G::eGraphVolumePerLogWidth, this),
                                new CDFTGoodnessOfFitGraph(true),
                                new CDFTGoodnessOfFitGraph(false)};
    for (std::uint16_t i = 0; i < 12; ++i) m_subReports->SetAt(i, entries[i]);
}

// The shorter list has no volume graphs and no area per log width, so from index 5 on its
// positions differ from those of the pore-size list.
void CDFTReportType::BuildSurfaceEnergySubReports() {
    using G = CDFTResultGraph;
    const std::int32_t c = GetCategory();
    m_subReports->RemoveAll();
    m_subReports->SetSize(7);
    CBaseReport* entries[7] = {new CDFTSurfaceEnergyResultTable(),    new CDFTIsothermTable(),
                               new G(c, G::eGraphCumulativeArea),     new G(c, G::eGraphIncrementalArea),
                               new G(c, G::eGraphAreaPerWidth),       new CDFTGoodnessOfFitGraph(true),
                               new CDFTGoodnessOfFitGraph(false)};
    for (std::uint16_t i = 0; i < 7; ++i) m_subReports->SetAt(i, entries[i]);
}

// Restores the settings only; calculated results and the collected second points are left as they
// are. Each model gets its category after its own reset, so that the category of the report kind
// is the one that stays.
void CDFTReportType::Reset() {
    m_regularization.Reset();
    range.Reset();
    range.SetLowerLimit(0.0);
    m_subReports->Reset();
    m_model.Reset();
    m_model.m_category = static_cast<EDFTCategory>(GetCategory());
    m_secondModel.Reset();
    m_secondModel.m_category = static_cast<EDFTCategory>(GetCategory());
    m_secondSampleFile = CStr();
    m_secondRange.Set(kSecondRangeLower, 1.0, 1);
    m_branch = eBranchAdsorption;
}

bool CDFTReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // A body that breaks off may already have replaced some settings; the reset avoids a mixture
    // of read and earlier values.
    if (!ok) Reset();
    return ok;
}

// Reads the ten-entry list of a version-1 record and moves its entries into the twelve-entry list.
// The temporary list is filled beforehand with the sub-report types in their old order, so that
// each stored record meets an object of its own type.
bool CDFTReportType::ReadOldSubReportList(std::istream& in) {
    using G = CDFTResultGraph;
    CHandOverList old;
    old.SetSize(10);
    CBaseReport* entries[10] = {new CDFTPoreResultTable(),
                                new CDFTIsothermTable(),
                                new G(0, G::eGraphCumulativeArea),
                                new G(0, G::eGraphIncrementalArea),
                                new G(0, G::eGraphAreaPerLogWidth),
                                new G(0, G::eGraphCumulativeVolume, this),
                                new G(0, G::eGraphIncrementalVolume, this),
                                new G(0, G::eGraphVolumePerLogWidth, this),
                                new CDFTGoodnessOfFitGraph(true),
                                new CDFTGoodnessOfFitGraph(false)};
    for (std::uint16_t i = 0; i < 10; ++i) old.SetAt(i, entries[i]);
    // On failure nothing has been moved yet, so m_subReports is still as it was.
    if (!old.ReadFromStream(in) || old.GetCount() != 10) return false;
    // Places up to 11 are written below, so a shorter list is rebuilt first.
    if (m_subReports->GetCount() < 12) BuildPoreSizeSubReports();
    // New position of each old entry. Old entry 4, the area per log width, goes to 5, and old
    // entry 7, the volume per log width, goes to 9; positions 4 and 8 receive nothing.
    static constexpr std::uint16_t kPlaces[10] = {0, 1, 2, 3, 5, 6, 7, 9, 10, 11};
    for (std::uint16_t i = 0; i < 10; ++i)
        if (CBaseReport* entry = old.Release(i)) m_subReports->SetAt(kPlaces[i], entry);
    // The old list had no per-width graphs: they stay, switched off.
    for (std::uint16_t i : {4, 8})
        if (CBaseReport* entry = m_subReports->GetAt(i)) entry->SetEnabled(false);
    return true;
}

// Reads the fields in the order WriteBody writes them, with the differences of older versions: 1
// and 2 start with a legacy record, 1 lacks the second sample, and the branch exists from 4 on.
// Version 3 is therefore version 4 without the branch.
bool CDFTReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    if (v < 1 || v > kVersion) return false;
    if (v <= 2 && !SkipLegacyReportRecord(in)) return false;
    if (!m_regularization.ReadFromStream(in) || !m_model.ReadFromStream(in) || !range.ReadFromStream(in)) return false;
    // Just the pore-size kinds need the conversion; a version-1 surface-energy record goes through
    // the normal list reader.
    if (v == 1 && IsPoreSizeKind()) {
        if (!ReadOldSubReportList(in)) return false;
    } else if (!m_subReports->ReadFromStream(in)) {
        return false;
    }
    if (v >= 2) {
        m_secondSampleFile.Read(in);
        if (!in || !m_secondModel.ReadFromStream(in) || !m_secondRange.ReadFromStream(in)) return false;
    } else {
        // The object may hold values from an earlier read, so the missing fields are set to the
        // same defaults as in Reset.
        m_secondSampleFile = CStr();
        m_secondModel.Reset();
        m_secondModel.m_category = static_cast<EDFTCategory>(GetCategory());
        m_secondRange.Set(kSecondRangeLower, 1.0, 1);
    }
    // Set before the version test, so records of versions 1 to 3 end up with adsorption.
    m_branch = eBranchAdsorption;
    if (v >= 4) ReadLE(in, m_branch);
    return in.good();
}

// Writes the version-4 layout; a change of order or fields here needs a new version number and a
// matching case in ReadBody. Single results are not checked because a failed write leaves its mark
// in the stream state tested at the end.
bool CDFTReportType::WriteBody(std::ostream& out) const {
    m_regularization.WriteToStream(out);
    m_model.WriteToStream(out);
    range.WriteToStream(out);
    m_subReports->WriteToStream(out);
    m_secondSampleFile.Write(out);
    m_secondModel.WriteToStream(out);
    m_secondRange.WriteToStream(out);
    WriteLE(out, m_branch);
    return out.good();
}

CStr CDFTReportType::GetReportName() const { return CStr(GetReportHeading()) + CStr(res::IDS_DFT_REPORT_NAME_SUFFIX); }

bool CDFTReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    // Everything that can be refused is checked before the page is created, so a false answer
    // leaves the pane unchanged.
    if (!pane || !CanCreateTemplate(GetOptionsDialogId())) return false;
    new CDFTReportEditor(GetOptionsDialogId(), this, pane);
    return true;
}

bool CDFTReportType::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                             int editorIndex) {
    (void)isothermKind;
    (void)editorIndex;
    // The editor joins the frame's container, which owns it from then on.
    auto* container = dynamic_cast<CContainer*>(parent);
    // Without a data set there is nothing to edit, so an empty list is refused along with a
    // missing one.
    if (!container || !list || list->GetCount() == 0) return false;
    if (IsDualModel()) {
        if (!CanCreateTemplate(dft_templates::kDualInteractive)) return false;
        new CDFTDualInteractiveEditor(this, std::move(list), container);
    } else {
        if (!CanCreateTemplate(dft_templates::kInteractive)) return false;
        new CDFTSingleInteractiveEditor(this, std::move(list), container);
    }
    return true;
}

bool CDFTReportType::RunReportDialog(CVHEditorBase* callingEditor) {
    if (!CanCreateTemplate(dft_templates::kDialog)) return false;
    // The second argument is null when the calling editor is not a report window or is itself
    // null.
    CDFTReportDlg dialog(dft_templates::kDialog, dynamic_cast<CReport*>(callingEditor), this, callingEditor);
    if (!dialog.RunModal()) return false;
    if (callingEditor) callingEditor->SetModified(true);
    return true;
}

bool CDFTReportType::RunInteractiveDialog(ui::Window* parent, int argument) {
    (void)argument;
    return RunReportDialog(dynamic_cast<CVHEditorBase*>(parent));
}

// m_branch is read from the stream as a plain number without a range check, so any value other
// than 1 and 2 is shown as adsorption.
CStr CDFTReportType::GetBranchText() const {
    switch (m_branch) {
    case eBranchDesorption: return CStr(res::IDS_DFT_BRANCH_DESORPTION);
    case eBranchBoth: {
        CStr text;
        text.AssignFormat(boost::wformat(L"%s + %s ") % CStr(res::IDS_DFT_BRANCH_ADSORPTION) %
                          CStr(res::IDS_DFT_BRANCH_DESORPTION));
        return text;
    }
    default: return CStr(res::IDS_DFT_BRANCH_ADSORPTION);
    }
}

// Adds the table of chosen settings after `previous` and answers the last item, to which the
// caller can chain the next one. The second sample's rows appear for the dual model, the branch
// row for pore-size kinds.
CReportDataItemBase* CDFTReportType::AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                                        CReportDataItemBase* previous) {
    (void)value;
    (void)context;
    const bool showLabels = true;
    CLabelValueTable table = CLabelValueTable::Create(showLabels, page, CTableCellText(GetReportName(), {}), 75, 775);
    using namespace res;
    table.AddRowById(IDS_DFT_ROW_MODEL_TYPE, CStr(m_model.m_type == 0 ? IDS_DFT_TYPE_DFT_CHOICE : IDS_DFT_TYPE_OTHER_CHOICE));
    table.AddRowById(IDS_DFT_ROW_GEOMETRY,
                     CStr(m_model.m_geometry == 0 ? IDS_DFT_GEOMETRY_SLIT_CHOICE : IDS_DFT_GEOMETRY_CYLINDER_CHOICE));
    table.AddRowById(IDS_DFT_ROW_MODEL, m_model.m_identifier);
    if (IsDualModel()) {
        table.AddRowById(IDS_DFT_ROW_SECOND_FILE, CFileSpec(m_secondSampleFile).GetCompactPath(54));
        table.AddRowById(IDS_DFT_ROW_SECOND_MODEL, m_secondModel.m_identifier);
    }
    table.AddRowById(IDS_DFT_ROW_SMOOTHING, m_regularization.GetValueText());
    if (IsPoreSizeKind()) table.AddRowById(IDS_DFT_ROW_BRANCH, GetBranchText());
    CReportDataItemBase* last = table.GetItem(previous);
    // The sub-report table needs a real page; without one the settings table is the last item.
    if (page) last = m_subReports->AddSubReportTable(*page, showLabels, last);
    return last;
}

// Counts enabled entries from 0. With entries 0, 2 and 5 enabled, n = 1 gives list index 2 and n =
// 3 gives -1.
int CDFTReportType::EnabledSubReportIndex(int n) const {
    int seen = 0;
    for (std::uint16_t i = 0; i < m_subReports->GetCount(); ++i) {
        const CBaseReport* entry = m_subReports->GetAt(i);
        if (!entry || !entry->IsEnabled()) continue;
        if (seen++ == n) return i;
    }
    return -1;
}

// Has to count by the same test as EnabledSubReportIndex, or the last parts would be missing or
// come out empty.
std::uint16_t CDFTReportType::GetPartCount() const {
    int count = m_showMessages ? 1 : 0;
    if (m_showSubReports)
        for (std::uint16_t i = 0; i < m_subReports->GetCount(); ++i)
            if (const CBaseReport* entry = m_subReports->GetAt(i); entry && entry->IsEnabled()) ++count;
    return static_cast<std::uint16_t>(count);
}

CReportDataItemBase* CDFTReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                                    CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* last = AppendExtraItem(list, page, previous);
    if (m_showMessages && part == 0) return AddReportErrorTable(page, last);
    // The message part, when shown, takes number 0 and shifts the sub-reports by one: part 3 is
    // then the enabled entry with n = 2, otherwise the one with n = 3.
    const int index = EnabledSubReportIndex(part - (m_showMessages ? 1 : 0));
    auto* sub = index >= 0 ? dynamic_cast<CDFTSubReport*>(m_subReports->GetAt(static_cast<std::uint16_t>(index))) : nullptr;
    // A part number past the enabled entries adds no sub-report; the chain continues from the last
    // item so far.
    if (!sub) return last;
    return sub->AddToReport(*this, list, m_results, page, 0, last);
}

CStr CDFTReportType::GetPartTitle(int part) const {
    CStr title = CStr(GetReportHeading()) + CStr(u" ");
    if (m_showMessages && part == 0) return title + CStr(u" ") + CStr(res::IDS_DFT_MESSAGES_PART);
    // Uses the same shift as MakeReportPart, so that title and content belong to the same entry; a
    // part without an entry gets the heading alone.
    const int index = EnabledSubReportIndex(part - (m_showMessages ? 1 : 0));
    if (index >= 0) title += m_subReports->GetAt(static_cast<std::uint16_t>(index))->GetReportName();
    return title;
}

// One overlaying sub-report is enough; the test does not look at the enabled flag.
bool CDFTReportType::OverlaysSamples() const {
    for (std::uint16_t i = 0; i < m_subReports->GetCount(); ++i)
        if (const auto* sub = dynamic_cast<const CDFTSubReport*>(m_subReports->GetAt(i)); sub && sub->OverlaysDataSets())
            return true;
    return false;
}

// Looks at the lowest and highest adsorption pressure of the first data set, so the list must hold
// one. True means a finding, not a pass; without any points the answer is false and no rows are
// added.
bool CDFTReportType::ValidateData(GADList& list, CLabelValueTable* table) {
    const GAD& first = list.GetAt(0);
    const auto* own = dynamic_cast<const CDFTReportType*>(first.FindReportType(GetReportId()));
    std::vector<double> pressures;
    std::vector<double> amounts;
    // The data set's own report of this kind supplies the range when there is one; this object's
    // range is the fallback.
    first.CollectPointColumns(pressures, amounts, GAD::kRelativeColumn, GetReportId(), own ? own->range : range,
                              GAD_ADSORPTION);
    if (pressures.empty()) return false;
    const double lowest = *std::min_element(pressures.begin(), pressures.end());
    const double highest = *std::max_element(pressures.begin(), pressures.end());
    using namespace res;
    // The limit is about 0.00013: data starting at 0.001 is reported, data starting at 0.00001 is
    // not.
    const bool low = lowest > 0.1 / 760.0;
    // The upper limit depends on the kind: a highest point of 0.7 is a finding for surface energy
    // but not for pore size, while 0.95 is one for both.
    const bool high = IsPoreSizeKind() ? highest > 0.9 : highest > 0.6;
    if (table) {
        // Both rows are added whatever the outcome, so the reader also sees which check passed;
        // the note is filled in for a finding only.
        table->AddRowPair(CStr(IDS_DFT_CHECK_LOW_LABEL), CStr(low ? IDS_DFT_CHECK_LOW : IDS_DFT_CHECK_PASSED),
                          low ? CStr(IDS_DFT_CHECK_LOW_NOTE) : CStr());
        const unsigned finding = IsPoreSizeKind() ? IDS_DFT_CHECK_HIGH : IDS_DFT_CHECK_HIGH_ENERGY;
        const unsigned note = IsPoreSizeKind() ? IDS_DFT_CHECK_HIGH_NOTE : IDS_DFT_CHECK_HIGH_ENERGY_NOTE;
        table->AddRowPair(CStr(u" "), CStr(high ? finding : IDS_DFT_CHECK_PASSED), high ? CStr(note) : CStr());
    }
    return low || high;
}

CReportDataItemBase* CDFTReportType::AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                             CReportDataItemBase* previous) {
    (void)model;
    CReportDataItemBase* notice = AddNotGeneratedNotice(list, page, previous);
    // A changed item pointer means that a notice was added; it then stands in place of the check
    // table.
    if (notice != previous) return notice;
    CLabelValueTable table(&page, CTableCellText(GetReportName(), {}), 75, 775);
    ValidateData(list, &table);
    return table.GetItem(previous);
}

