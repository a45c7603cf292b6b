#pragma once
// The base of objects that watch a unit configuration's active flag.

#include <memory>

class CInstConfigBase;

class CInstConfigNotify {
public:
    explicit CInstConfigNotify(std::shared_ptr<CInstConfigBase> config);
    virtual ~CInstConfigNotify();
    CInstConfigNotify(const CInstConfigNotify&) = delete;
    CInstConfigNotify& operator=(const CInstConfigNotify&) = delete;

    virtual void OnActiveChanged(bool active) = 0;

    const std::shared_ptr<CInstConfigBase>& GetConfig() const { return m_pConfig; }

private:
    std::shared_ptr<CInstConfigBase> m_pConfig;
};
