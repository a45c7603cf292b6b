#pragma once
// The base of objects that hold a unit's configuration, hear of its busy changes and take part
// in the unit's configuration pages.

#include <cstdint>
#include <memory>

class CInstConfigBase;

class CInstConfigData {
public:
    explicit CInstConfigData(std::shared_ptr<CInstConfigBase> config);
    virtual ~CInstConfigData();
    CInstConfigData(const CInstConfigData&) = delete;
    CInstConfigData& operator=(const CInstConfigData&) = delete;

    virtual void FillConfigPage(void* page) { (void)page; }
    virtual void ApplyConfigPage() {}
    virtual void OnBusyChanged(bool busy) { (void)busy; }
    virtual void OnConfigReserved() {}

    // Joins the configuration's list of data objects.
    void Register();
    const std::shared_ptr<CInstConfigBase>& GetConfig() const { return m_pConfig; }

private:
    std::uint16_t m_bRegistered = 0;
    std::shared_ptr<CInstConfigBase> m_pConfig;
};
