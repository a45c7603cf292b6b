#pragma once
// The in-process physical layer of a simulated unit: two ends inside the program, each with its
// own data link. A frame handed to one end travels as a window message posted to the main
// window, so every exchange is asynchronous on the GUI thread, as with a real unit; the main
// frame hands the message back to OnPostedMessage, which delivers the frame to the peer end.
//
// Each end takes one message number of 1524..1543 for its life; when all twenty are taken an
// end gets 3068, a number the main frame never delivers, so its frames never arrive.

#include "link/CCommDataLink.h"
#include "link/CCommPhysical.h"

#include <cstdint>
#include <functional>
#include <memory>

class CCommPhysicalLocalBase : public CCommPhysical {
public:
    static constexpr unsigned kFirstMessage = 1524;
    static constexpr unsigned kMessageCount = 20;
    static constexpr unsigned kNoMessage = 3068;
    // Where a frame's message goes: by default posted to the application's main window.
    using Poster = std::function<void(unsigned message, std::intptr_t end)>;

    CCommPhysicalLocalBase();
    ~CCommPhysicalLocalBase() override;

    void SetPeer(CCommPhysicalLocalBase* peer) { m_pPeer = peer; }
    CCommPhysicalLocalBase* GetPeer() const { return m_pPeer; }
    unsigned GetMessageNumber() const { return m_uiMessage; }

    void Send(const std::uint8_t* piece1, std::size_t length1, const std::uint8_t* piece2, std::size_t length2,
              const std::uint8_t* piece3, std::size_t length3) override;
    void CancelSend() override { m_bCancelled = true; }
    bool IsCompressionOff() const override { return true; }
    bool IsReliable() const override { return true; }
    bool IsLocal() const override { return true; }
    bool IsReady() const override { return true; }
    void Restart() override {}

    // The main frame's handling of messages 1524..1543: `end` is the posted parameter. An end
    // that has gone since the post, or a message that is not the end's, is ignored.
    static void OnPostedMessage(unsigned message, std::intptr_t end);
    // For tests: where frames are posted (empty: back to the main window).
    static void SetPoster(Poster poster);

private:
    void DeliverToPeer();

    CCommPhysicalLocalBase* m_pPeer = nullptr;
    const std::uint8_t* m_pPiece[3] = {};
    std::size_t m_uiLength[3] = {};
    bool m_bCancelled = false;
    unsigned m_uiMessage;
};

// The PC's end, the unit's end and the unit's data link.
class CCommPhysicalLocal : public CCommPhysicalLocalBase {
public:
    CCommPhysicalLocal();
    ~CCommPhysicalLocal() override;

    CCommPhysicalLocalBase& GetFarEnd() { return *m_pFar; }
    CCommDataLink& GetFarLink() { return *m_pFarLink; }

private:
    std::unique_ptr<CCommPhysicalLocalBase> m_pFar;
    std::unique_ptr<CCommDataLink> m_pFarLink;
};
