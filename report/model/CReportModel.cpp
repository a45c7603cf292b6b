/*
 * Creates report documents, appends pages to them and finds a page by its title, searching from
 * the front.
 */
#include "report/model/CReportModel.h"

#include "report/model/CReportPageData.h"

CReportModel::CReportModel(const CStr& title) : m_title(title) {}

CReportModel::~CReportModel() = default;

CReportPageData* CReportModel::AddPage(const CStr& title) {
    // Each page is a separate heap object, so pointers handed out earlier stay valid when the
    // vector grows.
    m_pages.push_back(std::make_unique<CReportPageData>(title));
    return m_pages.back().get();
}

CReportPageData* CReportModel::FindPage(const CStr& title) const {
    for (const auto& page : m_pages) {
        if (page->GetTitle() == title) return page.get();
    }
    return nullptr;
}

std::shared_ptr<CReportModel> MakeReportModel(const CStr& title) {
    return std::make_shared<CReportModel>(title);
}
