#pragma once
// One channel of the data link (in practice a message transport). The data link asks it for
// chunks when it has room, acknowledges them in sending order and hands it the payload of
// every in-order frame addressed to it.

#include <cstddef>
#include <cstdint>
#include <string>

class CCommDataLink;

class CCommDataLinkChannel {
public:
    // A number outside 0..31 is taken as 0.
    CCommDataLinkChannel(CCommDataLink* dataLink, int channel);
    virtual ~CCommDataLinkChannel();
    CCommDataLinkChannel(const CCommDataLinkChannel&) = delete;
    CCommDataLinkChannel& operator=(const CCommDataLinkChannel&) = delete;

    // Takes the channel's entry in the data link's table.
    void Register();
    unsigned GetChannelNumber() const { return m_uiChannel; }
    CCommDataLink* GetDataLink() const { return m_pDataLink; }

    virtual void OnLinkReset() = 0;
    // The link has gone to direct mode: it carries no more chunks, and those it had in hand
    // will never be acknowledged.
    virtual void OnDirectMode() = 0;
    virtual void OnChunkAcknowledged() = 0;
    virtual void OnReceiveData(const std::uint8_t* data, std::size_t length) = 0;
    virtual bool HasDataToSend() = 0;
    virtual void GetNextChunk(const std::uint8_t*& header, std::size_t& headerLength, const std::uint8_t*& data,
                              std::size_t& dataLength) = 0;
    virtual void DumpState(std::string& text) const = 0;
    virtual void ReconnectIfIdle() = 0;

private:
    friend class CCommDataLink;
    bool m_bRegistered = false;
    CCommDataLink* m_pDataLink;
    unsigned m_uiChannel;
};
