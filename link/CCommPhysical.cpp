/*
 * Runs the receive ring between a concrete physical layer and its event handler, and unlinks
 * whichever of the two is destroyed first from the other. Buffers are filled and released in the
 * same ring order, so frames are read in order of arrival.
 */
#include "link/CCommPhysical.h"

#include "foundation/CStr.h"

CCommPhysical::~CCommPhysical() {
    if (m_pEventHandler) {
        m_pEventHandler->m_bRegistered = false;
        m_pEventHandler->m_pPhysical = nullptr;
    }
}

void CCommPhysical::DumpState(std::string&) const {}

CStr CCommPhysical::GetPeerAddress() const { return CStr(); }

std::uint8_t* CCommPhysical::ClaimWriteBuffer() {
    SReceiveBuffer& buffer = m_Receive[m_uiWriteIndex];
    // After eight commits without a release, the write index is back at a full buffer.
    if (buffer.state != 0) return nullptr;
    buffer.state = 1;
    return buffer.data.data();
}

void CCommPhysical::CommitWriteBuffer(std::uint16_t length) {
    SReceiveBuffer& buffer = m_Receive[m_uiWriteIndex];
    buffer.state = 2;
    buffer.length = length;
    // Advanced before the callback, so a claim made inside it gets the next buffer.
    m_uiWriteIndex = (m_uiWriteIndex + 1) % kReceiveBuffers;
    if (m_pEventHandler) m_pEventHandler->OnFrameReceived();
}

void CCommPhysical::AbandonWriteBuffer() {
    SReceiveBuffer& buffer = m_Receive[m_uiWriteIndex];
    if (buffer.state == 1) buffer.state = 0;
}

void CCommPhysical::ReleaseReadBuffer() {
    SReceiveBuffer& buffer = m_Receive[m_uiReadIndex];
    buffer.state = 0;
    buffer.length = 0;
    m_uiReadIndex = (m_uiReadIndex + 1) % kReceiveBuffers;
}

void CCommPhysical::NotifySendComplete() {
    if (m_pEventHandler) m_pEventHandler->OnSendComplete();
}

CCommPhysicalEvH::~CCommPhysicalEvH() {
    // A handler registered later may have replaced this one and must stay attached.
    if (m_bRegistered && m_pPhysical && m_pPhysical->m_pEventHandler == this) m_pPhysical->m_pEventHandler = nullptr;
}

void CCommPhysicalEvH::Register(CCommPhysical& physical) {
    physical.m_pEventHandler = this;
    m_pPhysical = &physical;
    m_bRegistered = true;
}
