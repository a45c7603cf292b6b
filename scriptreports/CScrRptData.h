/*
 * Owns an ordered list of report items together with the report's name, the name of its data set
 * and an enabled flag. The data set is held by name and looked up on each build or check, so a
 * report can refer to one that is not defined. The order of the items is the order in which they
 * are stored, built and checked.
 */
#pragma once
// The data report: a named report over one recorded data set, made of report items.

#include "schedule/document/CScrRpt.h"

#include <cstdint>
#include <memory>
#include <vector>

class CScrRptItem;
struct SScrDataSet;

class CScrRptData : public CScrRpt {
public:
    explicit CScrRptData(int scriptKind);
    ~CScrRptData() override;

    void Reset() override;
    // ReadBody takes stored versions below 2 as the older narrow text layout.
    std::uint8_t GetVersion() const override { return 2; }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    // A deep copy through the report's stream.
    std::unique_ptr<CScrRpt> Clone() const override;
    int GetKind() const override { return kData; }
    CStr GetName() const override { return m_name; }
    bool IsEnabled() const override { return m_enabled != 0; }
    void SetEnabled(bool enabled) override { m_enabled = enabled ? 1 : 0; }
    bool Edit(ui::Window* parent, const SScrDataSetList* dataSets) override;
    CReportDataItemBase* Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                               const SScrDataSetList* dataSets, const CScrCollectedData* data,
                               const std::shared_ptr<CSampleLog>& log) override;
    bool HasContent(const CScrCollectedData* data) const override;
    CheckResultList GetPassFail(const SScrDataSetList* dataSets, const CScrCollectedData* data) const override;
    bool HasEditor() const override { return true; }
    CReportDataItemBase* DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const override;

    int GetScriptKind() const { return m_kind; }
    void SetName(const CStr& name) { m_name = name; }
    // Writable access for the dialog, whose name field is bound to the address of this string.
    CStr& Name() { return m_name; }
    const CStr& GetDataSetName() const { return m_dataSetName; }
    void SetDataSetName(const CStr& name) { m_dataSetName = name; }
    std::size_t GetItemCount() const { return m_items.size(); }
    // The report keeps ownership; the pointer dangles once the item is removed. An index past the
    // end gives null.
    CScrRptItem* GetItem(std::size_t index) const { return index < m_items.size() ? m_items[index].get() : nullptr; }
    void InsertItem(std::unique_ptr<CScrRptItem> item, std::size_t index);
    void RemoveItem(std::size_t index);
    void SwapItems(std::size_t a, std::size_t b);

private:
    int m_kind;
    CStr m_name;
    CStr m_dataSetName;
    // Has the width of the stored field. Any nonzero value read counts as enabled, while
    // SetEnabled stores just 0 or 1.
    std::uint16_t m_enabled = 1;
    std::vector<std::unique_ptr<CScrRptItem>> m_items;
};

// The recorded table of the data set, or none: not defined, no table of its own (index 128
// or more), or no records.
const SScrDataSet* FindScrRptDataSet(const SScrDataSetList* dataSets, const CStr& name);
