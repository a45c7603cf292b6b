#pragma once
// The TCP physical layer to one unit. The unit has no address when it starts: the layer sends
// a 12-byte UDP datagram that gives the unit of this model and serial its IPv4 address, removes
// the stale neighbour entry for that address and connects to the unit's link port. Every
// frame body travels with a 16-bit little-endian length in front that counts itself. Socket
// events arrive as messages (one number per layer, from 1125 up) and every time-out is a
// software timer; a lost connection starts the assignment over.
//
// The unit is not authenticated: any peer at the unit's address speaks for it. That is the
// protocol the units speak; the link only bounds what a peer can make it do.

#include "link/CCommPhysical.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CCommPhysicalTCP;
class CSoftTimer;

// The owner of a layer (the unit's start-up object): told when the connection comes up, fails
// or closes, and only while it is the owner.
class CCommPhysicalTCPNotify {
public:
    virtual ~CCommPhysicalTCPNotify();
    virtual void OnLinkConnected(CCommPhysicalTCP* layer);
    // 0: a socket could not be made or bound, five broadcasts failed, or an error was pending
    // at a timer tick; 4: the unit address is not a valid non-zero IPv4 address.
    virtual void OnLinkError(CCommPhysicalTCP* layer, int code);
    virtual void OnLinkClosed(CCommPhysicalTCP* layer);
};

class CCommPhysicalTCP : public CCommPhysical {
public:
    enum EState : int {
        StateClosed = 0,
        StateAssigned = 1,    // datagram sent, connecting after 3,000 ms
        StateConnecting = 2,  // 10,000 ms limit; also after five failed broadcasts
        StateConnected = 3,
        StateRestart = 5,     // closing and assigning again in 3,000 ms
        StateSendFailed = 6,  // broadcast repeated in 3,000 ms
    };
    static constexpr unsigned kFirstMessage = 1124;
    static constexpr std::uint16_t kMaxLengthWord = 2 + kMaxFrameBody;
    // Bytes of whole frames the layer holds for the socket before a send waits for the socket.
    static constexpr std::size_t kSendBatch = 64 * 1024;
    // The most one read takes from the socket.
    static constexpr std::size_t kReceivePiece = 64 * 1024;

    // Where the assignment datagram goes and the PC port it leaves from: a setting, by default
    // the limited broadcast to port 7 from port 1234. Tests point it at a loopback stand-in.
    struct SAssignmentTarget {
        std::string address = "255.255.255.255";
        std::uint16_t port = 7;
        std::uint16_t sourcePort = 1234;
    };
    static SAssignmentTarget GetAssignmentTarget();
    static void SetAssignmentTarget(const SAssignmentTarget& target);

    explicit CCommPhysicalTCP(CCommPhysicalTCPNotify* owner);
    ~CCommPhysicalTCP() override;

    void SetUnitAddress(const std::string& model, const std::string& serial, const std::string& unitAddress,
                        std::uint32_t port, const std::string& pcAddress);
    void SendAddressAssignment();
    void Connect(std::uint32_t port, const std::string& address);
    void Close();
    void ContinueSend();
    void DetachOwner() { m_pOwner = nullptr; }

    void Restart() override;
    bool IsCompressionOff() const override { return true; }
    bool IsReliable() const override { return true; }
    bool IsReady() const override { return true; }
    void Send(const std::uint8_t* piece1, std::size_t length1, const std::uint8_t* piece2, std::size_t length2,
              const std::uint8_t* piece3, std::size_t length3) override;
    void CancelSend() override;
    void HoldSends() override { m_bHolding = true; }
    bool ReleaseSends() override;
    bool HasError() const override { return GetError() != 0; }
    void DumpState(std::string& text) const override;
    CStr GetPeerAddress() const override;

    EState GetState() const { return m_eState; }
    unsigned GetMessageNumber() const { return m_uiMessage; }
    // The 12-byte datagram of the current settings; false when the unit address is invalid.
    bool BuildAssignmentDatagram(std::uint8_t (&datagram)[12]) const;

    // The hidden window's procedure: routes a socket message to the layer with its number.
    static void TcpWindowProc(unsigned message, int socket, std::uint32_t param);
    // Whether the shared UDP socket is open.
    static bool IsAssignmentSocketOpen();

private:
    void OnTimer();
    void Receive();
    void OnConnectEvent();
    void StartOver();
    bool CommitReceivedFrames();
    bool WriteHeld();
    bool CompleteIfAccepted();
    std::size_t Unwritten() const { return m_Out.size() - m_uiOutStart; }

    CCommPhysicalTCPNotify* m_pOwner;
    std::uint8_t m_Model[4] = {};
    std::uint8_t m_Serial[4] = {};
    std::string m_UnitAddress;
    std::uint32_t m_uiPort = 0;
    std::string m_PcAddress;
    std::uint32_t m_uiSendDataSize = 0;
    // Whole frames ([length][body]) accepted for the wire; the bytes before m_uiOutStart are
    // written. A send completes once its frame is here with at most kSendBatch bytes unwritten,
    // which over TCP counts as acknowledged; until then it is owed.
    std::vector<std::uint8_t> m_Out;
    std::size_t m_uiOutStart = 0;
    std::size_t m_uiOwedFrame = 0;  // where the frame whose completion is owed begins
    bool m_bCompletionOwed = false;
    bool m_bHolding = false;
    // Bytes read from the socket, up to m_uiInEnd; those before m_uiInStart have been handed to
    // the ring. What stays between reads is less than one frame, so a read always has room for
    // kReceivePiece bytes.
    std::unique_ptr<std::uint8_t[]> m_In;
    std::size_t m_uiInStart = 0;
    std::size_t m_uiInEnd = 0;
    int m_Socket = -1;
    std::unique_ptr<CSoftTimer> const m_pTimer;
    unsigned m_uiMessage = 0;
    EState m_eState = StateClosed;
    int m_iSendErrorCount = 0;
    int dm_iSendError = 0;
    int dm_iRecvError = 0;
};
