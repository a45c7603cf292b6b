#pragma once
// The configuration of one unit's event log: its categories, its storage and its view factories.

#include "logging/instlog/NInstLog.h"

#include <map>
#include <memory>

class CInstLogConfig : public NInstLog::CConfig {
public:
    // Registers the six categories and makes view factory 0 with categories 0, 1 and 2 available.
    explicit CInstLogConfig(std::shared_ptr<NInstLog::CUnit> unit);

    // An index below 0 counts as 0; empty when there is no factory of that index.
    std::weak_ptr<NInstLog::CViewFactory> GetViewFactory(int index) const override;
    std::weak_ptr<NInstLog::CData> GetData() const override { return m_data; }
    std::pair<int, int> GetTypeOfCategory(int category) const override;
    void GetEventDescs(std::vector<NInstLog::EventDescPtr>& out) const override;
    std::shared_ptr<NInstLog::CUnit> GetInstrumentConfig() const override { return m_unit; }
    NInstLog::EventDescPtr FindEventDesc(int typeCode, int variant) const override;

    void SetData(std::shared_ptr<NInstLog::CData> data) { m_data = std::move(data); }
    // Drops the storage, as when the unit's log is being taken down.
    void ReleaseData() { m_data.reset(); }

private:
    std::shared_ptr<NInstLog::CUnit> m_unit;
    std::shared_ptr<NInstLog::CData> m_data;
    std::map<int, std::shared_ptr<NInstLog::CViewFactory>> m_factories;
};
