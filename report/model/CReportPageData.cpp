/*
 * Builds a page's item list and puts it in output order. The Add functions each create one kind of
 * item and hand it to Append, which takes ownership, sends the content notice and returns a plain
 * pointer for the caller to fill in. That pointer survives sorting, which moves only the owning
 * pointers, but not ClearItems.
 */
#include "report/model/CReportPageData.h"

#include "report/model/CReportGraphData.h"
#include "report/model/CReportHeaderData.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportTextData.h"

#include <algorithm>

namespace {

constexpr std::int32_t kGraphBottom = 650;
constexpr std::int32_t kGraphGap = 6;

} // namespace

CReportPageData::CReportPageData(const CStr& title) : m_title(title) {}

CReportPageData::~CReportPageData() = default;

template <class Item>
Item* CReportPageData::Append(std::unique_ptr<Item> item) {
    // Taken before the move, which leaves `item` empty.
    Item* added = item.get();
    m_items.push_back(std::move(item));
    Notify(REPORT_UPDATE_CONTENT);
    return added;
}

CReportGraphData* CReportPageData::AddGraphItem(CReportDataItemBase* anchor, std::int32_t left, std::int32_t right) {
    auto graph = std::make_unique<CReportGraphData>();
    // Size and placement are set before Append, so whoever gets the notice finds the graph already
    // laid out.
    graph->SetRect(MakeItemRect(left, 0, right, kGraphBottom), true);
    if (anchor != nullptr)
        graph->PlaceBelow(anchor, kGraphGap);
    else
        graph->ResetPlacement();
    return Append(std::move(graph));
}

CReportHeaderData* CReportPageData::AddHeaderItem() {
    auto header = std::make_unique<CReportHeaderData>();
    m_header = header.get();
    return Append(std::move(header));
}

CReportTableData* CReportPageData::AddTableItem() {
    return Append(std::make_unique<CReportTableData>());
}

CReportTextData* CReportPageData::AddTextItem() {
    return Append(std::make_unique<CReportTextData>());
}

void CReportPageData::ClearItems() {
    // Reset along with the list, since it points at an item that the next line deletes.
    m_header = nullptr;
    m_items.clear();
}

void CReportPageData::SortItemsForOutput() {
    // Stable, so that items at one height come out in the order the report made them.
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const std::unique_ptr<CReportDataItemBase>& a, const std::unique_ptr<CReportDataItemBase>& b) {
                         return CompareItemsForOutput(*a, *b);
                     });
}

bool CompareItemsForOutput(const CReportDataItemBase& a, const CReportDataItemBase& b) {
    const bool aHeader = dynamic_cast<const CReportHeaderData*>(&a) != nullptr;
    const bool bHeader = dynamic_cast<const CReportHeaderData*>(&b) != nullptr;
    // A header at top 300 still goes before a text at top 0. Two headers, or two other items, are
    // ranked by their tops, and equal tops give false both ways, as the sort requires.
    if (aHeader != bHeader) return aHeader;
    return a.GetRect().top < b.GetRect().top;
}
