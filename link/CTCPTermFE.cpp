/*
 * Keeps one outgoing TCP connection alive and moves bytes between it and the observers without
 * blocking. Connect opens a socket and registers it under the object's message number;
 * TermWindowProc finds the object for each socket event and passes it to Read, WritePending or
 * ReconnectLater. One timer serves both reconnecting and retrying, with reconnectDue deciding
 * which. All objects share a registry of message numbers and live instances, which the constructor
 * enters and the destructor leaves.
 */
#include "link/CTCPTermFE.h"

#include "foundation/CSoftTimer.h"
#include "foundation/LogDispatch.h"
#include "logging/SocketErrorLog.h"
#include "platform/net/Socket.h"
#include "platform/net/SocketEvents.h"

#include <algorithm>
#include <deque>
#include <set>

struct CTCPTermFE::SState {
    CStr address;
    std::uint16_t port = 0;
    unsigned message = 0;
    // True only when the number was reserved in messagesInUse, so that the destructor releases
    // nothing it does not own.
    bool messageRecorded = false;
    int socket = net::kInvalidSocket;
    std::vector<CObserver*> observers;
    // Blocks in sending order; the front one may already have lost the bytes that were sent.
    std::deque<std::vector<std::uint8_t>> pending;
    CSoftTimer timer;
    // Makes the next timer tick call Connect instead of writing and reading.
    bool reconnectDue = false;
};

namespace {

struct SShared {
    std::set<unsigned> messagesInUse;
    std::vector<CTCPTermFE*> live;
};

SShared& Shared() {
    // Built on first use. Each constructor calls this, so the registry also outlives objects with
    // static lifetime.
    static SShared shared;
    return shared;
}

} // namespace

CTCPTermFE::CObserver::~CObserver() = default;

CTCPTermFE::CTCPTermFE(const CStr& address, std::uint16_t port, std::uint32_t repeatInterval)
    : m_pState(std::make_unique<SState>()), m_uiRepeatInterval(repeatInterval) {
    m_pState->address = address;
    m_pState->port = port;
    SShared& shared = Shared();
    m_pState->message = kSharedMessage;
    // Takes the lowest free number. With all 20 taken, the next object keeps kSharedMessage, which
    // is not recorded because several objects may hold it at once.
    for (unsigned m = kFirstMessage; m <= kLastMessage; ++m) {
        if (!shared.messagesInUse.count(m)) {
            m_pState->message = m;
            m_pState->messageRecorded = true;
            shared.messagesInUse.insert(m);
            break;
        }
    }
    shared.live.push_back(this);
    m_pState->timer.SetCallback([this] { OnTimer(); });
}

CTCPTermFE::~CTCPTermFE() {
    m_pState->observers.clear();  // a closing socket tells nobody any more
    Close();
    SShared& shared = Shared();
    // The number is released only after Close, which still uses it to withdraw the event
    // selection.
    if (m_pState->messageRecorded) shared.messagesInUse.erase(m_pState->message);
    shared.live.erase(std::remove(shared.live.begin(), shared.live.end(), this), shared.live.end());
}

unsigned CTCPTermFE::GetMessageNumber() const { return m_pState->message; }
std::size_t CTCPTermFE::GetPendingWriteCount() const { return m_pState->pending.size(); }

void CTCPTermFE::AddObserver(CObserver* observer) {
    auto& observers = m_pState->observers;
    // Adding an observer twice has no effect, so nobody is told the same event twice.
    if (std::find(observers.begin(), observers.end(), observer) != observers.end()) return;
    observers.push_back(observer);
    // An observer that joins late would otherwise miss the connection already made.
    if (m_bConnected) observer->OnTermConnected();
}

void CTCPTermFE::RemoveObserver(CObserver* observer) {
    auto& observers = m_pState->observers;
    observers.erase(std::remove(observers.begin(), observers.end(), observer), observers.end());
}

void CTCPTermFE::Connect() {
    SState& s = *m_pState;
    // Cleared first, so that later ticks go back to writing and reading.
    s.reconnectDue = false;
    if (s.socket != net::kInvalidSocket) {
        // Replacing a socket this way is silent: unlike Close, it does not call OnTermClosed.
        if (!net::AsyncSelect(s.socket, nullptr, s.message, 0)) LogSocketError(net::LastSocketError(), SO_WSAAsyncSelect);
        if (!net::CloseSocket(s.socket)) LogSocketError(net::LastSocketError(), SO_CloseSocket);
        s.socket = net::kInvalidSocket;
        m_bConnected = false;
    }
    s.socket = net::OpenTcpSocket();
    if (s.socket == net::kInvalidSocket) {
        LogSocketError(net::LastSocketError(), SO_Socket);
        // The loop runs over a copy because an observer may add or remove observers during the
        // call, which would invalidate iterators into the list. The other notifications do the
        // same.
        for (CObserver* o : std::vector<CObserver*>(s.observers)) o->OnTermCreateFailed(0);
        return;
    }
    if (!net::AsyncSelect(s.socket, &CTCPTermFE::TermWindowProc, s.message,
                          net::FD_READ | net::FD_WRITE | net::FD_CONNECT | net::FD_CLOSE)) {
        int error = net::LastSocketError();
        LogSocketError(error, SO_WSAAsyncSelect);
        for (CObserver* o : std::vector<CObserver*>(s.observers)) o->OnTermError(SystemErrorText(error));
        return;
    }
    // Would-block is the normal answer of a non-blocking connect; the outcome arrives later as
    // FD_CONNECT.
    if (!net::Connect(s.socket, s.address.ToUtf8(), s.port) && net::LastSocketError() != net::kErrorWouldBlock)
        LogSocketError(net::LastSocketError(), SO_Connect);
    s.timer.Start(kConnectInterval);
}

void CTCPTermFE::Close() {
    SState& s = *m_pState;
    m_bConnected = false;
    if (s.socket == net::kInvalidSocket) return;
    if (!net::AsyncSelect(s.socket, nullptr, s.message, 0)) LogSocketError(net::LastSocketError(), SO_WSAAsyncSelect);
    if (!net::CloseSocket(s.socket)) LogSocketError(net::LastSocketError(), SO_CloseSocket);
    // The socket is marked invalid before observers hear of it, so a Close called from
    // OnTermClosed returns early instead of closing twice.
    s.socket = net::kInvalidSocket;
    for (CObserver* o : std::vector<CObserver*>(s.observers)) o->OnTermClosed();
}

// On loopback a refused connect fails at once; connecting again at once would spin and flood
// the log, so every reconnect after a close or failure waits for the connect timer.
void CTCPTermFE::ReconnectLater() {
    Close();
    // Pending blocks are left in the queue and go out once the connection is back.
    m_pState->reconnectDue = true;
    m_pState->timer.Start(kConnectInterval);
}

bool CTCPTermFE::Write(std::vector<std::uint8_t> block) {
    // The block joins the end of the queue even when the socket is free, which keeps the sending
    // order.
    m_pState->pending.push_back(std::move(block));
    WritePending();
    return true;
}

void CTCPTermFE::ClearPendingWrites() { m_pState->pending.clear(); }

void CTCPTermFE::Fail(int error) {
    // Observers get the error text while the socket is still open; OnTermClosed follows from
    // ReconnectLater.
    for (CObserver* o : std::vector<CObserver*>(m_pState->observers)) o->OnTermError(SystemErrorText(error));
    ReconnectLater();
}

void CTCPTermFE::WritePending() {
    SState& s = *m_pState;
    if (!m_bConnected) {
        // A running timer is left alone, because restarting it at 100 ms would cut short the 1,000
        // ms wait before a reconnect.
        if (!s.pending.empty() && !s.timer.IsActive()) s.timer.Start(kWriteRetryInterval);
        return;
    }
    while (!s.pending.empty()) {
        std::vector<std::uint8_t>& front = s.pending.front();
        if (front.empty()) {
            s.pending.pop_front();
            continue;
        }
        long n = net::Send(s.socket, front.data(), front.size(), true);
        if (n < 0) {
            int error = net::LastSocketError();
            LogSocketError(error, SO_Send);
            if (error != net::kErrorWouldBlock) {
                Fail(error);
                return;
            }
            // The socket's buffer is full: the front block stays and is tried again on FD_WRITE or
            // the next tick.
            break;
        }
        if (static_cast<std::size_t>(n) < front.size()) {
            // Only the unsent rest is kept: if 600 of 1,000 bytes were taken, the loop goes on
            // with the last 400.
            front.erase(front.begin(), front.begin() + n);
            continue;
        }
        s.pending.pop_front();
    }
    if (!s.pending.empty() && !s.timer.IsActive()) s.timer.Start(kWriteRetryInterval);
    // With a nonzero interval the timer is started even when nothing is pending, so OnTimer keeps
    // polling both directions while connected.
    if (m_uiRepeatInterval) s.timer.Start(m_uiRepeatInterval);
}

// Collects everything that has arrived into one block and reports it once. TCP keeps no message
// boundaries, so observers must find the frames themselves.
void CTCPTermFE::Read() {
    SState& s = *m_pState;
    if (!m_bConnected) return;
    std::vector<std::uint8_t> block;
    while (true) {
        std::uint32_t available = 0;
        if (!net::AvailableBytes(s.socket, available)) {
            int error = net::LastSocketError();
            LogSocketError(error, SO_IoctlSocket);
            Fail(error);
            return;
        }
        if (available == 0) {
            if (block.empty()) {
                std::uint8_t probe;
                // No bytes waiting can also mean a broken connection; a zero-length receive brings
                // out such an error without consuming data.
                if (net::Receive(s.socket, &probe, 0) < 0 && net::LastSocketError() != net::kErrorWouldBlock) {
                    int error = net::LastSocketError();
                    LogSocketError(error, SO_Recv);
                    Fail(error);
                    return;
                }
            }
            break;
        }
        std::size_t old = block.size();
        block.resize(old + available);
        long n = net::Receive(s.socket, block.data() + old, available);
        if (n < 0) {
            int error = net::LastSocketError();
            block.resize(old);
            if (error == net::kErrorWouldBlock) break;
            LogSocketError(error, SO_Recv);
            Fail(error);
            return;
        }
        // Fewer bytes may come than were announced: with 100 held, 50 announced and 30 received,
        // the block shrinks from 150 to 130.
        block.resize(old + static_cast<std::size_t>(n));
        if (n == 0) break;
    }
    if (!block.empty())
        for (CObserver* o : std::vector<CObserver*>(s.observers)) o->OnTermData(block.data(), block.data() + block.size());
}

void CTCPTermFE::OnTimer() {
    if (m_pState->reconnectDue) {
        Connect();
        return;
    }
    WritePending();
    Read();
}

void CTCPTermFE::TermWindowProc(unsigned message, int socket, std::uint32_t param) {
    CTCPTermFE* term = nullptr;
    for (CTCPTermFE* candidate : Shared().live)
        if (candidate->m_pState->message == message && candidate->m_pState->socket == socket) term = candidate;
    if (!term) return;
    const int error = net::SelectError(param);
    switch (net::SelectEvent(param)) {
    case net::FD_READ:
        term->Read();
        break;
    case net::FD_WRITE:
        term->WritePending();
        break;
    case net::FD_CONNECT:
        if (error != 0) {
            // A refused attempt reaches observers as OnTermClosed, without an OnTermConnected
            // before it.
            term->ReconnectLater();
            break;
        }
        // Turns off Nagle's algorithm so that small blocks are not held back; failure is only
        // logged.
        if (!net::SetNoDelay(socket, true)) LogSocketError(net::LastSocketError(), SO_SetSockOpt);
        // Set before the observers are told, so that a Write from OnTermConnected goes straight to
        // the socket.
        term->m_bConnected = true;
        for (CObserver* o : std::vector<CObserver*>(term->m_pState->observers)) o->OnTermConnected();
        // Sends what was queued while there was no connection.
        term->WritePending();
        break;
    case net::FD_CLOSE:
        term->ReconnectLater();
        break;
    default:
        break;
    }
}
