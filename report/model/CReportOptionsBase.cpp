/*
 * Holds a document's choice of report types and carries it between memory, file records and a
 * settings listing. The selection is a packed array of identifiers checked against the report
 * list, so the list has to be filled before identifiers are added or a record is read. The base
 * body reader accepts several older layouts, while the writer produces only the newest. Loading
 * and saving handle this object's own section first and then let each report type handle its own.
 */
#include "report/model/CReportOptionsBase.h"

#include "report/model/CBaseReport.h"

#include "datafiles/CSubsetFile.h"
#include "foundation/BinaryStream.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CReportTypeBase.h"
#include "report/model/ReportTypeText.h"
#include "report/model/ItemRect.h"
#include "resources/ids/Foundation.h"
#include "resources/ids/ReportModel.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>
#include <utility>

namespace {

// The holder is built on the first call, so a dialog can be installed during static initialisation
// whatever the order of the source files.
CReportOptionsBase::ReportSelectDialog& SelectDialog() {
    static CReportOptionsBase::ReportSelectDialog dialog;
    return dialog;
}

// The shortest text of the old name list: a tagged text with no characters.
constexpr std::uint64_t kMinLegacyNameBytes = 7;

} // namespace

CReportOptionsBase::ReportSelectDialog CReportOptionsBase::SetReportSelectDialog(ReportSelectDialog dialog) {
    return std::exchange(SelectDialog(), std::move(dialog));
}

bool CReportOptionsBase::RunReportSelectDialog() {
    const ReportSelectDialog& dialog = SelectDialog();
    // An empty std::function tests false, so without an installed dialog the answer is the same as
    // for a cancelled one.
    return dialog && dialog(*this);
}

CReportOptionsBase::CReportOptionsBase() { m_reportList.SetOwning(true); }

CReportOptionsBase::CReportOptionsBase(CCoordSubset* parent) : CCoordSubset(parent) { m_reportList.SetOwning(true); }

CReportOptionsBase::CReportOptionsBase(const CFileSpec& spec, std::int32_t mode) : CCoordSubset(spec, mode, 1) {
    m_reportList.SetOwning(true);
}

CReportOptionsBase::~CReportOptionsBase() = default;

void CReportOptionsBase::FillReportList(const CReportListBase& source) { m_reportList.CloneFrom(source, this); }

void CReportOptionsBase::AddReportId(ReportID id) {
    if (m_reportList.IndexOfId(id) < 0 || m_selectedCount >= kMaxSelected) return;
    const auto end = m_selectedIds.begin() + m_selectedCount;
    if (std::find(m_selectedIds.begin(), end, id) != end) return;
    m_selectedIds[m_selectedCount++] = static_cast<std::uint16_t>(id);
}

void CReportOptionsBase::RemoveReportId(ReportID id) {
    const auto end = m_selectedIds.begin() + m_selectedCount;
    const auto found = std::find(m_selectedIds.begin(), end, id);
    if (found == end) return;
    // Shifts the whole tail of the array, not just the selected part, so the zeros behind the
    // selection move along. With 5, 7, 9 selected, removing 7 leaves 5, 9, 0 and a count of 2.
    std::copy(found + 1, m_selectedIds.end(), found);
    m_selectedIds.back() = 0;
    --m_selectedCount;
}

void CReportOptionsBase::ClearSelection() {
    m_selectedCount = 0;
    m_selectedIds.fill(0);
}

bool CReportOptionsBase::IsSelectedAt(std::uint16_t index) const {
    const CReportTypeBase* type = m_reportList.GetAt(index);
    if (!type) return false;
    const auto end = m_selectedIds.begin() + m_selectedCount;
    return std::find(m_selectedIds.begin(), end, static_cast<std::uint16_t>(type->GetReportId())) != end;
}

bool CReportOptionsBase::IsReportIdSelected(ReportID id) const {
    const auto end = m_selectedIds.begin() + m_selectedCount;
    return std::find(m_selectedIds.begin(), end, static_cast<std::uint16_t>(id)) != end;
}

// Counts selected entries from 0 while walking the list. With list identifiers 10, 20, 30 and a
// selection made as 30, 10, n = 0 gives 10, n = 1 gives 30 and n = 2 gives null.
CReportTypeBase* CReportOptionsBase::GetSelectedReport(std::uint16_t n) const {
    std::uint16_t seen = 0;
    for (std::uint16_t i = 0; i < m_reportList.GetCount(); ++i) {
        if (!IsSelectedAt(i)) continue;
        if (seen++ == n) return m_reportList.GetAt(i);
    }
    return nullptr;
}

std::uint16_t CReportOptionsBase::CountAvailableSelected() const {
    std::uint16_t count = 0;
    for (std::uint16_t i = 0; i < m_reportList.GetCount(); ++i) {
        const CReportTypeBase* type = m_reportList.GetAt(i);
        if (type && IsSelectedAt(i) && type->IsAvailable()) ++count;
    }
    return count;
}

void CReportOptionsBase::ResetBase() {
    m_reportList.ResetAll();
    ClearSelection();
    SetComment(CStr(res::IDS_REPORT_OPTIONS_DEFAULT_COMMENT));
    m_optionWord = 0;
    m_overlays.Reset();
}

void CReportOptionsBase::DropUnknownIds() {
    std::array<std::uint16_t, kMaxSelected> kept{};
    std::uint16_t count = 0;
    for (std::uint16_t i = 0; i < m_selectedCount; ++i)
        if (m_reportList.IndexOfId(static_cast<ReportID>(m_selectedIds[i])) >= 0) kept[count++] = m_selectedIds[i];
    // The whole array is replaced, so slots behind the kept identifiers become 0, as
    // RemoveReportId also leaves them.
    m_selectedIds = kept;
    m_selectedCount = count;
}

bool CReportOptionsBase::SkipLegacyBlock(std::istream& in) {
    std::uint8_t byte = 0;
    std::uint16_t count = 0;
    std::uint16_t spare = 0;
    if (!ReadLE(in, byte) || !ReadLE(in, count) || !ReadLE(in, spare)) return false;
    // A count the rest of the record cannot hold is a corrupt record, not a long loop.
    const std::optional<std::uint64_t> remaining = RemainingBytes(in);
    // The block holds one text more than its count, hence the + 1 here and the <= in the loop. A
    // count of 2 needs at least 3 * 7 = 21 bytes. When the remaining size is unknown, the check is
    // passed over and the stream state ends a loop that runs out of data.
    if (remaining && (std::uint64_t{count} + 1) * kMinLegacyNameBytes > *remaining) {
        in.setstate(std::ios::failbit);
        return false;
    }
    // The index is wider than the count because a 16-bit one could never exceed 65535, and the
    // loop would not end for that count.
    for (std::uint32_t i = 0; i <= count; ++i) {
        CStr text;
        if (PeekStringTag(in))
            text.Read(in);
        else
            text.ReadNarrowText(in, 80);
        if (!in.good()) return false;
    }
    return true;
}

// Reads fields strictly in stored order; a version below 3 has no layout number and is treated as
// layout 0. On failure some members may already hold new values, so the object needs a reset
// before use.
bool CReportOptionsBase::ReadBaseBody(std::istream& in, std::uint8_t version) {
    std::uint16_t layout = 0;
    if (version >= 3 && !ReadLE(in, layout)) return false;
    std::uint16_t count = 0;
    if (!ReadLE(in, count)) return false;
    // All 30 slots are stored even when fewer are selected, so all must be read to reach the
    // comment.
    for (std::uint16_t& id : m_selectedIds)
        if (!ReadLE(in, id)) return false;
    // The slots hold 30 ids whatever count was stored.
    m_selectedCount = std::min(count, kMaxSelected);
    CStr comment;
    // Layouts 0 and 1 store the comment and a second text as narrow texts; 2 and 3 store both as
    // tagged strings, and 4 has only the comment. The second text is read just to move past it.
    if (layout < 2) {
        comment.ReadNarrowText(in, 41);
        CStr dropped;
        dropped.ReadNarrowText(in, 51);
    } else {
        comment.Read(in);
        if (layout == 2 || layout == 3) {
            CStr dropped;
            dropped.Read(in);
        }
    }
    if (!in.good()) return false;
    SetComment(comment);
    std::uint16_t spare = 0;
    if (!ReadLE(in, m_optionWord) || !ReadLE(in, spare)) return false;
    // These values are not kept; reading them brings the stream to the overlay list.
    if (layout >= 1 && layout <= 3) {
        std::uint16_t a = 0, b = 0;
        CStr text;
        double x = 0.0, y = 0.0;
        if (!ReadLE(in, a) || !ReadLE(in, b)) return false;
        if (layout >= 2)
            text.Read(in);
        else
            text.ReadNarrowText(in, 256);
        if (!ReadLE(in, x) || !ReadLE(in, y)) return false;
    }
    if (!m_overlays.ReadFromStream(in)) return false;
    if (layout < 3 && !SkipLegacyBlock(in)) return false;
    if (layout < 2) ConvertOldLayout();
    // Comes after ConvertOldLayout, so an override still sees identifiers the report list does not
    // know.
    DropUnknownIds();
    return in.good();
}

// The order must match what ReadBaseBody reads for layout 4, which takes none of its branches for
// older blocks. The reader looks for the layout number only when given version 3 or higher.
bool CReportOptionsBase::WriteBaseBody(std::ostream& out) const {
    WriteLE(out, kInnerLayout);
    WriteLE(out, m_selectedCount);
    for (std::uint16_t id : m_selectedIds) WriteLE(out, id);
    GetComment().Write(out);
    WriteLE(out, m_optionWord);
    WriteLE(out, std::uint16_t{0});
    return m_overlays.WriteToStream(out) && out.good();
}

int CReportOptionsBase::LoadFromFile(CSubsetFile* file) {
    if (!file) return 0;
    m_ownRecordError = 0;
    if (!file->ReadSubset(*this, this, true)) {
        // Falls back to the missing-section code when the file reports no error, so a failed read
        // never leaves 0 here.
        m_ownRecordError = file->GetError() != 0 ? file->GetError() : subseterror::kSectionMissing;
        Reset();
    }
    const auto sections = file->GetSectionIds();
    for (std::uint16_t i = 0; i < m_reportList.GetCount(); ++i) {
        CReportTypeBase* type = m_reportList.GetAt(i);
        if (!type || type->LoadFromFile(file)) continue;
        // A section that is present but failed to load ends the whole load; report types already
        // loaded keep their new values and later ones are not touched. A section the file lacks
        // leads to a reset instead.
        if (sections.count(type->GetSubsetId())) return 0;
        type->Reset();
    }
    // Also reached when this object's own section was reset, so callers must ask GetOwnRecordError
    // to tell the two apart.
    return 1;
}

int CReportOptionsBase::SaveToFile(CSubsetFile* file) {
    if (!CCoordSubset::SaveToFile(file)) return 0;
    for (std::uint16_t i = 0; i < m_reportList.GetCount(); ++i) {
        CReportTypeBase* type = m_reportList.GetAt(i);
        if (type && !type->SaveToFile(file)) return 0;
    }
    return 1;
}

CStr CReportOptionsBase::GetTitleText() const { return CStr(res::IDS_REPORT_OPTIONS_TITLE); }

// Builds a chain in which each new line is placed below the item before it, so `last` must always
// name the lowest item added so far. Without a page nothing is added and the incoming item is
// returned.
CReportDataItemBase* CReportOptionsBase::AddReportRows(CReportPageData* page, std::int32_t id,
                                                       const CBaseReport* reportData, CReportDataItemBase* resultItem) {
    if (!page) return resultItem;
    // The listing context's flag shows the labels; a listing without one always did.
    const bool labels = reportData == nullptr || reportData->IsEnabled();
    CLabelValueTable table = CLabelValueTable::Create(labels, page, CTableCellText(), 75, 775);
    table.AddRow(GetTitleText(), GetComment());
    AddSettingsRows(table);
    for (std::size_t n = 0; n < OverlayList::kMaxOverlays; ++n) {
        const CStr name = GetOverlayName(n);
        if (!name.IsEmpty()) table.AddRowById(res::IDS_REPORT_OPTIONS_OVERLAY_ROW, name);
    }
    CReportDataItemBase* last = table.GetItem(resultItem);
    for (std::uint16_t i = 0; i < m_reportList.GetCount(); ++i) {
        CReportTypeBase* type = m_reportList.GetAt(i);
        if (!type) continue;
        const bool selected = IsSelectedAt(i);
        CReportTextData* line = page->AddTextItem();
        if (last)
            line->PlaceBelow(last, 6);
        else
            line->ResetPlacement();
        line->SetHeightForLines(1);
        line->SetRect(MakeItemRect(30, 0, 775, 25), true);
        // The name is an argument of the line, never part of its format.
        CStr text(u"        ");
        text += ReportNameInText(type->GetReportName());
        text += u": ";
        text += CStr(selected ? res::IDS_ANSWER_YES : res::IDS_ANSWER_NO);
        line->SetText(CTableCellText(std::move(text)));
        last = line;
        if (selected) {
            // A report type that returns null leaves `last` at its Yes/No line, and the next line
            // is placed below that.
            if (CReportDataItemBase* rows = type->AddReportRows(page, id, reportData, last)) last = rows;
        }
    }
    return last;
}
