/*
 * Ties a unit to its storage and view factories. Event descriptors are not held here: the
 * constructor registers them with NInstLog, and the lookups are passed on to that registry.
 */
#include "logging/instlog/CInstLogConfig.h"

#include "logging/instlog/CInstLogViewFactory.h"

CInstLogConfig::CInstLogConfig(std::shared_ptr<NInstLog::CUnit> unit) : m_unit(std::move(unit)) {
    for (int category = 0; category < NInstLog::kCategoryCount; ++category)
        NInstLog::RegisterEventDesc(NInstLog::MakeCategoryDesc(category));
    auto factory = std::make_shared<CInstLogViewFactory>(m_unit);
    for (int category : {NInstLog::kAnalysis, NInstLog::kCalibration, NInstLog::kMessage})
        factory->SetCategoryAvailable(category, true);
    m_factories[0] = factory;
}

std::weak_ptr<NInstLog::CViewFactory> CInstLogConfig::GetViewFactory(int index) const {
    // Index -1 finds factory 0, while index 1 finds nothing, as the constructor fills in 0 alone;
    // the caller then gets an empty weak pointer.
    auto it = m_factories.find(index < 0 ? 0 : index);
    if (it == m_factories.end()) return {};
    return it->second;
}

std::pair<int, int> CInstLogConfig::GetTypeOfCategory(int category) const {
    return NInstLog::RegisteredTypeOfCategory(category);
}

void CInstLogConfig::GetEventDescs(std::vector<NInstLog::EventDescPtr>& out) const {
    out = NInstLog::RegisteredEventDescs();
}

NInstLog::EventDescPtr CInstLogConfig::FindEventDesc(int typeCode, int variant) const {
    return NInstLog::FindRegisteredEventDesc(typeCode, variant);
}
