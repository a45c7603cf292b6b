#include "link/CCommPhysicalTCP.h"

#include "link/LinkLog.h"

#include "foundation/CSoftTimer.h"
#include "foundation/CStr.h"
#include "foundation/LogDispatch.h"
#include "logging/SocketErrorLog.h"
#include "platform/net/Neighbour.h"
#include "platform/net/Socket.h"
#include "platform/net/SocketEvents.h"
#include "resources/ids/Link.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr unsigned kAssignmentWait = 3000;
constexpr unsigned kConnectLimit = 10000;
constexpr unsigned kPollInterval = 4000;
constexpr int kMaxBroadcastFailures = 5;

struct SShared {
    int instanceCount = 0;
    std::vector<CCommPhysicalTCP*> instances;
    int udpSocket = net::kInvalidSocket;
    CCommPhysicalTCP::SAssignmentTarget target;
};

SShared& Shared() {
    static SShared shared;
    return shared;
}

void CopyFour(std::uint8_t (&out)[4], const std::string& text) {
    std::memset(out, 0, 4);
    std::memcpy(out, text.data(), std::min<std::size_t>(4, text.size()));
}

void CloseUdpSocket() {
    SShared& shared = Shared();
    if (shared.udpSocket == net::kInvalidSocket) return;
    if (net::CloseSocket(shared.udpSocket)) shared.udpSocket = net::kInvalidSocket;
    else LogSocketError(net::LastSocketError(), SO_CloseSocket);
}

} // namespace

CCommPhysicalTCPNotify::~CCommPhysicalTCPNotify() = default;
void CCommPhysicalTCPNotify::OnLinkConnected(CCommPhysicalTCP*) {}
void CCommPhysicalTCPNotify::OnLinkError(CCommPhysicalTCP*, int) {}
void CCommPhysicalTCPNotify::OnLinkClosed(CCommPhysicalTCP*) {}

CCommPhysicalTCP::SAssignmentTarget CCommPhysicalTCP::GetAssignmentTarget() { return Shared().target; }
void CCommPhysicalTCP::SetAssignmentTarget(const SAssignmentTarget& target) { Shared().target = target; }
bool CCommPhysicalTCP::IsAssignmentSocketOpen() { return Shared().udpSocket != net::kInvalidSocket; }

CCommPhysicalTCP::CCommPhysicalTCP(CCommPhysicalTCPNotify* owner)
    : m_pOwner(owner), m_pTimer(std::make_unique<CSoftTimer>()) {
    SShared& shared = Shared();
    ++shared.instanceCount;
    m_uiMessage = kFirstMessage + static_cast<unsigned>(shared.instanceCount);
    shared.instances.push_back(this);
    m_pTimer->SetCallback([this] { OnTimer(); });
    m_Out.reserve(kSendBatch + 2 * (2 + kMaxFrameBody));
    m_In = std::make_unique<std::uint8_t[]>(kMaxLengthWord + kReceivePiece);
}

CCommPhysicalTCP::~CCommPhysicalTCP() {
    Close();
    SShared& shared = Shared();
    --shared.instanceCount;
    shared.instances.erase(std::remove(shared.instances.begin(), shared.instances.end(), this), shared.instances.end());
    CloseUdpSocket();
}

void CCommPhysicalTCP::SetUnitAddress(const std::string& model, const std::string& serial,
                                      const std::string& unitAddress, std::uint32_t port,
                                      const std::string& pcAddress) {
    CopyFour(m_Model, model);
    CopyFour(m_Serial, serial);
    m_UnitAddress = unitAddress.substr(0, 32);
    m_uiPort = port;
    m_PcAddress = pcAddress.substr(0, 31);
}

bool CCommPhysicalTCP::BuildAssignmentDatagram(std::uint8_t (&datagram)[12]) const {
    std::uint32_t address = 0;
    if (!net::ParseIPv4(m_UnitAddress, address) || address == 0) return false;
    std::memcpy(datagram, m_Model, 4);
    std::memcpy(datagram + 4, m_Serial, 4);
    for (int i = 0; i < 4; ++i) datagram[8 + i] = static_cast<std::uint8_t>(address >> (24 - 8 * i));
    return true;
}

void CCommPhysicalTCP::SendAddressAssignment() {
    std::uint8_t datagram[12];
    if (!BuildAssignmentDatagram(datagram)) {
        if (m_pOwner) m_pOwner->OnLinkError(this, 4);
        return;
    }
    SShared& shared = Shared();
    if (shared.udpSocket == net::kInvalidSocket) {
        int udp = net::OpenUdpSocket();
        if (udp == net::kInvalidSocket) {
            LogSocketError(net::LastSocketError(), SO_Socket);
            if (m_pOwner) m_pOwner->OnLinkError(this, 0);
            return;
        }
        int failedOperation = -1;
        if (!net::SetBroadcast(udp, true)) failedOperation = SO_SetSockOpt;
        else if (!net::Bind(udp, m_PcAddress, shared.target.sourcePort)) failedOperation = SO_Bind;
        if (failedOperation >= 0) {
            LogSocketError(net::LastSocketError(), failedOperation);
            net::CloseSocket(udp);  // a half-made socket would be reused unbound next time
            if (m_pOwner) m_pOwner->OnLinkError(this, 0);
            return;
        }
        shared.udpSocket = udp;
    }
    if (net::SendTo(shared.udpSocket, datagram, sizeof datagram, shared.target.address, shared.target.port) < 0) {
        LogSocketError(net::LastSocketError(), SO_SendTo);
        m_eState = StateSendFailed;
        ++m_iSendErrorCount;
    } else {
        m_eState = StateAssigned;
        m_iSendErrorCount = 0;
    }
    if (m_eState == StateSendFailed && m_iSendErrorCount >= kMaxBroadcastFailures) {
        m_eState = StateConnecting;
        m_iSendErrorCount = 0;
        if (m_pOwner) m_pOwner->OnLinkError(this, 0);
        return;
    }
    m_pTimer->Start(kAssignmentWait);
}

void CCommPhysicalTCP::Connect(std::uint32_t port, const std::string& address) {
    m_UnitAddress = address.substr(0, 32);
    if (m_Socket != net::kInvalidSocket) {  // never leak an earlier socket
        net::CloseSocket(m_Socket);
        m_Socket = net::kInvalidSocket;
    }
    m_Socket = net::OpenTcpSocket();
    if (m_Socket == net::kInvalidSocket) {
        LogSocketError(net::LastSocketError(), SO_Socket);
        if (m_pOwner) m_pOwner->OnLinkError(this, 0);
        return;
    }
    if (!net::AsyncSelect(m_Socket, &CCommPhysicalTCP::TcpWindowProc, m_uiMessage,
                          net::FD_READ | net::FD_WRITE | net::FD_CONNECT | net::FD_CLOSE))
        LogSocketError(net::LastSocketError(), SO_WSAAsyncSelect);
    if (!net::Connect(m_Socket, m_UnitAddress, static_cast<std::uint16_t>(port)) &&
        net::LastSocketError() != net::kErrorWouldBlock)
        LogSocketError(net::LastSocketError(), SO_Connect);
    m_eState = StateConnecting;
    m_pTimer->Start(kConnectLimit);
}

void CCommPhysicalTCP::Close() {
    m_Out.clear();
    m_uiOutStart = 0;
    m_bCompletionOwed = false;
    m_bHolding = false;
    if (m_Socket != net::kInvalidSocket) {
        if (!net::AsyncSelect(m_Socket, nullptr, m_uiMessage, 0)) LogSocketError(net::LastSocketError(), SO_WSAAsyncSelect);
        if (!net::CloseSocket(m_Socket)) LogSocketError(net::LastSocketError(), SO_CloseSocket);
        m_Socket = net::kInvalidSocket;
    }
    // A frame cut off by the close never completes; the next connection starts afresh.
    m_uiInStart = m_uiInEnd = 0;
    m_eState = StateClosed;
    if (m_pOwner) m_pOwner->OnLinkClosed(this);
    if (CCommPhysicalEvH* handler = GetEventHandler()) handler->OnDisconnected();
}

void CCommPhysicalTCP::StartOver() {
    m_pTimer->Stop();
    Close();
    SendAddressAssignment();
}

void CCommPhysicalTCP::Send(const std::uint8_t* piece1, std::size_t length1, const std::uint8_t* piece2,
                            std::size_t length2, const std::uint8_t* piece3, std::size_t length3) {
    if (m_eState != StateConnected) return;
    const std::size_t body = length1 + length2 + length3;
    if (body > kMaxFrameBody) return;  // the data link never builds one; refuse rather than overrun
    if (Unwritten() == 0) {
        m_Out.clear();
        m_uiOutStart = 0;
    }
    m_uiOwedFrame = m_Out.size();
    m_Out.resize(m_uiOwedFrame + 2 + body);
    std::uint8_t* p = m_Out.data() + m_uiOwedFrame;
    WriteWord(p, static_cast<std::uint16_t>(2 + body));
    p += 2;
    for (auto [piece, length] : {std::pair{piece1, length1}, std::pair{piece2, length2}, std::pair{piece3, length3}}) {
        if (length) std::memcpy(p, piece, length);
        p += length;
    }
    m_uiSendDataSize = 0;
    m_bCompletionOwed = true;
    // Held frames wait for the end of the data link's pump unless a batch is full.
    if ((!m_bHolding || Unwritten() > kSendBatch) && !WriteHeld()) return;
    CompleteIfAccepted();
}

void CCommPhysicalTCP::ContinueSend() {
    if (m_eState != StateConnected) return;
    if (WriteHeld()) CompleteIfAccepted();
}

bool CCommPhysicalTCP::ReleaseSends() {
    m_bHolding = false;
    if (m_eState != StateConnected) return false;
    return WriteHeld() && CompleteIfAccepted();
}

// Writes until everything held is out or the socket would block (its write event continues).
// False when a failure started the connection over.
bool CCommPhysicalTCP::WriteHeld() {
    while (Unwritten() > 0) {
        long n = net::Send(m_Socket, m_Out.data() + m_uiOutStart, Unwritten());
        if (n < 0) {
            int error = net::LastSocketError();
            if (error == net::kErrorWouldBlock) return true;
            dm_iSendError = error;
            LogSocketError(error, SO_Send);
            StartOver();
            return false;
        }
        m_uiOutStart += static_cast<std::size_t>(n);
    }
    m_Out.clear();
    m_uiOutStart = 0;
    return true;
}

bool CCommPhysicalTCP::CompleteIfAccepted() {
    if (!m_bCompletionOwed || Unwritten() > kSendBatch) return false;
    m_bCompletionOwed = false;
    NotifySendComplete();
    return true;
}

// Withdraws the frame whose completion is owed while none of it has gone out. Completed frames
// count as sent, and a frame that has started stays whole, so the stream never carries part
// of a frame.
void CCommPhysicalTCP::CancelSend() {
    if (m_bCompletionOwed && m_uiOutStart <= m_uiOwedFrame && m_uiOwedFrame <= m_Out.size()) m_Out.resize(m_uiOwedFrame);
    m_bCompletionOwed = false;
}

void CCommPhysicalTCP::Restart() {
    m_eState = StateRestart;
    m_pTimer->Start(kAssignmentWait);
}

void CCommPhysicalTCP::OnTimer() {
    if (GetError() != 0 && m_pOwner) {
        m_pOwner->OnLinkError(this, 0);
        return;
    }
    switch (m_eState) {
    case StateAssigned: {
        // Only the unit's own entry: the rest of the machine's neighbour table is not ours.
        int error = net::FlushNeighbourEntry(m_UnitAddress);
        if (error != 0 && error != net::kErrorAccessDenied) LogInformation(SystemErrorText(error));
        Connect(m_uiPort, m_UnitAddress);
        break;
    }
    case StateConnected:
        Receive();
        ContinueSend();
        if (m_eState == StateConnected) m_pTimer->Start(kPollInterval);
        break;
    case StateRestart:  // the close drops what is held
    case StateConnecting:
        Close();
        SendAddressAssignment();
        break;
    case StateSendFailed:
        SendAddressAssignment();
        break;
    default:
        break;
    }
}

void CCommPhysicalTCP::TcpWindowProc(unsigned message, int socket, std::uint32_t param) {
    CCommPhysicalTCP* layer = nullptr;
    for (CCommPhysicalTCP* candidate : Shared().instances)
        if (candidate->m_uiMessage == message && candidate->m_Socket == socket) layer = candidate;
    if (!layer) return;
    const int error = net::SelectError(param);
    layer->SetError(error);
    switch (net::SelectEvent(param)) {
    case net::FD_READ:
        layer->Receive();
        break;
    case net::FD_WRITE:
        layer->ContinueSend();
        break;
    case net::FD_CONNECT:
        if (layer->m_eState != StateConnecting) break;
        // A failed connect is not a connection: the error stays recorded, and the next tick
        // reports it to the owner or, without one, starts over.
        if (error != 0) break;
        layer->OnConnectEvent();
        break;
    case net::FD_CLOSE:
        if (layer->m_eState == StateConnecting || layer->m_eState == StateConnected) layer->StartOver();
        break;
    default:
        break;
    }
}

void CCommPhysicalTCP::OnConnectEvent() {
    m_pTimer->Stop();
    CloseUdpSocket();
    m_eState = StateConnected;
    m_pTimer->Start(kPollInterval);
    if (!net::SetNoDelay(m_Socket, true)) LogSocketError(net::LastSocketError(), SO_SetSockOpt);
    if (m_pOwner) m_pOwner->OnLinkConnected(this);
    if (CCommPhysicalEvH* handler = GetEventHandler()) handler->OnConnected();
}

// Reads what the socket has in large pieces and cuts the frames out of them, rather than two
// reads (length, body) and their availability queries per frame.
void CCommPhysicalTCP::Receive() {
    while (m_eState == StateConnected && GetError() == 0) {
        if (!CommitReceivedFrames()) return;
        // Only the start of an incomplete frame is left: move it to the front and read on.
        const std::size_t left = m_uiInEnd - m_uiInStart;
        if (left && m_uiInStart) std::memmove(m_In.get(), m_In.get() + m_uiInStart, left);
        m_uiInStart = 0;
        m_uiInEnd = left;
        const long n = net::Receive(m_Socket, m_In.get() + left, kReceivePiece);
        if (n < 0) {
            int error = net::LastSocketError();
            if (error == net::kErrorWouldBlock) return;
            dm_iRecvError = error;
            LogSocketError(error, SO_Recv);
            SetError(error);
            return;
        }
        if (n == 0) return;  // the peer closed; its close event follows
        m_uiInEnd += static_cast<std::size_t>(n);
    }
}

// Hands every complete frame that has been read to the receive ring. False when it has to stop:
// no free receive buffer (the bytes wait here for the next read event or tick), a length the
// ring cannot hold, or a connection that went away while a frame was being handled.
bool CCommPhysicalTCP::CommitReceivedFrames() {
    while (m_uiInEnd - m_uiInStart >= 2) {
        const std::uint8_t* frame = m_In.get() + m_uiInStart;
        const std::uint16_t length = ReadWord(frame);
        if (length < 2 || length > kMaxLengthWord) {
            // The stream cannot be trusted past a length the ring cannot hold.
            LogLinkProblem(res::IDS_LINK_BAD_LENGTH, {length});
            StartOver();
            return false;
        }
        if (m_uiInEnd - m_uiInStart < length) return true;
        std::uint8_t* body = ClaimWriteBuffer();
        if (!body) return false;
        std::memcpy(body, frame + 2, length - 2u);
        m_uiInStart += length;
        CommitWriteBuffer(static_cast<std::uint16_t>(length - 2));
        if (m_eState != StateConnected) return false;
    }
    return true;
}

void CCommPhysicalTCP::DumpState(std::string& text) const {
    char line[64];
    for (auto [name, value] : {std::pair{"m_eState", static_cast<long>(m_eState)}, std::pair{"m_uiStart", static_cast<long>(m_uiOutStart)},
                               std::pair{"m_uiSize", static_cast<long>(m_Out.size())},
                               std::pair{"m_uiSendDataSize", static_cast<long>(m_uiSendDataSize)},
                               std::pair{"dm_iSendError", long{dm_iSendError}},
                               std::pair{"dm_iRecvError", long{dm_iRecvError}}}) {
        std::snprintf(line, sizeof line, "%s = %ld\r\n", name, value);
        text += line;
    }
}

CStr CCommPhysicalTCP::GetPeerAddress() const { return CStr::FromUtf8(m_UnitAddress); }
