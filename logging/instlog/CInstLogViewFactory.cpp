#include "logging/instlog/CInstLogViewFactory.h"

CInstLogViewFactory::CInstLogViewFactory(std::shared_ptr<NInstLog::CUnit> configuration)
    : m_options(std::make_shared<SInstLogViewOptions>()) {
    m_options->configuration = std::move(configuration);
}

CInstLogView* CInstLogViewFactory::CreateView(const std::shared_ptr<NInstLog::CInstLogBase>&, ui::Window*,
                                              const ui::Rect&) {
    return nullptr;
}

void CInstLogViewFactory::SetCategoryAvailable(int category, bool on) {
    if (category < 0 || category >= NInstLog::kCategoryCount) return;
    m_options->available.set(static_cast<std::size_t>(category), on);
}
