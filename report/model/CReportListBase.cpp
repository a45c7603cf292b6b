/*
 * Keeps report types in order in a pointer table and finds them by identifier, searching from the
 * front. Whether removal deletes an entry depends on the table's owning flag: a shallow copy
 * leaves the flag off and shares its entries, while CloneFrom fills the list with objects of its
 * own.
 */
#include "report/model/CReportListBase.h"

#include "report/model/CReportTypeBase.h"

CReportListBase::CReportListBase() = default;

CReportListBase::~CReportListBase() = default;

CReportTypeBase* CReportListBase::GetAt(std::uint16_t index) const {
    return m_table.GetAt(index);
}

int CReportListBase::IndexOfId(ReportID id) const {
    const auto& elements = m_table.GetElements();
    for (std::size_t i = 0; i < elements.size(); ++i) {
        if (elements[i] != nullptr && elements[i]->GetReportId() == id) return static_cast<int>(i);
    }
    return -1;
}

CReportTypeBase* CReportListBase::FindById(ReportID id) const {
    const int index = IndexOfId(id);
    // Append stops at 65535 entries, so a found index is at most 65534 and survives the cast to 16
    // bits.
    return index < 0 ? nullptr : GetAt(static_cast<std::uint16_t>(index));
}

int CReportListBase::Append(CReportTypeBase* reportType) {
    const std::uint16_t count = m_table.GetCount();
    if (count == UINT16_MAX) return 0;  // positions are 16-bit
    m_table.SetSize(static_cast<std::uint16_t>(count + 1));
    m_table.SetAt(count, reportType);
    return 1;
}

void CReportListBase::SetOwning(bool owning) {
    m_table.SetOwning(owning);
}

int CReportListBase::RemoveAt(std::uint16_t index) {
    return m_table.RemoveAt(index);
}

void CReportListBase::RemoveAll() {
    m_table.RemoveAll();
}

std::unique_ptr<CReportListBase> CReportListBase::ShallowCopy() const {
    auto copy = std::make_unique<CReportListBase>();
    for (CReportTypeBase* reportType : m_table.GetElements()) {
        if (reportType != nullptr) copy->Append(reportType);
    }
    return copy;
}

void CReportListBase::CloneFrom(const CReportListBase& source, CCoordSubset* owner) {
    // Cloned before anything is deleted: the source may hold this list's own report types.
    std::vector<CReportTypeBase*> clones;
    for (CReportTypeBase* reportType : source.m_table.GetElements()) {
        if (reportType == nullptr) continue;
        if (CReportTypeBase* clone = reportType->Clone(owner)) clones.push_back(clone);
    }
    // Runs under the old owning flag; setting the flag first would delete entries this list had
    // only borrowed.
    RemoveAll();
    SetOwning(true);
    for (CReportTypeBase* clone : clones) Append(clone);
}

void CReportListBase::ResetAll() {
    for (CReportTypeBase* reportType : m_table.GetElements()) {
        if (reportType != nullptr) reportType->Reset();
    }
}
