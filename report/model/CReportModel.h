#pragma once
// A report document: a title and its pages in order. Always held through a shared pointer, so
// the report window, its frame and the exporters share one instance.

#include "foundation/CStr.h"

#include <memory>
#include <vector>

class CReportPageData;

class CReportModel {
public:
    using PageList = std::vector<std::unique_ptr<CReportPageData>>;

    explicit CReportModel(const CStr& title);
    ~CReportModel();
    CReportModel(const CReportModel&) = delete;
    CReportModel& operator=(const CReportModel&) = delete;

    const CStr& GetTitle() const { return m_title; }

    // Appends a new page; the model itself sends no notice.
    CReportPageData* AddPage(const CStr& title);
    // The first page of that title (case-sensitive), or null.
    CReportPageData* FindPage(const CStr& title) const;
    PageList::const_iterator PagesBegin() const { return m_pages.begin(); }
    PageList::const_iterator PagesEnd() const { return m_pages.end(); }
    std::size_t GetPageCount() const { return m_pages.size(); }
    bool IsEmpty() const { return m_pages.empty(); }

    // Marks a report made from a data file; the report window reads it when it opens and then
    // keeps the document from being printed or exported.
    void SetFromDataFile() { m_fromDataFile = true; }
    bool IsFromDataFile() const { return m_fromDataFile; }
    // The report view logs each export file the user chose that cannot be written.
    void SetLogsRetries(bool on) { m_logsRetries = on; }
    bool LogsRetries() const { return m_logsRetries; }

private:
    PageList m_pages;
    CStr m_title;
    bool m_fromDataFile = false;
    bool m_logsRetries = false;
};

std::shared_ptr<CReportModel> MakeReportModel(const CStr& title);
