#pragma once
// The physical layer of a unit's link: carries whole frame bodies, one send at a time, and
// hands every received body to its one event handler (the data link) through a ring of eight
// receive buffers.

#include "link/LinkFrame.h"

#include <array>
#include <cstdint>
#include <string>

class CStr;
class CCommPhysicalEvH;

class CCommPhysical {
public:
    static constexpr unsigned kReceiveBuffers = 8;

    CCommPhysical() = default;
    virtual ~CCommPhysical();
    CCommPhysical(const CCommPhysical&) = delete;
    CCommPhysical& operator=(const CCommPhysical&) = delete;

    virtual void Restart() {}
    virtual bool IsCompressionOff() const { return false; }
    virtual bool IsReliable() const { return false; }
    virtual bool IsLocal() const { return false; }
    virtual bool IsReady() const { return true; }
    // Sends the three pieces (any may be empty) as one frame body of at most kMaxFrameBody
    // bytes; the handler's OnSendComplete follows when it has gone.
    virtual void Send(const std::uint8_t* piece1, std::size_t length1, const std::uint8_t* piece2, std::size_t length2,
                      const std::uint8_t* piece3, std::size_t length3) = 0;
    virtual void CancelSend() = 0;
    // Frames handed over between HoldSends and ReleaseSends may go out together, in fewer
    // writes. ReleaseSends writes what is held and answers whether that completed a send (the
    // handler has then been told). A layer that writes every frame at once keeps the defaults.
    virtual void HoldSends() {}
    virtual bool ReleaseSends() { return false; }
    virtual bool HasError() const { return false; }
    // Appends the layer's state as lines of text.
    virtual void DumpState(std::string& text) const;
    virtual CStr GetPeerAddress() const;

    CCommPhysicalEvH* GetEventHandler() const { return m_pEventHandler; }

    // The receive ring, filled by the concrete layer and emptied by the data link.
    // The data area of the buffer at the write index, marked as being filled; null when that
    // buffer is not free.
    std::uint8_t* ClaimWriteBuffer();
    // Marks the claimed buffer full and announces it to the handler.
    void CommitWriteBuffer(std::uint16_t length);
    // Frees a claimed buffer whose frame will never be completed (the connection went away).
    void AbandonWriteBuffer();
    const std::uint8_t* GetReadBuffer() const { return m_Receive[m_uiReadIndex].data.data(); }
    std::uint16_t GetReadLength() const { return m_Receive[m_uiReadIndex].length; }
    void ReleaseReadBuffer();
    void NotifySendComplete();
    void SetError(int code) { m_iError = code; }
    int GetError() const { return m_iError; }

private:
    friend class CCommPhysicalEvH;

    struct SReceiveBuffer {
        std::uint8_t state = 0;  // 0 free, 1 being filled, 2 full
        std::uint16_t length = 0;
        std::array<std::uint8_t, kMaxFrameBody> data{};
    };

    CCommPhysicalEvH* m_pEventHandler = nullptr;
    std::array<SReceiveBuffer, kReceiveBuffers> m_Receive{};
    unsigned m_uiReadIndex = 0;
    unsigned m_uiWriteIndex = 0;
    int m_iError = 0;
};

// What the physical layer tells its one handler.
class CCommPhysicalEvH {
public:
    CCommPhysicalEvH() = default;
    virtual ~CCommPhysicalEvH();
    CCommPhysicalEvH(const CCommPhysicalEvH&) = delete;
    CCommPhysicalEvH& operator=(const CCommPhysicalEvH&) = delete;

    void Register(CCommPhysical& physical);

    virtual void OnSendComplete() = 0;
    virtual void OnFrameReceived() = 0;
    virtual void OnConnected() = 0;
    virtual void OnDisconnected() = 0;

protected:
    friend class CCommPhysical;
    bool m_bRegistered = false;
    CCommPhysical* m_pPhysical = nullptr;
};
