/*
 * Builds a report's header block from a logo, two texts and five borderless tables, and fills them
 * line by line. The constructor creates and places the parts, then takes title and logo from the
 * report style; SetTitle overrides both for good. Most setters append cells to a part's columns,
 * so the order of calls is the order of rows. MoveTo and SetSize carry the parts along with the
 * block. SetPrepColumns has to come before AddPrepCell, as that table starts without columns.
 */
#include "report/model/CReportHeaderData.h"

#include "foundation/MessageFormat.h"
#include "platform/sys/PathMapping.h"
#include "report/model/CDataSetColumn.h"
#include "report/model/CReportImageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/CTableColumnInfo.h"
#include "report/model/ReportStyle.h"
#include "resources/ids/ReportModel.h"

#include <boost/format.hpp>

#include <cmath>
#include <fstream>

namespace {

constexpr std::int32_t kMaxFieldRows = 10;
constexpr std::int32_t kMaxLines = 7;
constexpr std::int32_t kLogoCentre = 425;

struct SColumnSpec {
    const char16_t* title;
    std::int32_t width;
    std::int32_t alignment;
};

std::unique_ptr<CReportTableData> MakePartTable(std::initializer_list<SColumnSpec> columns, bool startWithEmptyCell) {
    auto table = std::make_unique<CReportTableData>();
    for (const SColumnSpec& spec : columns) {
        auto data = CDataSetColumn::Create();
        // Gives each column a row 0, which SetFirstCell can then overwrite instead of appending.
        if (startWithEmptyCell) data->AddText(CStr());
        auto column = table->AddColumn(spec.title, data);
        column->width = spec.width;
        column->alignment = spec.alignment;
    }
    table->SetCellStyleSlot(10);
    table->SetShowColumnHeaders(false);
    table->SetShowTitle(false);
    table->SetSelectable(false);
    table->ResetPlacement();
    return table;
}

CDataSetColumn* ColumnData(const CReportTableData& table, int index) {
    auto column = table.GetColumn(static_cast<std::size_t>(index));
    // A missing column yields null, which AppendCell takes as nothing to do.
    return column != nullptr ? column->data.get() : nullptr;
}

void SetFirstCell(CReportTableData& table, int column, const CStr& text) {
    if (auto info = table.GetColumn(static_cast<std::size_t>(column))) table.SetCellText(*info, 0, text);
}

void AppendCell(CReportTableData& table, int column, const CStr& text) {
    if (CDataSetColumn* data = ColumnData(table, column)) data->AddText(text);
}

CStr Formatted(unsigned id, int number) {
    return CStr(FormatFromResource(id) % number);
}

} // namespace

CReportHeaderData::CReportHeaderData() {
    m_logo = std::make_unique<CReportImageData>();
    m_logo->SetSelectable(false);
    m_logo->ResetPlacement();

    m_title = std::make_unique<CReportTextData>();
    m_title->SetStyleSlot(2);
    m_title->SetHeightForLines(1);
    m_title->SetAlignCenter();
    m_title->SetSelectable(false);
    m_title->ResetPlacement();

    // Only this table starts with a row, because its setters write to row 0. Its widths add up to
    // 700, the width of the 75 to 775 rectangle set below.
    m_identity = MakePartTable({{u"", 250, 0}, {u"", 250, 0}, {u"", 100, 2}, {u"", 100, 2}}, true);
    m_labelValue = MakePartTable({{u"Table2Col1", 175, 2}, {u"Table2Col2", 525, 0}}, false);
    m_fields = MakePartTable({{u"Table3Col1", 135, 2}, {u"Table3Col2", 200, 0}, {u"Table3Col3", 135, 2}, {u"Table3Col4", 200, 0}},
                             false);

    m_comment = std::make_unique<CReportTextData>();
    m_comment->SetAlignLeft();
    m_comment->SetSelectable(false);
    m_lines = MakePartTable({{u"Table4Col1", 700, 0}}, false);
    m_prep = MakePartTable({}, false);
    m_prepColumns = 0;

    // Plain pointers into the members above, indexed by the PART_ constants: the order must match
    // them, and a part created anew later would need its entry renewed.
    m_parts = {m_logo.get(), m_title.get(), m_identity.get(), m_labelValue.get(),
               m_fields.get(), m_comment.get(), m_lines.get(), m_prep.get()};

    m_logo->SetRect(MakeItemRect(325, 25, 525, 50), true);
    for (int part = PART_TITLE; part < PART_COUNT; ++part) m_parts[part]->SetRect(MakeItemRect(75, 25, 775, 50), true);
    // The block itself starts with no height, top and bottom both at 25.
    CReportDataItemBase::SetRect(MakeItemRect(75, 25, 775, 25), true);
    SetSelectable(true);

    // Comes last because it writes to the title and may give the logo a new rectangle.
    ApplyStyleHeader();
}

CReportHeaderData::~CReportHeaderData() = default;

void CReportHeaderData::SetTitle(const CStr& title) {
    m_showTitle = title.IsEmpty() ? 0 : 1;
    m_showLogo = 0;
    m_title->SetText(CTableCellText(title, {}));
    // Set even for an empty title, so a later ApplyStyleHeader can't bring the style's title or
    // logo back.
    m_reportTitleSet = 1;
}

void CReportHeaderData::ApplyStyleHeader() {
    if (m_reportTitleSet != 0) return;
    const NRSDefaults::SRSCommonHeader& style = GetReportStyleHeader();
    m_showTitle = style.showTitle ? 1 : 0;
    m_title->SetText(CTableCellText(style.title, {}));
    m_showLogo = style.showLogo ? 1 : 0;
    // Opening the file is the test for a usable logo. When it fails, the logo is hidden and keeps
    // its present rectangle, while the style's title set above remains.
    if (!std::ifstream(sys::ResolvePath(style.logoFile.ToUtf8()), std::ios::binary)) {
        m_showLogo = 0;
        return;
    }
    m_logo->LoadFromFile(style.logoFile);
    m_showLogo = style.showLogo ? 1 : 0;
    // Half the width goes to each side of the centre, 425, the middle of 75 to 775. A width of 2.5
    // gives 125 and so 300 to 550; with 1.25 the half, 62.5, is cut to 62 and the logo becomes 124
    // wide.
    const auto halfWidth = static_cast<std::int32_t>(std::trunc(style.logoWidth.Get() * 100 * 0.5));
    const auto height = static_cast<std::int32_t>(std::trunc(style.logoHeight.Get() * 100));
    m_logo->SetRect(MakeItemRect(kLogoCentre - halfWidth, 25, kLogoCentre + halfWidth, 25 + height), true);
}

void CReportHeaderData::SetProgramLine(const CStr& text) {
    SetFirstCell(*m_identity, 0, text);
    // The empty second row keeps this column level with the two rows SetIdentityLines can write
    // next to it.
    AppendCell(*m_identity, 0, CStr());
}

void CReportHeaderData::SetIdentityLines(const CStr& first, const CStr& second, int count1, int count2, const CStr& third) {
    // A count of zero or less leaves its piece empty rather than printing a zero.
    const CStr part1 = count1 > 0 ? Formatted(res::IDS_REPORT_HEADER_COUNT1, count1) : CStr();
    const CStr part2 = count2 > 0 ? Formatted(res::IDS_REPORT_HEADER_COUNT2, count2) : CStr();
    const CStr described = second.IsEmpty() ? CStr() : CStr(FormatFromResource(res::IDS_REPORT_HEADER_SECOND) % second);
    CStr line;
    // The third text leads, followed by the second and then the two counts.
    for (const CStr* piece : {&third, &described, &part1, &part2}) line.AppendWithSeparator(*piece, u"  ");
    if (!first.IsEmpty()) {
        SetFirstCell(*m_identity, 1, first);
        AppendCell(*m_identity, 1, line);
    } else {
        // Without a first text the combined line moves up to row 0 and no second row is added.
        SetFirstCell(*m_identity, 1, line);
    }
}

void CReportHeaderData::SetNumberLine(int number) {
    SetFirstCell(*m_identity, 2, Formatted(res::IDS_REPORT_HEADER_NUMBER, number));
}

void CReportHeaderData::AddLabelValue(const CStr& label, const CStr& value) {
    AppendCell(*m_labelValue, 0, label);
    AppendCell(*m_labelValue, 1, value);
}

void CReportHeaderData::AddLabelValueOrDefault(const CStr& value, const CStr& label) {
    // The parameters come value first, the reverse of AddLabelValue, so they are swapped back
    // here.
    AddLabelValue(label.IsEmpty() ? CStr(res::IDS_REPORT_HEADER_DEFAULT_LABEL) : label, value);
}

void CReportHeaderData::AddField(const CStr& label, const CStr& value) {
    // Ten rows of two pairs hold 20 fields; the 21st is dropped without notice.
    if (m_fieldRows >= kMaxFieldRows) return;
    // Pair 0 fills columns 0 and 1, pair 1 columns 2 and 3. The row count goes up only after the
    // second pair, so an odd number of fields leaves the last row half filled.
    AppendCell(*m_fields, 2 * m_pairIndex, label);
    AppendCell(*m_fields, 2 * m_pairIndex + 1, value);
    if (++m_pairIndex == 2) {
        m_pairIndex = 0;
        ++m_fieldRows;
    }
}

void CReportHeaderData::AddFieldById(unsigned labelId, const CStr& value) {
    AddField(CStr(labelId), value);
}

void CReportHeaderData::AddFieldByIds(unsigned labelId, unsigned valueId) {
    AddField(CStr(labelId), CStr(valueId));
}

void CReportHeaderData::AddLine(const CStr& text) {
    // An eighth line is ignored.
    if (m_lineCount >= kMaxLines) return;
    AppendCell(*m_lines, 0, text);
    ++m_lineCount;
}

void CReportHeaderData::SetComment(const CStr& text) {
    // Without this case an empty comment would still show its label.
    if (text.IsEmpty()) {
        m_comment->SetText(CTableCellText());
        return;
    }
    m_comment->SetText(CTableCellText(CStr(res::IDS_REPORT_HEADER_COMMENT) + u" " + text, {}));
}

void CReportHeaderData::SetPrepColumns(int columns) {
    m_prepColumns = columns;
    for (int i = 0; i < columns; ++i) {
        auto column = m_prep->AddColumn(CStr(boost::wformat(L"TablePrepCol%d") % i), CDataSetColumn::Create());
        // Whole-number division: 3 columns get 233 each, 699 in all. Zero columns never reach it,
        // as the loop doesn't run.
        column->width = 700 / columns;
        column->alignment = 1;
    }
}

void CReportHeaderData::AddPrepCell(int column, const CStr& text) {
    // ColumnData casts the index to size_t, where a negative one would turn into a huge number.
    if (column < 0) return;
    AppendCell(*m_prep, column, text);
}

void CReportHeaderData::MoveTo(std::int32_t left, std::int32_t top, bool notify) {
    // The offsets must be taken before the base class moves the block, or they would both be zero
    // and the parts would stay behind.
    const std::int32_t dx = left - GetRect().left;
    const std::int32_t dy = top - GetRect().top;
    CReportDataItemBase::MoveTo(left, top, notify);
    for (int part : {PART_LOGO, PART_TITLE, PART_IDENTITY, PART_LABEL_VALUE, PART_FIELDS, PART_LINES, PART_COMMENT}) {
        CReportDataItemBase* item = m_parts[part];
        // Shifting by the offset keeps each part's place within the block: from 75, 25 to 100, 45,
        // every listed part moves by 25 and 20.
        item->MoveTo(item->GetRect().left + dx, item->GetRect().top + dy, true);
    }
}

void CReportHeaderData::SetSize(std::int32_t width, std::int32_t height, bool notify) {
    CReportDataItemBase::SetSize(width, height, notify);
    for (int part : {PART_LOGO, PART_TITLE, PART_IDENTITY, PART_LABEL_VALUE, PART_FIELDS, PART_LINES, PART_COMMENT}) {
        CReportDataItemBase* item = m_parts[part];
        // The new height applies to the block alone; the parts take the width and keep their own
        // heights.
        item->SetSize(width, item->GetHeight(), true);
    }
    // Sent after the parts have their new sizes, so a listener finds them already adjusted.
    Notify(REPORT_UPDATE_RESIZED);
}
