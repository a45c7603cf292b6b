#pragma once
// One page of a report document: a title and its items in creation order. The page owns its
// items; the header item, when there is one, is also in the list.

#include "foundation/CStr.h"
#include "report/model/CReportDataItemBase.h"
#include "report/model/TUpdateDataBase.h"

#include <memory>
#include <vector>

class CReportGraphData;
class CReportHeaderData;
class CReportTableData;
class CReportTextData;

class CReportPageData : public TUpdateDataBase<CReportPageData> {
public:
    using ItemList = std::vector<std::unique_ptr<CReportDataItemBase>>;

    explicit CReportPageData(const CStr& title);
    ~CReportPageData() override;

    const CStr& GetTitle() const { return m_title; }

    // A graph spanning left to right, 650 high, placed 6 below `anchor` or free without one.
    CReportGraphData* AddGraphItem(CReportDataItemBase* anchor, std::int32_t left, std::int32_t right);
    // Becomes the page's header; an earlier header stays in the list.
    CReportHeaderData* AddHeaderItem();
    // Both start with an all-zero rectangle and free placement for their caller to set.
    CReportTableData* AddTableItem();
    CReportTextData* AddTextItem();

    ItemList::const_iterator ItemsBegin() const { return m_items.begin(); }
    ItemList::const_iterator ItemsEnd() const { return m_items.end(); }
    std::size_t GetItemCount() const { return m_items.size(); }
    CReportHeaderData* GetHeader() const { return m_header; }

    // Deletes every item without a notice.
    void ClearItems();
    // Headers first, then by top; items of equal rank keep their creation order.
    void SortItemsForOutput();

private:
    template <class Item>
    Item* Append(std::unique_ptr<Item> item);

    CStr m_title;
    ItemList m_items;
    CReportHeaderData* m_header = nullptr;
};

// Whether `a` goes before `b` in output order: a header before any other item, else the
// smaller top first.
bool CompareItemsForOutput(const CReportDataItemBase& a, const CReportDataItemBase& b);
