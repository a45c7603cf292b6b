#pragma once
// The data link's one optional supervisor: told when a requested reset has been answered and
// when the link is in trouble; it decides whether the link stops.

class CCommDataLink;

class CCommMonitor {
public:
    CCommMonitor() = default;
    virtual ~CCommMonitor();
    CCommMonitor(const CCommMonitor&) = delete;
    CCommMonitor& operator=(const CCommMonitor&) = delete;

    // Becomes the data link's only monitor.
    void Register(CCommDataLink& dataLink);

    virtual void OnLinkUp() = 0;
    // True stops the data link's sending.
    virtual bool OnLinkTrouble(unsigned retryCount) = 0;

private:
    friend class CCommDataLink;
    bool m_bRegistered = false;
    CCommDataLink* m_pDataLink = nullptr;
};
