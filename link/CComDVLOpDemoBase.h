/*
 * Leaves the meaning of the requests to a derived class, which implements the OnRequest handlers
 * and replies through the SendAnswer methods. Nothing here ties an answer to its request:
 * CComDVLOpFE pairs them by order alone, so a derived class must answer in the order the requests
 * came in.
 */
#pragma once
// The unit's side of the operation channel: checks each request's payload size and calls one
// handler per request; sends the answers 100 to 107.

#include "link/CComDVLOpFE.h"

#include <cstdint>
#include <list>
#include <vector>

// The derived class sees raw bytes and must decode them itself. Payload pointers lead into
// m_Receive and hold good until the next receive allocation, so a handler copies what it wants to
// keep.
class CComDVLOpDemoBase : public CComDVLOpBase, public CComDVLOpTypes {
public:
    explicit CComDVLOpDemoBase(CCommDataLink* dataLink) : CComDVLOpBase(dataLink) {}

    // The payload size request `id` needs, or -1 for an ID above 16.
    static int RequestSize(std::uint8_t id);

    // The answer sizes are fixed and match those CComDVLOpFE checks; it ignores an answer of
    // another length from this group. The pointer must lead to at least that many bytes, here 8.
    void SendAnswer100(const std::uint8_t* payload8) { SendCopy(100, payload8, 8); }
    void SendAnswer101(const std::uint8_t* record72) { SendCopy(101, record72, CComDVLOpFE::kRecordSize); }
    // Carries no payload: its arrival is the whole message, and it still uses up one waiting
    // requester at the other end.
    void SendAnswer102() { SendCopy(102, nullptr, 0); }
    void SendAnswer103() { SendCopy(103, nullptr, 0); }
    void SendAnswer104(const std::uint8_t* payload4) { SendCopy(104, payload4, 4); }
    void SendAnswer105(const std::uint8_t* payload4) { SendCopy(105, payload4, 4); }
    void SendAnswer106(const std::uint8_t* payload4) { SendCopy(106, payload4, 4); }
    void SendAnswer107(const std::uint8_t* status152) { SendCopy(107, status152, CComDVLOpFE::kStatusSize); }

    // The request handlers, in request order; `payload` holds RequestSize(n) bytes.
    virtual void OnRequest0() = 0;
    virtual void OnRequest1(const std::uint8_t* payload) = 0;
    virtual void OnRequest2(const std::uint8_t* payload) = 0;
    virtual void OnRequest3() = 0;
    // CComDVLOpFE fills these 8 bytes with two 32-bit values, the first at offset 0 and the second
    // at offset 4.
    virtual void OnRequest4(const std::uint8_t* payload) = 0;
    virtual void OnRequest5(const std::uint8_t* payload) = 0;
    virtual void OnRequest6(const std::uint8_t* payload) = 0;
    virtual void OnRequest7() = 0;
    virtual void OnRequest8() = 0;
    virtual void OnRequest9() = 0;
    virtual void OnRequest10(const std::uint8_t* payload) = 0;
    virtual void OnRequest11(const std::uint8_t* payload) = 0;
    virtual void OnRequest12(const std::uint8_t* payload) = 0;
    // For requests 13 to 16 the 4 bytes are the port number. They are sent without a requester, so
    // an answer to one would be paired with somebody else's request.
    virtual void OnRequest13(const std::uint8_t* payload) = 0;
    virtual void OnRequest14(const std::uint8_t* payload) = 0;
    virtual void OnRequest15(const std::uint8_t* payload) = 0;
    virtual void OnRequest16(const std::uint8_t* payload) = 0;

    void OnMessageSent(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    void OnMessageAborted(std::uint8_t id, const std::uint8_t* buffer, std::uint32_t size) override;
    std::uint8_t* AllocateReceiveBuffer(std::uint8_t id, std::uint32_t size) override;
    void OnMessageReceived(std::uint8_t id, std::uint8_t* buffer, std::uint32_t size) override;
    std::uint32_t GetMaxReceiveSize(std::uint8_t id) const override;

private:
    void SendCopy(std::uint8_t id, const std::uint8_t* payload, std::uint32_t size);
    void Release(const std::uint8_t* buffer);

    // A list, because erasing or adding one copy must not move the others while the transport
    // still holds their addresses.
    std::list<std::vector<std::uint8_t>> m_Outgoing;
    std::vector<std::uint8_t> m_Receive;
};
