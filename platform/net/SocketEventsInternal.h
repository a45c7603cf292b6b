#pragma once
// What the socket calls tell the event emulation: which events they re-enable.

#include "platform/net/Socket.h"

namespace net::detail {

enum Reenable : unsigned { kReenableRead = 1, kReenableWrite = 2, kReenableAccept = 4 };

void Reenable(SocketHandle socket, unsigned which);
void MarkConnecting(SocketHandle socket);
void ForgetSocket(SocketHandle socket);
void SetLastSocketError(int error);

} // namespace net::detail
