#pragma once
// The message layer of one channel. A message is an 8-bit ID and a payload of any size. In
// queue mode it travels over the data link in chunks of at most 1,024 bytes (the first with a
// header [ID] or, above 1,024 bytes, [ID][size 4]); once the link is in direct mode it travels
// as one record [ID][size 4][payload] on the channel's own socket. Received bytes are
// reassembled into whole messages for the derived class.
//
// The sender keeps its buffer until the transport gives it back through OnMessageSent or
// OnMessageAborted; a receive buffer from AllocateReceiveBuffer belongs to the derived class,
// which frees it in OnMessageReceived or OnReceiveLost.

#include "link/CCommDataLinkChannel.h"
#include "link/CTCPTermFE.h"

#include <array>
#include <cstdint>
#include <memory>

class CCommTransport : public CCommDataLinkChannel, public CTCPTermFE::CObserver {
public:
    static constexpr unsigned kQueueItems = 65;
    static constexpr std::uint32_t kChunkSize = 1024;
    static constexpr std::uint16_t kChannelPortBase = 51000;
    static constexpr std::size_t kRecordHeader = 5;
    // Unless a channel says otherwise, the largest message a peer may announce.
    static constexpr std::uint32_t kDefaultMaxReceiveSize = 1u << 20;

    CCommTransport(CCommDataLink* dataLink, int channel, bool connectNow);
    ~CCommTransport() override;

    // Queues or writes the message. False when it was not taken (the queue is full, or the link
    // is in direct mode and the channel has no socket): the buffer has then been given back
    // through OnMessageAborted.
    bool Send(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size);

    void OnLinkReset() override;
    // Every queued message not wholly sent is given back through OnMessageAborted (the caller
    // may send it again, now on the channel socket), and a message half received in chunks is
    // given back through OnReceiveLost: its rest will not come over the base link.
    void OnDirectMode() override;
    void OnChunkAcknowledged() override;
    void OnReceiveData(const std::uint8_t* data, std::size_t length) override;
    bool HasDataToSend() override;
    void GetNextChunk(const std::uint8_t*& header, std::size_t& headerLength, const std::uint8_t*& data,
                      std::size_t& dataLength) override;
    void DumpState(std::string& text) const override;
    void ReconnectIfIdle() override;

    virtual void OnMessageSent(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size);
    virtual void OnMessageAborted(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size);
    virtual const std::uint8_t* GetChunkData(std::uint8_t id, std::uint32_t length);
    virtual void OnChunkReleased(std::uint8_t id, const std::uint8_t* chunk);
    virtual std::uint8_t* AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size);
    virtual void OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size);
    virtual void OnReceiveLost(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size);
    virtual void OnUnbufferedData(std::uint8_t id, const std::uint8_t* data, std::uint32_t length);
    // The largest message the channel accepts from the peer; a larger one gets no buffer and
    // its bytes are passed over.
    virtual std::uint32_t GetMaxReceiveSize(std::uint8_t id) const;

    void OnTermData(const std::uint8_t* begin, const std::uint8_t* end) override;
    void OnTermConnected() override;
    void OnTermClosed() override;
    void OnTermError(const CStr& text) override;

    CTCPTermFE* GetChannelSocket() const { return m_pSocket.get(); }
    bool IsConnecting() const { return m_bConnecting; }
    unsigned GetQueuedCount() const { return (m_uiNextQueueItem + kQueueItems - m_uiCurrentItem) % kQueueItems; }

private:
    struct SQueueItem {
        std::uint8_t id = 0;
        std::uint32_t size = 0;
        std::uint8_t header[kRecordHeader] = {};
        const std::uint8_t* buffer = nullptr;
        std::int64_t handedOut = -1;
        std::uint32_t outstanding = 0;
        std::array<const std::uint8_t*, 3> chunks{};
        unsigned chunkIndex = 0;
    };

    SQueueItem* FirstUnsent();
    void GiveBackAll();
    void StartReceive(std::uint8_t id, std::uint32_t size);
    void ReceivePayload(const std::uint8_t* data, std::size_t length, bool unbuffered);
    void FinishIfComplete();
    void ReceiveStream(const std::uint8_t* data, std::size_t length);
    void ReceiveChunk(const std::uint8_t* data, std::size_t length);

    std::unique_ptr<CTCPTermFE> m_pSocket;
    bool m_bConnecting = false;
    std::array<SQueueItem, kQueueItems> m_Queue{};
    unsigned m_uiNextQueueItem = 0;
    unsigned m_uiCurrentItem = 0;
    bool m_fRecieving = false;
    std::uint8_t m_RcvId = 0;
    std::uint32_t m_RcvSize = 0;
    std::uint8_t m_RcvHeaderBytes[kRecordHeader] = {};
    unsigned m_uiHeaderHave = 0;
    std::uint8_t* m_pReceiveBuffer = nullptr;
    std::uint32_t m_uiRecieved = 0;
};
