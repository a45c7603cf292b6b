/*
 * Stores the settings of the Horvath-Kawazoe report, reads them back from several record layouts,
 * and connects them to the editors and to the results of CHKCalc. Construction allocates the
 * physical parameters, sets defaults and then reloads. Reading branches on the stored version and
 * brings older layouts into the present members, while writing produces a single layout that the
 * newest reading path must match field by field. The summary choice is also kept in
 * LegacySummaryFlags, which reading updates. The result getters take their values from the
 * calculation of sample 0.
 */
#include "reporttypes/micropore/hk/CHKReportType.h"

#include "editor/containers/CContainer.h"
#include "foundation/BinaryStream.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/ReportTypeText.h"
#include "reporttypes/mesopore/records/AdsParameters.h"
#include "reporttypebase/GAD.h"
#include "reporttypebase/LegacySummaryFlags.h"
#include "reporttypes/micropore/editors/CHKInteractiveEditor.h"
#include "reporttypes/micropore/editors/HKEditors.h"
#include "reporttypes/micropore/hk/COldHKReportConverter.h"
#include "resources/ids/HKReport.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>
#include <utility>

namespace {

constexpr int kHKSummaryEntry = 5;
// Equal to the summary entry above by coincidence of value only: this one picks an adsorbent row,
// the other a slot in LegacySummaryFlags.
constexpr int kHKOtherAdsorbent = 5;
// Version 1 records hold the interaction as a multiple of this, so a stored 3.49 becomes 3.49e-43,
// the default that Reset sets.
constexpr double kHKOldInteractionUnit = 1e-43;
constexpr double kHKHighPressure = 0.1;

// A nested record. One whose version byte is refused (0, or newer than its class reads) fails
// without breaking the stream: it is reset and the stream goes on; a short record breaks it.
bool HKReadMember(std::istream& in, CDataContainer& member) {
    // Peeking leaves the version byte in the stream, because the member's own reader has to read
    // it again.
    const int version = in.peek();
    if (version == std::char_traits<char>::eof()) return member.ReadFromStream(in);
    if (version == 0 || (version > member.GetVersion() && !member.AcceptVersion(static_cast<std::uint8_t>(version)))) {
        // Only the version byte is consumed, not the body behind it. The false result ends the
        // caller's chain, so no later field is read from the wrong position.
        in.get();
        member.Reset();
        return false;
    }
    return member.ReadFromStream(in);
}

bool HKReadWords(std::istream& in, std::uint16_t* words, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i)
        if (!ReadLE(in, words[i])) return false;
    return true;
}

} // namespace

std::uint16_t HKSummaryWanted() { return LegacySummaryFlags::GetSummaryOption(kHKSummaryEntry); }
std::uint16_t HKReportSelected() { return LegacySummaryFlags::GetSelected(kHKSummaryEntry); }

CHKReportType::CHKReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) { Construct(); }

CHKReportType::CHKReportType(CCoordSubset* owner) : CReportType(owner, 0) { Construct(); }

void CHKReportType::Construct() {
    // Must come before Reset, which passes over a null pointer; reading and writing use the
    // parameters without a check.
    m_physParams = std::make_unique<CHKPhysicalParams>();
    Reset();
    Reload();
}

CHKReportType::~CHKReportType() = default;

void CHKReportType::Reset() {
    m_reportFlags = {1, 1, 1, 0};
    m_ipSelection = HK_IP_CALCULATED;
    m_enteredIP = 3.49e-43;
    m_poreModel = CHKCalc::eHKSlit;
    m_loadingCorrection = 0;
    m_smoothDifferential = 0;
    if (m_physParams) m_physParams->Reset();
    m_columns.Reset();
    for (std::size_t i = 0; i < m_plots.size(); ++i) {
        m_plots[i].Reset();
        // The plots start on consecutive quantities, the first on cumulative, so they do not show
        // the same curve.
        m_plots[i].Quantity = static_cast<std::int32_t>(HK_OVL_CUMULATIVE + i);
    }
    range.Reset();
    range.lowerLimit = 1e-9;
    range.upperLimit = 0.18;
}

bool CHKReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    // A failed read may have filled some members already, so the defaults replace the mixture.
    if (!ok) Reset();
    return ok;
}

// Replaces a plot quantity outside the known codes with that plot's default, and leaves valid ones
// alone. An unknown code in the second plot becomes HK_OVL_CUMULATIVE + 1.
void CHKReportType::RepairQuantities() {
    for (std::size_t i = 0; i < m_plots.size(); ++i) {
        std::int32_t& quantity = m_plots[i].Quantity;
        if (quantity < HK_OVL_CUMULATIVE || quantity > HK_OVL_IMPORTED)
            quantity = static_cast<std::int32_t>(HK_OVL_CUMULATIVE + i);
    }
}

// Versions below 6 start with a legacy record that is skipped first. Version 1 has its own layout,
// and later ones share the main fields. Versions 3 and 4 add four plot codes, version 3 onwards a
// range, and version 4 onwards the smoothing flag. The result reflects the stream state, so a
// refused nested record alone does not make it false.
bool CHKReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    bool members = false;
    if (v >= 6 || SkipLegacyReportRecord(in)) {
        if (v >= 2) {
            // The selection and the model are stored as 16-bit words, so they are read into words
            // and cast afterwards; the reserved word is read only to keep the position.
            std::uint16_t reserved = 0, ip = 0, model = 0;
            if (HKReadWords(in, m_reportFlags.data(), m_reportFlags.size()) && ReadLE(in, reserved) && ReadLE(in, ip)
                && ReadLE(in, m_enteredIP) && ReadLE(in, model) && ReadLE(in, m_loadingCorrection)) {
                m_ipSelection = static_cast<EHK_IPSelections>(ip);
                m_poreModel = static_cast<CHKCalc::EPoreModel>(model);
                // The order is that of the record, and the first failure stops the chain.
                members = HKReadMember(in, *m_physParams) && HKReadMember(in, m_columns)
                          && HKReadMember(in, m_plots[0]) && HKReadMember(in, m_plots[1]);
            }
        } else {
            double adsorbentDiameter = 0.0, adsorbentZero = 0.0, interaction = 0.0;
            std::uint16_t ignored = 0;
            AdsParameters constants;
            if (ReadLE(in, adsorbentDiameter) && ReadLE(in, adsorbentZero) && ReadLE(in, interaction)
                && HKReadWords(in, m_reportFlags.data(), m_reportFlags.size()) && ReadLE(in, ignored)
                && m_columns.ReadFromStream(in) && constants.ReadFromStream(in) && m_plots[0].ReadFromStream(in)
                && m_plots[1].ReadFromStream(in)) {
                // A damaged record: a diameter that is not a number would make every width one.
                const auto finite = [](const AdsData& entry) {
                    return std::isfinite(entry.GetValue(0)) && std::isfinite(entry.GetValue(1));
                };
                if (!std::isfinite(adsorbentDiameter) || !std::isfinite(adsorbentZero)
                    || !std::all_of(constants.m_entries.begin(), constants.m_entries.end(), finite))
                    return false;
                // Version 1 stored neither a model nor a correction, so its records become a slit
                // calculation with an entered interaction and no correction.
                m_ipSelection = HK_IP_ENTERED;
                m_poreModel = CHKCalc::eHKSlit;
                m_loadingCorrection = 0;
                m_enteredIP = interaction * kHKOldInteractionUnit;
                // Defaults go in first, so adsorbates the old table does not name keep their
                // standard values.
                m_physParams->Reset();
                m_physParams->SetSelectedAdsorbent(kHKOtherAdsorbent);
                CPhysParameter& other = m_physParams->GetAdsorbent(kHKOtherAdsorbent);
                other.m_diameter = adsorbentDiameter;
                other.m_zeroEnergyDist = adsorbentZero;
                for (const AdsData& entry : constants.m_entries) {
                    if (entry.m_name.IsEmpty()) continue;
                    const int row = m_physParams->FindAdsorbateIndex(entry.m_name);
                    // A name without a row in the present table has nowhere to go and is dropped.
                    if (row < 0) continue;
                    CPhysParameter& adsorbate = m_physParams->m_adsorbates.GetAt(static_cast<std::uint16_t>(row));
                    adsorbate.m_diameter = entry.GetValue(0);
                    adsorbate.m_zeroEnergyDist = entry.GetValue(1);
                }
            }
            members = in.good();
        }
    }
    RepairQuantities();
    // The trailing fields are read only if the members before them were, since otherwise the
    // stream position does not match them.
    if (members) {
        if (v == 3 || v == 4) {
            // The old plot-quantity codes of the two plots are the second and third word.
            std::uint16_t codes[4] = {};
            if (HKReadWords(in, codes, 4))
                for (std::size_t i = 0; i < m_plots.size(); ++i)
                    m_plots[i].Quantity = codes[i + 1] == 2 ? HK_OVL_DIFFERENTIAL : HK_OVL_CUMULATIVE;
        }
        if (v >= 3)
            range.ReadFromStream(in);
        else
            range.Reset();
        if (v >= 4 && in.good()) ReadLE(in, m_smoothDifferential);
    }
    LegacySummaryFlags::SetSummaryOption(kHKSummaryEntry, m_reportFlags[HK_PART_SUMMARY]);
    return in.good();
}

// The order and widths here must stay in step with ReadBody; a field added or moved needs a new
// version there.
bool CHKReportType::WriteBody(std::ostream& out) const {
    for (std::uint16_t flag : m_reportFlags) WriteLE(out, flag);
    // Fills the reserved word that ReadBody reads and drops.
    WriteLE<std::uint16_t>(out, 0);
    WriteLE(out, static_cast<std::uint16_t>(m_ipSelection));
    WriteLE(out, m_enteredIP);
    WriteLE(out, static_cast<std::uint16_t>(m_poreModel));
    WriteLE(out, m_loadingCorrection);
    m_physParams->WriteToStream(out);
    m_columns.WriteToStream(out);
    for (const HKPlotData& plot : m_plots) plot.WriteToStream(out);
    range.WriteToStream(out);
    WriteLE(out, m_smoothDifferential);
    return out.good();
}

std::uint16_t CHKReportType::GetOptionsDialogId() const { return res::IDD_HK_OPTIONS; }

CStr CHKReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_HK_TITLE); }

// Builds a fresh object for the given owner; the settings of this one are not copied here.
CReportTypeBase* CHKReportType::Clone(CCoordSubset* owner) const { return new CHKReportType(owner); }

CStr CHKReportType::GetReportName() const { return CStr(res::IDS_HK_REPORT_NAME); }

CStr CHKReportType::GetDescription() const { return CStr(res::IDS_HK_TITLE); }

bool CHKReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    // Checked before anything is created, so a wrong parent or a missing template leaves the pane
    // untouched.
    if (!pane || !CanCreateTemplate(res::IDD_HK_OPTIONS)) return false;
    new CHKEditor(res::IDD_HK_OPTIONS, this, pane);
    return true;
}

bool CHKReportType::CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                            int editorIndex) {
    (void)editorIndex;
    // The editor joins the frame's container, which owns it from then on.
    auto* container = dynamic_cast<CContainer*>(parent);
    if (!container || !list || !CanCreateTemplate(CHKInteractiveEditor::kTemplateId)) return false;
    new CHKInteractiveEditor(this, isothermKind, std::move(list), container);
    return true;
}

bool CHKReportType::RunInteractiveDialog(ui::Window* parent, int argument) {
    (void)argument;
    if (!CanCreateTemplate(res::IDD_HK_OPTIONS)) return false;
    CHKDlg dialog(dynamic_cast<CVHEditorBase*>(parent), this);
    return dialog.RunModal();
}

bool CHKReportType::OverlaysSamples() const {
    // Flag 0 belongs to no plot, so plot i is switched by flag 1 + i; a plot that is switched off
    // does not count, whatever its overlay.
    for (std::size_t i = 0; i < m_plots.size(); ++i)
        if (m_reportFlags[1 + i] != 0 && m_plots[i].Overlay() == HK_OVL_SAMPLES) return true;
    return false;
}

void CHKReportType::MarkSelectedForSummary(bool selected) { LegacySummaryFlags::SetSelected(kHKSummaryEntry, selected ? 1 : 0); }

std::unique_ptr<COldReportConverter> CHKReportType::CreateOldConverter() {
    return std::make_unique<COldHKReportConverter>(*this);
}

// Looks at the first sample only. The limit itself counts as high: 0.1 does, 0.099 does not.
// Without points the result is false and the table gets no row, so that case differs from a passed
// check only in the table.
bool CHKReportType::HighPressureUsed(GADList& list, CLabelValueTable* table) const {
    GADPointTable points;
    list.GetAt(0).GetReportPoints(points, GAD::kRelativeColumn, *this);
    if (points.GetCount() == 0) return false;
    bool high = false;
    for (const CVHPoint& point : points) high = high || point.X() >= kHKHighPressure;
    if (table) {
        if (high)
            table->AddRowPair(CStr(res::IDS_HK_CHECK_LABEL), CStr(res::IDS_HK_CHECK_HIGH), CStr(res::IDS_HK_CHECK_HIGH_REMARK));
        else
            table->AddRowPair(CStr(res::IDS_HK_CHECK_LABEL), CStr(res::IDS_HK_CHECK_PASSED), CStr());
    }
    return high;
}

bool CHKReportType::Validate(GADList& list) { return HighPressureUsed(list, nullptr); }

// The largest cumulative volume, not the last: volumes 0.10, 0.12, 0.11 give 0.12. It is 0 when
// the calculation has no result.
DPoreVolume CHKReportType::GetTotalPoreVolume() const { return DPoreVolume(GetCalc(0).m_maxVolume); }

// The pressure of the first point to reach that largest volume; a later equal volume does not move
// it.
DPressureRel CHKReportType::GetTotalVolumePressure() const { return DPressureRel(GetCalc(0).m_maxVolumePressure); }

// Half is taken of the last kept volume, not of the largest. With 0.10, 0.12, 0.11 it is 0.055,
// which the first point already exceeds, so the median is that point's width. It is 0 when none
// can be found.
DPoreWidth3 CHKReportType::GetMedianPoreWidth() const { return DPoreWidth3(GetCalc(0).m_medianWidth); }
