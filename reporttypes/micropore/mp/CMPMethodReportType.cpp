/*
 * Keeps the settings of the MP report kind, moves them to and from a stream, and turns part
 * indices into part kinds and titles. Both constructors go through Construct, so an object starts
 * from the same defaults a failed read falls back to. ReadBody takes the older layouts too, while
 * WriteBody writes the newest, so the two must keep one order of fields. Titles rest on
 * GetPartKind, which combines the switches in m_reportFlags with the m_anyDataSetFailed mark a run
 * leaves; part indices shift by one when that mark changes.
 */
#include "reporttypes/micropore/mp/CMPMethodReportType.h"

#include "editor/containers/CContainer.h"
#include "reporttypes/micropore/editors/MPEditors.h"
#include "foundation/BinaryStream.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/ReportTypeText.h"
#include "reporttypes/micropore/mp/COldMPReportConverter.h"
#include "reporttypebase/LegacySummaryFlags.h"
#include "resources/ids/MPReport.h"

#include <boost/format.hpp>

#include <istream>
#include <ostream>

namespace {

// A nested record. One whose version byte is refused (0, or newer than its class reads) fails
// without breaking the stream: it is reset and the records after it are not read.
bool MPReadMember(std::istream& in, CDataContainer& member) {
    // Peeking leaves the version byte in the stream for the record's own reader.
    const int version = in.peek();
    if (version == std::char_traits<char>::eof()) return member.ReadFromStream(in);
    if (version == 0 || (version > member.GetVersion() && !member.AcceptVersion(static_cast<std::uint8_t>(version)))) {
        in.get();
        member.Reset();
        return false;
    }
    return member.ReadFromStream(in);
}

} // namespace

std::uint16_t MPSummaryWanted() { return LegacySummaryFlags::GetSummaryOption(CMPMethodReportType::kSummaryEntry); }
std::uint16_t MPReportSelected() { return LegacySummaryFlags::GetSelected(CMPMethodReportType::kSummaryEntry); }

CMPMethodReportType::CMPMethodReportType(const CFileSpec& spec, std::int32_t access) : CReportType(spec, access, 0) {
    Construct();
}

CMPMethodReportType::CMPMethodReportType(CCoordSubset* owner) : CReportType(owner, 0) { Construct(); }

// Called from the constructors, so the virtual Reset resolves to this class's version; an override
// in a derived class would not run here.
void CMPMethodReportType::Construct() {
    Reset();
    Reload();
}

CMPMethodReportType::~CMPMethodReportType() = default;

// Only settings return to their defaults; the data sets, results and failure marks of the last run
// stay.
void CMPMethodReportType::Reset() {
    m_thicknessCurve = 1;
    m_halsey.Reset();
    m_harkins.Reset();
    m_reportFlags = {1, 0, 0, 0, 0, 0};
    m_columns.Reset();
    for (std::size_t i = 0; i < m_plotData.size(); ++i) {
        m_plotData[i].Reset();
        m_plotData[i].Quantity = static_cast<std::int32_t>(MP_OVL_CUMULATIVE_VOLUME + i);
    }
    range.Reset();
}

bool CMPMethodReportType::ReadFromStream(std::istream& in) {
    const bool ok = CReportType::ReadFromStream(in);
    if (!ok) Reset();
    return ok;
}

// Gives a plot whose code is out of range the quantity of its position: the third plot (i = 2)
// gets 2 + 2 = 4.
void CMPMethodReportType::RepairQuantities() {
    for (std::size_t i = 0; i < m_plotData.size(); ++i) {
        std::int32_t& quantity = m_plotData[i].Quantity;
        if (quantity < MP_OVL_CUMULATIVE_VOLUME || quantity > MP_OVL_IMPORTED)
            quantity = static_cast<std::int32_t>(MP_OVL_CUMULATIVE_VOLUME + i);
    }
}

bool CMPMethodReportType::ReadBody(std::istream& in) {
    const std::uint8_t v = GetStoredVersion();
    bool members = false;
    // Bodies below version 4 start with a legacy report record that must be passed first; if that
    // fails, no member is read.
    if (v >= 4 || SkipLegacyReportRecord(in)) {
        // The first failure stops every later read, because the fields that follow could no longer
        // be found at their places.
        members = ReadLE(in, m_thicknessCurve) && MPReadMember(in, m_halsey) && MPReadMember(in, m_harkins);
        for (std::size_t i = 0; members && i < m_reportFlags.size(); ++i) members = ReadLE(in, m_reportFlags[i]);
        members = members && MPReadMember(in, m_columns);
        for (std::size_t i = 0; members && i < m_plotData.size(); ++i) {
            // A plot record of version 1 holds no quantity: the repair below gives the plot's own.
            m_plotData[i].Quantity = MP_OVL_NONE;
            members = MPReadMember(in, m_plotData[i]);
        }
    }
    // Runs even after a stopped read, and before the version 2 codes, which may then replace the
    // repaired quantities.
    RepairQuantities();
    if (members) {
        // Version 2 keeps the plot quantities in six separate codes. All six are read to reach the
        // range behind them, but only codes[1] to codes[4] count: code 3 gives quantity 2 + 3 - 1
        // = 4, and a code outside 1 to 4 leaves the repaired one.
        if (v == 2) {
            std::uint16_t codes[6] = {};
            bool read = true;
            for (std::uint16_t& code : codes) read = read && ReadLE(in, code);
            for (std::size_t i = 0; read && i < m_plotData.size(); ++i)
                if (codes[i + 1] >= 1 && codes[i + 1] <= 4)
                    m_plotData[i].Quantity = static_cast<std::int32_t>(MP_OVL_CUMULATIVE_VOLUME + codes[i + 1] - 1);
        }
        if (v >= 2)
            range.ReadFromStream(in);
        else
            range.Reset();
    }
    LegacySummaryFlags::SetSummaryOption(kSummaryEntry, m_reportFlags[MP_PART_SUMMARY]);
    // The answer ignores `members`: a refused nested record leaves the stream good, so the
    // settings read before it are kept.
    return in.good();
}

// The order must match ReadBody. No separate quantity codes are written, since each plot record
// carries its own quantity.
bool CMPMethodReportType::WriteBody(std::ostream& out) const {
    WriteLE(out, m_thicknessCurve);
    m_halsey.WriteToStream(out);
    m_harkins.WriteToStream(out);
    for (std::uint16_t flag : m_reportFlags) WriteLE(out, flag);
    m_columns.WriteToStream(out);
    for (const MPPlotData& plot : m_plotData) plot.WriteToStream(out);
    range.WriteToStream(out);
    return out.good();
}

std::uint16_t CMPMethodReportType::GetOptionsDialogId() const { return res::IDD_MP_OPTIONS; }

CStr CMPMethodReportType::GetInteractiveCaptionText() const { return CStr(res::IDS_MP_DESCRIPTION); }

CReportTypeBase* CMPMethodReportType::Clone(CCoordSubset* owner) const { return new CMPMethodReportType(owner); }

CStr CMPMethodReportType::GetReportName() const { return CStr(res::IDS_MP_REPORT_NAME); }

CStr CMPMethodReportType::GetDescription() const { return CStr(res::IDS_MP_DESCRIPTION); }

// The summary switch is no part and is not counted. With a failed data set, the tabular report and
// one plot on, the count is 3.
std::uint16_t CMPMethodReportType::GetPartCount() const {
    std::uint16_t count = m_anyDataSetFailed != 0 ? 1 : 0;
    for (std::size_t i = MP_PART_TABULAR; i <= MP_PART_PLOT4; ++i)
        if (m_reportFlags[i] != 0) ++count;
    return count;
}

bool CMPMethodReportType::CreateOptionsEditor(ui::Window* parent) {
    // The page joins the report options' pane, which owns it from then on.
    auto* pane = dynamic_cast<CContainer*>(parent);
    if (!pane || !CanCreateTemplate(res::IDD_MP_OPTIONS)) return false;
    new CMPEditor(this, pane);
    return true;
}

// Switch k belongs to plot k - 1, as switch 0 is the tabular report; a plot that is switched off
// does not count.
bool CMPMethodReportType::OverlaysSamples() const {
    for (std::size_t k = 1; k <= m_plotData.size(); ++k)
        if (m_reportFlags[k] != 0 && m_plotData[k - 1].Overlay() == MP_OVL_SAMPLES) return true;
    return false;
}

bool CMPMethodReportType::Validate(GADList& list) {
    (void)list;
    return false;
}

void CMPMethodReportType::MarkSelectedForSummary(bool selected) {
    LegacySummaryFlags::SetSelected(kSummaryEntry, selected ? 1 : 0);
}

// The converter keeps a reference to this object and writes into it, so it must not outlive it.
std::unique_ptr<COldReportConverter> CMPMethodReportType::CreateOldConverter() {
    return std::make_unique<COldMPReportConverter>(*this);
}

// The index counts down only on parts that are switched on. With the tabular report and plot 2 on
// and a failed data set, indices 0, 1 and 2 give 5, 0 and 2; an index past the last part gives 5.
int CMPMethodReportType::GetPartKind(int index) const {
    int j = index;
    if (m_anyDataSetFailed != 0) {
        if (index == 0) return 5;
        j = index - 1;
    }
    for (int kind = MP_PART_TABULAR; kind <= MP_PART_PLOT4; ++kind)
        if (m_reportFlags[static_cast<std::size_t>(kind)] != 0 && j-- == 0) return kind;
    return 5;
}

int CMPMethodReportType::TitleKindOfQuantity(std::int32_t quantity) {
    return quantity >= MP_OVL_CUMULATIVE_VOLUME && quantity <= MP_OVL_AREA_DISTRIBUTION ? quantity - 1 : 1;
}

int CMPMethodReportType::PlotIndexOfTitleKind(int titleKind) { return titleKind >= 1 && titleKind <= 4 ? titleKind - 1 : 0; }

CStr CMPMethodReportType::MakePartTitle(int titleKind) {
    const unsigned id = titleKind >= 0 && titleKind <= 4 ? res::IDS_MP_TITLE_FIRST + static_cast<unsigned>(titleKind)
                                                         : res::IDS_MP_TITLE_ERRORS;
    // Only a text with a placeholder is formatted, as Boost.Format by default throws when fed more
    // arguments than the text takes.
    CStr text(id);
    // The distributions' titles name the pore dimension the user chose.
    if (text.FindChar(u'%') >= 0) text = CStr().AssignFormat(FormatFromText(text) % UT_BJHPoreDim().GetLabel());
    return CStr().AssignFormat(FormatFromText(CStr(u"%s %s")) % CStr(res::IDS_MP_DESCRIPTION) % text);
}

CStr& CMPMethodReportType::GetPartTitle(CStr& text, int index) const {
    // Kinds 0 and 5 pass unchanged and cannot clash with the plots, whose title kinds run from 1
    // to 4.
    const auto titleKind = [this](int part) {
        const int kind = GetPartKind(part);
        if (kind == 0 || kind == 5) return kind;
        return TitleKindOfQuantity(m_plotData[static_cast<std::size_t>(kind - 1)].Quantity);
    };
    const int own = titleKind(index);
    // Earlier parts of the same title kind set the number: if two plots show quantity 2, the first
    // title stays plain and the second ends in 2.
    unsigned same = 0;
    for (int part = 0; part < index; ++part)
        if (titleKind(part) == own) ++same;
    text = MakePartTitle(own);
    if (same > 0) text = CStr().AssignFormat(FormatFromText(CStr(u"%s %u")) % text % (same + 1));
    return text;
}

CStr CMPMethodReportType::GetPartTitle(int part) const {
    CStr text;
    return GetPartTitle(text, part);
}
