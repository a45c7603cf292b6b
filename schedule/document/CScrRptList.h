#pragma once
// The schedule report list: the reports of a schedule in page order, owned, written and read as
// one stream (a count, then per report its 16-bit kind and its record).
//
// A stream holding a report or item kind whose maker is not installed is kept verbatim and
// written back unchanged; such a list offers none of its reports to edit or run, so no stored
// list is cut short by a build that lacks a kind.

#include "foundation/CDataContainer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CReportDataItemBase;
class CReportPageData;
class CScrRpt;
class SScrDataSetList;

class CScrRptList : public CDataContainer {
public:
    explicit CScrRptList(int scriptKind);
    ~CScrRptList() override;

    void Reset() override { Clear(); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    void Clear();
    // Ignored past the end; the later reports move down.
    void RemoveAt(std::size_t index);
    // Ignored beyond the end (index == count appends).
    void InsertAt(std::unique_ptr<CScrRpt> report, std::size_t index);
    void Swap(std::size_t a, std::size_t b);
    // Every report's settings rows in order, each below the last; the last item added.
    CReportDataItemBase* DescribeAll(CReportPageData& page, CReportDataItemBase* previous) const;

    std::uint16_t GetCount() const;
    CScrRpt* GetAt(std::size_t index) const { return index < m_reports.size() ? m_reports[index].get() : nullptr; }
    // The reports selected to run.
    std::uint16_t CountEnabled() const;
    int GetScriptKind() const { return m_kind; }
    // Whether the list holds a stream it cannot open (kept verbatim).
    bool IsKeptVerbatim() const { return m_verbatim; }
    // The recording data-set list of the schedule's script, kept for the reports.
    void SetDataSetList(const SScrDataSetList* list) { m_dataSets = list; }
    const SScrDataSetList* GetDataSetList() const { return m_dataSets; }

private:
    bool ReadReports(std::istream& in, std::uint16_t count, std::vector<std::unique_ptr<CScrRpt>>& reports) const;

    int m_kind;
    std::vector<std::unique_ptr<CScrRpt>> m_reports;
    bool m_verbatim = false;
    std::uint16_t m_verbatimCount = 0;
    std::string m_verbatimRecords;
    const SScrDataSetList* m_dataSets = nullptr;
};
