/*
 * Collects the output records of a script run in order of arrival, each wrapped in an item with
 * one pointer set. That pointer alone tells the item's kind, and positions in the list serve as
 * indexes for the readers.
 */
#include "udr/CUDRSubReport.h"

int OutputItemRef::GetKind() const {
    if (output) return 0;
    if (graph) return 1;
    if (table) return 2;
    if (summary) return 3;
    return 4;
}

CStr OutputItemRef::GetTitle(int& kind) const {
    kind = GetKind();
    switch (kind) {
    case 0: return output->title;
    case 1: return graph->title;
    case 2: return table->title;
    case 3: return summary->title;
    default: return {};
    }
}

void CUDRSubReport::AddOutput(std::shared_ptr<SUDROutput> record) { m_items.push_back({std::move(record), {}, {}, {}}); }

void CUDRSubReport::AddGraph(std::shared_ptr<SUDRGraph> record) { m_items.push_back({{}, std::move(record), {}, {}}); }

void CUDRSubReport::AddTable(std::shared_ptr<SUDRTable> record) { m_items.push_back({{}, {}, std::move(record), {}}); }

void CUDRSubReport::AddSummary(std::shared_ptr<SUDRSummary> record) { m_items.push_back({{}, {}, {}, std::move(record)}); }

OutputItemRef CUDRSubReport::GetItem(int index) const {
    if (index < 0 || index >= GetCount()) return {};
    return m_items[static_cast<std::size_t>(index)];
}

int CUDRSubReport::CountGraphs() const {
    int n = 0;
    for (const OutputItemRef& item : m_items) n += item.graph ? 1 : 0;
    return n;
}

std::shared_ptr<SUDRGraph> CUDRSubReport::GetGraph(int n) const {
    // The count n drops only at items holding a graph, because the test stops early at others. For
    // graph, table, graph and n = 1, the first graph lowers n to 0, the table is passed over and
    // the third item is returned. A negative n finds nothing.
    for (const OutputItemRef& item : m_items)
        if (item.graph && n-- == 0) return item.graph;
    return {};
}

std::shared_ptr<SUDRSummary> CUDRSubReport::GetSummary(int n) const {
    for (const OutputItemRef& item : m_items)
        if (item.summary && n-- == 0) return item.summary;
    return {};
}
