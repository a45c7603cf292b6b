#pragma once
// A non-blocking TCP client socket for one channel of a unit (port 51000 + channel). It queues
// outgoing byte blocks until they are written, reads whatever arrives and tells its observers.
// After the peer closes, refuses or fails the connection it connects again on its 1,000 ms
// timer. Events arrive as messages 1144 to 1163 (1164, shared, once all are taken).

#include "foundation/CStr.h"

#include <cstdint>
#include <memory>
#include <vector>

class CTCPTermFE {
public:
    class CObserver {
    public:
        virtual ~CObserver();
        virtual void OnTermReserved() {}
        virtual void OnTermData(const std::uint8_t* begin, const std::uint8_t* end) {
            (void)begin;
            (void)end;
        }
        virtual void OnTermConnected() {}
        virtual void OnTermClosed() {}
        virtual void OnTermCreateFailed(int code) { (void)code; }
        virtual void OnTermError(const CStr& text) { (void)text; }
    };

    static constexpr unsigned kFirstMessage = 1144;
    static constexpr unsigned kLastMessage = 1163;
    static constexpr unsigned kSharedMessage = 1164;
    static constexpr unsigned kConnectInterval = 1000;
    static constexpr unsigned kWriteRetryInterval = 100;

    // Does not connect.
    CTCPTermFE(const CStr& address, std::uint16_t port, std::uint32_t repeatInterval);
    ~CTCPTermFE();
    CTCPTermFE(const CTCPTermFE&) = delete;
    CTCPTermFE& operator=(const CTCPTermFE&) = delete;

    void AddObserver(CObserver* observer);
    void RemoveObserver(CObserver* observer);
    void Connect();
    void Close();
    // Queues the block and writes what the socket takes now; always true.
    bool Write(std::vector<std::uint8_t> block);
    void ClearPendingWrites();
    bool IsConnected() const { return m_bConnected; }
    unsigned GetMessageNumber() const;
    std::size_t GetPendingWriteCount() const;

    // The hidden window's procedure for every channel socket.
    static void TermWindowProc(unsigned message, int socket, std::uint32_t param);

private:
    struct SState;
    void WritePending();
    void Read();
    void OnTimer();
    void Fail(int error);
    void ReconnectLater();

    std::unique_ptr<SState> const m_pState;
    bool m_bConnected = false;
    std::uint32_t m_uiRepeatInterval;
};
