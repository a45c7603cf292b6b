/*
 * Makes the views of one event log around a single options object, created by the constructor and
 * shared with each view. A view sets up its boxes while being built, so category availability has
 * to be set before CreateView.
 */
#include "logging/instlog/CInstLogViewFactory.h"

#include "logging/instlog/CInstLogView.h"

CInstLogViewFactory::CInstLogViewFactory(std::shared_ptr<NInstLog::CUnit> configuration)
    : m_options(std::make_shared<SInstLogViewOptions>()) {
    m_options->configuration = std::move(configuration);
}

CInstLogView* CInstLogViewFactory::CreateView(const std::shared_ptr<NInstLog::CInstLogBase>& log, ui::Window* parent,
                                              const ui::Rect& placement) {
    return new CInstLogView(log, parent, placement, m_options);
}

void CInstLogViewFactory::SetCategoryAvailable(int category, bool on) {
    // bitset::set throws for a position past its end, so the range is tested first.
    if (category < 0 || category >= NInstLog::kCategoryCount) return;
    m_options->available.set(static_cast<std::size_t>(category), on);
}
