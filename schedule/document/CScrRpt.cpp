/*
 * Keeps one process-wide table of factories, one per report kind plus one for the viewer, so that
 * report lists can create reports without knowing their classes. Makers must be installed before a
 * list is read.
 */
#include "schedule/document/CScrRpt.h"

#include "schedule/document/CScrRptView.h"

#include <array>

namespace {
struct SScrRptMakers {
    std::array<ScrRptMaker, CScrRpt::kKindCount> makers;
    ScrRptViewMaker viewMaker;
    std::uint32_t missing = 0;
};

SScrRptMakers& Makers() {
    // Built on first use, so a maker installed from another static initializer still finds the
    // table constructed.
    static SScrRptMakers makers;
    return makers;
}
} // namespace

std::unique_ptr<CScrRptView> CScrRpt::CreateView(ui::Window* parent, const ui::Rect& rect, const SScrDataSetList* dataSets,
                                                 CScrCollectedData* data, std::shared_ptr<CSampleLog> log) {
    const ScrRptViewMaker& maker = Makers().viewMaker;
    return maker ? maker(*this, parent, rect, dataSets, data, std::move(log)) : nullptr;
}

void SetScrRptMaker(int kind, ScrRptMaker maker) {
    if (kind >= 0 && kind < CScrRpt::kKindCount) Makers().makers[static_cast<std::size_t>(kind)] = std::move(maker);
}

bool HasScrRptMaker(int kind) {
    return kind >= 0 && kind < CScrRpt::kKindCount && Makers().makers[static_cast<std::size_t>(kind)] != nullptr;
}

std::unique_ptr<CScrRpt> MakeScrRpt(int kind, int scriptKind) {
    if (!HasScrRptMaker(kind)) return nullptr;
    return Makers().makers[static_cast<std::size_t>(kind)](scriptKind);
}

void SetScrRptViewMaker(ScrRptViewMaker maker) { Makers().viewMaker = std::move(maker); }

// Never reset: CScrRptList::ReadBody compares the count before and after a read, and a difference
// makes it keep the records verbatim.
void NoteScrRptMakerMissing() { ++Makers().missing; }

std::uint32_t ScrRptMakerMissingCount() { return Makers().missing; }
