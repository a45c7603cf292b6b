#pragma once
// The schedule report list, in its least form until the report classes exist: it keeps the
// stream it read (the count and the report records after it) and writes it back unchanged, so
// that stored lists survive an edit of the schedule. It lists no report it can run.

#include "foundation/CDataContainer.h"

#include <cstdint>
#include <string>

class SScrDataSetList;

class CScrRptList : public CDataContainer {
public:
    explicit CScrRptList(int scriptKind) : m_kind(scriptKind) {}

    void Reset() override { Clear(); }
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    void Clear();
    // The number of reports the stream holds, and of those selected to run (none can run yet).
    std::uint16_t GetCount() const { return m_count; }
    std::uint16_t CountEnabled() const { return 0; }
    int GetScriptKind() const { return m_kind; }
    // The recording data-set list of the schedule's script, kept for the reports.
    void SetDataSetList(const SScrDataSetList* list) { m_dataSets = list; }
    const SScrDataSetList* GetDataSetList() const { return m_dataSets; }

private:
    int m_kind;
    std::uint16_t m_count = 0;
    std::string m_records; // the report records as read
    const SScrDataSetList* m_dataSets = nullptr;
};
