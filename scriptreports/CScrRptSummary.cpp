/*
 * Holds variables and formula sub-reports, stores them as one versioned binary record, and turns
 * them into page items and pass/fail entries. Build and GetPassFail are both gated by the first
 * defined data set: if its table has no points, Build returns null and GetPassFail gives a single
 * no-data entry. Sub-reports point at this report's own variable list, so they see later changes
 * to it. Copying uses the same write and read path as storage, so a field left out of the record
 * is also lost from a clone.
 */
#include "scriptreports/CScrRptSummary.h"

#include "foundation/BinaryStream.h"
#include "foundation/CTableCellText.h"
#include "report/model/CReportTableData.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTextData.h"
#include "report/model/ItemRect.h"
#include "resources/ids/Schedule.h"
#include "schedule/CScrAnlStep.h"
#include "schedule/SScrDataSetList.h"
#include "schedule/document/CScrCollTableData.h"
#include "schedule/document/CScrCollectedData.h"
#include "schedule/document/CheckResults.h"
#include "scriptreports/ScrRptCommon.h"

#include <istream>
#include <ostream>
#include <sstream>

namespace {
constexpr unsigned kSummaryName = 2667;

// The first defined data set and its table; the formulas reach the others by name.
std::pair<const SScrDataSet*, const CScrCollTableData*> FirstTable(const SScrDataSetList* sets, const CScrCollectedData* data) {
    if (!sets || !data) return {nullptr, nullptr};
    // Sets and tables share one index. If entry 0 is null and entry 1 is defined, the result is
    // set 1 with FindTable(1), which may be null; later sets are not tried.
    for (std::uint16_t i = 0; i < sets->GetCount(); ++i)
        if (const SScrDataSet* set = sets->GetAt(i)) return {set, data->FindTable(i)};
    return {nullptr, nullptr};
}
} // namespace

CScrRptSummary::CScrRptSummary(int scriptKind) : m_kind(scriptKind), m_name(kSummaryName) {}

CScrRptSummary::CScrRptSummary(const CScrRptSummary& other) : CScrRpt(other), m_kind(other.m_kind), m_name(other.m_name) {
    // Rereading the record creates the entries through MakeVariable and MakeSubReport of this
    // copy, so they point at this report. Copied pointers would still lead to the other one. If
    // writing fails, the copy keeps its kind and name but has no entries.
    std::ostringstream out;
    if (!other.WriteToStream(out)) return;
    std::istringstream in(out.str());
    ReadFromStream(in);
}

void CScrRptSummary::Reset() {
    m_name = CStr(kSummaryName);
    m_enabled = 1;
}

std::unique_ptr<CScrRptSummaryVar> CScrRptSummary::MakeVariable(const SScrDataSetList* dataSets) {
    return std::make_unique<CScrRptSummaryVar>(m_kind, this, dataSets);
}

// Passes the address of the variable list, not a snapshot, so the sub-report must not outlive this
// report.
std::unique_ptr<CScrSummarySubRpt> CScrRptSummary::MakeSubReport(const SScrDataSetList* dataSets) const {
    return std::make_unique<CScrSummarySubRpt>(m_kind, &m_variables, dataSets);
}

// Reads fields in the order WriteBody writes them; change both together. The old lists survive a
// failure before the counts are read, while a later failure leaves the entries read so far,
// including the one that failed.
bool CScrRptSummary::ReadBody(std::istream& in) {
    if (GetStoredVersion() != 1) return false;
    m_name.Read(in);
    std::uint32_t variables = 0, subReports = 0;
    if (!in || !ReadLE(in, m_enabled) || !ReadLE(in, variables) || !ReadLE(in, subReports)) return false;
    m_variables.clear();
    m_subReports.clear();
    // Counts come from the file: read element by element and stop at the first that fails,
    // so a huge count over a short body reserves and loops for nothing.
    for (std::uint32_t i = 0; i < variables; ++i) {
        auto variable = MakeVariable(nullptr);
        const bool read = variable->ReadFromStream(in);
        m_variables.push_back(std::move(variable));
        if (!read || !in) return false;
    }
    for (std::uint32_t i = 0; i < subReports; ++i) {
        auto sub = MakeSubReport(nullptr);
        const bool read = sub->ReadFromStream(in);
        m_subReports.push_back(std::move(sub));
        if (!read || !in) return false;
    }
    return in.good();
}

bool CScrRptSummary::WriteBody(std::ostream& out) const {
    m_name.Write(out);
    WriteLE(out, m_enabled);
    // Both counts come before any entry. Two variables and one sub-report give 2, 1, then the two
    // variable records and the sub-report record.
    WriteLE(out, static_cast<std::uint32_t>(m_variables.size()));
    WriteLE(out, static_cast<std::uint32_t>(m_subReports.size()));
    for (const auto& variable : m_variables) variable->WriteToStream(out);
    for (const auto& sub : m_subReports) sub->WriteToStream(out);
    return out.good();
}

CReportDataItemBase* CScrRptSummary::Build(CReportPageData& page, CReportModel& model, CReportDataItemBase* previous,
                                           const SScrDataSetList* dataSets, const CScrCollectedData* data,
                                           const std::shared_ptr<CSampleLog>& log) {
    const auto [set, table] = FirstTable(dataSets, data);
    // A table without records is as absent as a missing one: the run gave no data.
    if (!set || !table || table->GetTotalPoints() == 0) return nullptr;
    // Tracks the item that the next one is placed after. With sub-reports A and C shown and B
    // hidden, the chain runs title, A, C, and the item from C is returned, so B leaves no gap.
    CReportDataItemBase* last = previous;
    if (CReportTextData* title = page.AddTextItem()) {
        title->SetText(CTableCellText(m_name, {}));
        title->SetStyleSlot(2);
        title->SetRect(MakeItemRect(30, 0, 775, 20), true);
        if (previous) title->PlaceBelow(previous, 6);
        else title->ResetPlacement();
        title->SetAlignCenter();
        last = title;
    }
    for (const auto& sub : m_subReports)
        if (sub->IsShown(data)) last = sub->Build(page, model, last, set, table, log, sub->GetName());
    return last;
}

bool CScrRptSummary::HasContent(const CScrCollectedData* data) const {
    for (const auto& sub : m_subReports)
        if (sub->IsShown(data)) return true;
    return false;
}

CheckResultList CScrRptSummary::GetPassFail(const SScrDataSetList* dataSets, const CScrCollectedData* data) const {
    CheckResultList result = CheckResultList::ConstructTitledList(m_name);
    const auto [set, table] = FirstTable(dataSets, data);
    if (!set || !table || table->GetTotalPoints() == 0) {
        result.Append(MakeNoDataPassFail(m_name));
        return result;
    }
    for (const auto& sub : m_subReports) {
        if (!sub->IsShown(data)) continue;
        const CheckResultEntry entry = sub->GetPassFail(set, table);
        // An entry without flags has nothing to report and is left out, so the list may hold just
        // its title.
        if (entry.HasAnyFlag()) result.Append(entry);
    }
    return result;
}

CReportDataItemBase* CScrRptSummary::DescribeSettings(CReportPageData& page, CReportDataItemBase* previous) const {
    CLabelValueTable table = MakeScrRptSettingsTable(page, m_name);
    table.AddYesNoRow(res::IDS_SCR_RPT_ENABLED_LABEL, IsEnabled());
    CReportDataItemBase* last = table.GetItem(previous);
    // Settings are described for hidden sub-reports as well, since IsShown is not consulted here.
    for (const auto& sub : m_subReports) last = sub->DescribeSettings(page, last);
    return last;
}
