#pragma once
// The operation a confirm/monitor wizard runs on the unit: started once the operator confirms,
// followed until the unit reports the end, aborted on a confirmed cancel.

#include "link/CScrCommTransport.h"

#include <cstdint>

class CScrScriptDVL;
class CWizConfMonWizard;

class CWizConfMonOp {
public:
    CWizConfMonOp() = default;
    virtual ~CWizConfMonOp();
    CWizConfMonOp(const CWizConfMonOp&) = delete;
    CWizConfMonOp& operator=(const CWizConfMonOp&) = delete;

    virtual bool IsRunning() = 0;
    // False when nothing was sent: the wizard stays where it was.
    virtual bool Start() = 0;
    // Starts observing the run.
    virtual void Follow() = 0;
    virtual void Abort() = 0;
    virtual void Acknowledge(int value) = 0;
    virtual void StopFollowing() = 0;

    CWizConfMonWizard* GetWizard() const { return m_pWizard; }
    void SetWizard(CWizConfMonWizard* wizard) { m_pWizard = wizard; }

protected:
    CWizConfMonWizard* m_pWizard = nullptr;
};

namespace NWizConfMon {

// A compiled step script on the unit's schedule channel; the run state the channel reports is
// the wizard's news of the run.
class CWizOpScriptCal : public CWizConfMonOp, public CScrStateNotify {
public:
    static constexpr std::uint32_t kScriptCapacity = 2048;
    static constexpr std::int32_t kScriptValue = 0xFFFF;

    explicit CWizOpScriptCal(CScrCommTransport* transport);
    ~CWizOpScriptCal() override;

    bool IsRunning() override;
    // Builds the script and loads it; false when it overflowed its buffer or was not taken.
    bool Start() override;
    void Follow() override;
    void Abort() override;
    // The argument is not sent: the unit's reset takes none.
    void Acknowledge(int value) override;
    void StopFollowing() override;
    // Appends the operation's records.
    virtual void BuildScript(CScrScriptDVL& script) = 0;

    void OnStateCode(std::int8_t code) override;
    CScrCommTransport* GetTransport() const { return m_pTransport; }

private:
    CScrCommTransport* m_pTransport;
};

// An operation that the type runs itself when the operator confirms: nothing to follow.
class CWizOpConfirmOnly : public CWizConfMonOp {
public:
    bool IsRunning() override { return false; }
    bool Start() override { return true; }
    void Follow() override {}
    void Abort() override {}
    void Acknowledge(int) override {}
    void StopFollowing() override {}
};

} // namespace NWizConfMon
