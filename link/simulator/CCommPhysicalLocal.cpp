/*
 * Carries frames between two ends in one process by way of posted messages. Send keeps only
 * pointers to the caller's pieces and posts the end's address; OnPostedMessage later finds that
 * end, copies the frame into the peer's buffer and reports completion. The pieces must stay valid
 * until then, and an end holds one frame at a time. The message numbers, the list of live ends and
 * the poster are shared by all ends, without locking.
 */
#include "link/simulator/CCommPhysicalLocal.h"

#include "link/LinkFrame.h"

#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

std::array<bool, CCommPhysicalLocalBase::kMessageCount>& LocalMessageTable() {
    static std::array<bool, CCommPhysicalLocalBase::kMessageCount> taken{};
    return taken;
}

std::vector<CCommPhysicalLocalBase*>& LiveLocalEnds() {
    static std::vector<CCommPhysicalLocalBase*> live;
    return live;
}

CCommPhysicalLocalBase::Poster& LocalPoster() {
    static CCommPhysicalLocalBase::Poster poster;
    return poster;
}

} // namespace

CCommPhysicalLocalBase::CCommPhysicalLocalBase() : m_uiMessage(kNoMessage) {
    auto& taken = LocalMessageTable();
    for (unsigned i = 0; i < kMessageCount; ++i)
        if (!taken[i]) {
            taken[i] = true;
            m_uiMessage = kFirstMessage + i;
            break;
        }
    LiveLocalEnds().push_back(this);
}

CCommPhysicalLocalBase::~CCommPhysicalLocalBase() {
    if (m_uiMessage != kNoMessage) LocalMessageTable()[m_uiMessage - kFirstMessage] = false;
    auto& live = LiveLocalEnds();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // Keeps the other end from delivering to a destroyed object; a peer since paired with another
    // end keeps that pairing.
    if (m_pPeer && m_pPeer->m_pPeer == this) m_pPeer->m_pPeer = nullptr;
}

void CCommPhysicalLocalBase::SetPoster(Poster poster) { LocalPoster() = std::move(poster); }

void CCommPhysicalLocalBase::Send(const std::uint8_t* piece1, std::size_t length1, const std::uint8_t* piece2,
                                  std::size_t length2, const std::uint8_t* piece3, std::size_t length3) {
    m_pPiece[0] = piece1, m_uiLength[0] = length1;
    m_pPiece[1] = piece2, m_uiLength[1] = length2;
    m_pPiece[2] = piece3, m_uiLength[2] = length3;
    m_bCancelled = false;
    const auto end = reinterpret_cast<std::intptr_t>(this);
    if (LocalPoster()) {
        LocalPoster()(m_uiMessage, end);
    } else if (ui::HWND main = ui::Application::Instance().GetMainWindow()) {
        ui::PostMessage(main, m_uiMessage, 0, end);
    }
}

void CCommPhysicalLocalBase::OnPostedMessage(unsigned message, std::intptr_t end) {
    const auto& live = LiveLocalEnds();
    // Compares addresses only, so a message that outlives its end is dropped without touching
    // freed memory.
    auto it = std::find_if(live.begin(), live.end(),
                           [end](CCommPhysicalLocalBase* e) { return reinterpret_cast<std::intptr_t>(e) == end; });
    if (it == live.end()) return;
    CCommPhysicalLocalBase* self = *it;
    // Rejects 3068 too, which would otherwise match an end that got no number of its own.
    if (message < kFirstMessage || message >= kFirstMessage + kMessageCount) return;
    if (self->m_bCancelled || message != self->m_uiMessage) return;
    self->DeliverToPeer();
    // Also runs when DeliverToPeer dropped the frame, so it tells the sender of completion, not of
    // arrival.
    self->NotifySendComplete();
}

void CCommPhysicalLocalBase::DeliverToPeer() {
    if (!m_pPeer) return;
    std::uint8_t* buffer = m_pPeer->ClaimWriteBuffer();
    if (!buffer) return;  // the peer's ring is full: the frame is lost, as on a wire
    std::size_t used = 0;
    for (int i = 0; i < 3; ++i) {
        // Cuts the frame at kMaxFrameBody; used never exceeds that, so the subtraction cannot
        // wrap.
        const std::size_t n = std::min(m_uiLength[i], kMaxFrameBody - used);
        if (n && m_pPiece[i]) std::memcpy(buffer + used, m_pPiece[i], n);
        used += n;
    }
    m_pPeer->CommitWriteBuffer(static_cast<std::uint16_t>(used));
}

CCommPhysicalLocal::CCommPhysicalLocal()
    : m_pFar(std::make_unique<CCommPhysicalLocalBase>()), m_pFarLink(std::make_unique<CCommDataLink>(*m_pFar)) {
    SetPeer(m_pFar.get());
    m_pFar->SetPeer(this);
}

CCommPhysicalLocal::~CCommPhysicalLocal() {
    // The link was built on m_pFar, so it goes first; destroying m_pFar then clears this end's
    // peer pointer if they are still paired.
    m_pFarLink.reset();
    m_pFar.reset();
}
