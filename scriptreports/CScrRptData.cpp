/*
 * Reads, writes, builds and checks a data report, and supplies helpers for its text, error lines
 * and settings table. Build and GetPassFail first resolve the stored data set name to a
 * definition, then to the recorded table at the same index, and give an error line or a no-data
 * entry when either is missing or the table has no points. Page items form a chain: each step gets
 * the item placed before it and returns the last one, which the next step is placed below. The
 * enabled flag is stored and described here but does not stop a build or a check, so callers have
 * to ask IsEnabled.
 */
#include "scriptreports/CScrRptData.h"

#include "foundation/BinaryStream.h"
#include "foundation/CTableCellText.h"
#include "foundation/MessageFormat.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"
#include "report/model/ItemRect.h"
#include "resources/ids/Schedule.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CheckResults.h"
#include "scriptreports/CScrRptItem.h"
#include "scriptreports/ScrRptCommon.h"

#include <boost/format.hpp>

#include <istream>
#include <ostream>
#include <sstream>

namespace {
constexpr std::int32_t kScrRptLeft = 75, kScrRptRight = 775;

// The recorded table of a defined data set; none when it has no table of its own.
const CScrCollTableData* TableOf(const SScrDataSetList* dataSets, const SScrDataSet* set, const CScrCollectedData* data) {
    // The position of the set in the list doubles as the index of its table, so the list is needed
    // as well as the set itself.
    if (!dataSets || !set || !data) return nullptr;
    return data->FindTable(dataSets->IndexOf(set->name));
}

} // namespace

// Joins the parts into well-formed UTF-16. A high surrogate followed by a low one is copied as a
// pair, and any other surrogate becomes U+FFFD: D83D DE00 stays as it is, while D83D 0041 gives
// FFFD 0041. Each part is checked alone, so a pair split between two parts turns into two U+FFFD.
// One unit in gives one unit out, which is why the summed size is an exact reserve.
CStr JoinScrText(std::initializer_list<std::u16string_view> parts) {
    std::size_t size = 0;
    for (std::u16string_view part : parts) size += part.size();
    std::u16string out;
    out.reserve(size);
    for (std::u16string_view part : parts) {
        for (std::size_t i = 0; i < part.size(); ++i) {
            const char16_t c = part[i];
            if (c >= 0xD800 && c < 0xDC00 && i + 1 < part.size() && part[i + 1] >= 0xDC00 && part[i + 1] < 0xE000) {
                out.push_back(c);
                // The increment consumes the low half here; otherwise the loop would meet it again
                // and replace it as a lone surrogate.
                out.push_back(part[++i]);
            } else {
                out.push_back(c >= 0xD800 && c < 0xE000 ? u'\xFFFD' : c);
            }
        }
    }
    return CStr(std::move(out));
}

CLabelValueTable MakeScrRptSettingsTable(CReportPageData& page, const CStr& name) {
    CLabelValueTable table(&page, CTableCellText(CStr(), {}), kScrRptLeft, kScrRptRight);
    table.SetLabelFraction(0.5);
    table.AddRowById(res::IDS_SCR_RPT_NAME_LABEL, name);
    return table;
}

CReportDataItemBase* AddScrRptError(CReportPageData& page, CReportDataItemBase* previous, unsigned messageId, const CStr& name) {
    CReportTextData* item = page.AddTextItem();
    // Returning previous lets the caller go on placing items as if no error line had been asked
    // for.
    if (!item) return previous;
    const CStr text(boost::wformat(L"Error:%s :  %s") % CStr(messageId) % name);
    item->SetText(CTableCellText(text, {}));
    item->SetRect(MakeItemRect(30, 0, 775, 20), true);
    if (previous) item->PlaceBelow(previous, 6);
    else item->ResetPlacement();
    return item;
}

const SScrDataSet* FindScrRptDataSet(const SScrDataSetList* dataSets, const CStr& name) {
    return dataSets ? dataSets->Find(name) : nullptr;
}

CScrRptData::CScrRptData(int scriptKind) : m_kind(scriptKind) { Reset(); }

// Defined here because the header only forward declares CScrRptItem, and destroying the item
// pointers needs the complete type.
CScrRptData::~CScrRptData() = default;

// Leaves m_kind alone, since it comes from the constructor and is not part of the stream. The
// default data set is a mere name and still has to be found in the list when the report is built.
void CScrRptData::Reset() {
    m_name = CStr(u"Report");
    m_dataSetName = CStr(u"Continuous");
    m_enabled = 1;
    m_items.clear();
}

// Mirrors the field order of WriteBody: name, data set name, enabled flag, item count, items.
// Version 1 records hold the two texts in narrow form, so the stored version has to be known
// before this runs.
bool CScrRptData::ReadBody(std::istream& in) {
    if (GetStoredVersion() < 2) {
        m_name.ReadNarrowText(in, kScrRptV1TextBytes);
        m_dataSetName.ReadNarrowText(in, kScrRptV1TextBytes);
    } else {
        m_name.Read(in);
        m_dataSetName.Read(in);
    }
    std::uint16_t count = 0;
    if (!ReadLE(in, m_enabled) || !ReadLE(in, count)) return false;
    m_items.clear();
    // No slots from the stored count: an item is kept once its record has been read.
    while (in.good() && m_items.size() < count) {
        std::unique_ptr<CScrRptItem> item;
        if (!ReadReportItem(in, m_kind, item)) {
            // The report keeps its name, data set and flag; its items go.
            m_items.clear();
            return false;
        }
        m_items.push_back(std::move(item));
    }
    // Reaching the end of the stream counts as success as long as no read has failed.
    return in.good() || (in.eof() && !in.fail());
}

bool CScrRptData::WriteBody(std::ostream& out) const {
    m_name.Write(out);
    m_dataSetName.Write(out);
    WriteLE(out, m_enabled);
    // The count has 16 bits. InsertItem refuses to grow the list past 65535 and ReadBody cannot
    // exceed its own 16-bit count, so the cast loses nothing.
    WriteLE(out, static_cast<std::uint16_t>(m_items.size()));
    for (const auto& item : m_items)
        if (!WriteReportItem(out, item.get())) return false;
    return out.good();
}

// The kind is passed to the constructor because the body does not carry it. If writing fails, the
// caller gets a report with the Reset defaults, not null.
std::unique_ptr<CScrRpt> CScrRptData::Clone() const {
    std::ostringstream out;
    auto copy = std::make_unique<CScrRptData>(m_kind);
    if (!WriteToStream(out)) return copy;
    std::istringstream in(out.str());
    copy->ReadFromStream(in);
    return copy;
}

// An index equal to the item count appends. The pointer is taken by value, so a refused item is
// destroyed on return.
void CScrRptData::InsertItem(std::unique_ptr<CScrRptItem> item, std::size_t index) {
    if (item && index <= m_items.size() && m_items.size() < 0xFFFF)
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(index), std::move(item));
}

void CScrRptData::RemoveItem(std::size_t index) {
    if (index < m_items.size()) m_items.erase(m_items.begin() + static_cast<std::ptrdiff_t>(index));
}

void CScrRptData::SwapItems(std::size_t a, std::size_t b) {
    if (a < m_items.size() && b < m_items.size()) std::swap(m_items[a], m_items[b]);
}

// Returns the last item placed, or previous if nothing could be added. Without a title item the
// report items attach directly to previous.
CReportDataItemBase* CScrRptData::Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                                        const SScrDataSetList* dataSets, const CScrCollectedData* data,
                                        const std::shared_ptr<CSampleLog>& log) {
    const SScrDataSet* set = FindScrRptDataSet(dataSets, m_dataSetName);
    if (!set) return AddScrRptError(page, previous, res::IDS_SCR_RPT_NO_DATASET, m_dataSetName);
    const CScrCollTableData* table = TableOf(dataSets, set, data);
    // A set past the last table has none of its own: never another set's data.
    if (!table || table->GetTotalPoints() == 0) return AddScrRptError(page, previous, res::IDS_SCR_RPT_NO_RECORDS, m_dataSetName);
    CReportTextData* title = page.AddTextItem();
    CReportDataItemBase* last = previous;
    if (title) {
        title->SetText(CTableCellText(m_name, {}));
        title->SetStyleSlot(2);
        title->SetRect(MakeItemRect(30, 0, 775, 20), true);
        if (previous) title->PlaceBelow(previous, 6);
        else title->ResetPlacement();
        title->SetAlignCenter();
        last = title;
    }
    for (const auto& item : m_items)
        if (item->IsShown(data)) last = item->Build(page, model, last, set, table, log, m_name);
    return last;
}

// Does not look at the data set, so a report can have content and still build to an error line. A
// report without items has none.
bool CScrRptData::HasContent(const CScrCollectedData* data) const {
    for (const auto& item : m_items)
        if (item->IsShown(data)) return true;
    return false;
}

CheckResultList CScrRptData::GetPassFail(const SScrDataSetList* dataSets, const CScrCollectedData* data) const {
    CheckResultList result = CheckResultList::ConstructTitledList(m_name);
    const SScrDataSet* set = FindScrRptDataSet(dataSets, m_dataSetName);
    const CScrCollTableData* table = TableOf(dataSets, set, data);
    if (!set || !table || table->GetTotalPoints() == 0) {
        // A missing table is reported as an entry of its own, so it cannot be mistaken for a
        // report whose checks had nothing to say.
        result.Append(MakeNoDataPassFail(m_dataSetName));
        return result;
    }
    for (const auto& item : m_items) {
        if (!item || !item->IsShown(data)) continue;
        const CheckResultEntry entry = item->GetPassFail(set, table);
        if (entry.HasAnyFlag()) result.Append(entry);
    }
    return result;
}

CReportDataItemBase* CScrRptData::DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table = MakeScrRptSettingsTable(page, m_name);
    table.AddRowById(res::IDS_SCR_RPT_DATASET_LABEL, m_dataSetName);
    table.AddYesNoRow(res::IDS_SCR_RPT_ENABLED_LABEL, IsEnabled());
    CReportDataItemBase* last = table.GetItem(previous);
    // No recorded data is at hand here, so items are described whether or not IsShown would let
    // them into a built report.
    for (const auto& item : m_items) last = item->DescribeSettings(page, last);
    return last;
}
