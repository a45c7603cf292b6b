#pragma once
// The ordered report types a document kind or a document offers. Prototype lists (one per
// document kind, built at start-up) own their report types; a document's list holds clones of
// them that it owns. Report identifiers, not positions, connect the two.

#include "foundation/PtrTable.h"
#include "report/model/SReportResults.h"

#include <cstdint>
#include <memory>
#include <vector>

class CCoordSubset;
class CReportTypeBase;

class CReportListBase {
public:
    // Empty and not owning.
    CReportListBase();
    virtual ~CReportListBase();
    CReportListBase(const CReportListBase&) = delete;
    CReportListBase& operator=(const CReportListBase&) = delete;

    std::uint16_t GetCount() const { return m_table.GetCount(); }
    // Null at or beyond the count.
    CReportTypeBase* GetAt(std::uint16_t index) const;
    // The first entry of that identifier, -1 when none; empty entries are passed over.
    int IndexOfId(ReportID id) const;
    CReportTypeBase* FindById(ReportID id) const;
    // Adds at the end, null included; answers 1 (0 for a list already holding 65535).
    int Append(CReportTypeBase* reportType);
    void SetOwning(bool owning);
    bool IsOwning() const { return m_table.OwnsElements(); }
    // 1 when removed, 0 out of range; an owning list deletes the entry.
    int RemoveAt(std::uint16_t index);
    void RemoveAll();
    // A new list that does not own, with the same report types in order and no empty entries;
    // it must not outlive this list when this one owns them.
    std::unique_ptr<CReportListBase> ShallowCopy() const;
    // Empties the list (deleting owned entries), then owns clones of the source's report types
    // made under `owner`; a clone that fails leaves no entry.
    void CloneFrom(const CReportListBase& source, CCoordSubset* owner);
    // Every report type back to its defaults.
    void ResetAll();

private:
    friend void RegisterReportModelDescriptors();
    class CTable : public PtrTable<CReportTypeBase> {
    public:
        void SetOwning(bool owning) { m_owns = owning; }
        const std::vector<CReportTypeBase*>& GetElements() const { return m_elements; }
    };
    CTable m_table;
};
