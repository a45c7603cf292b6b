#pragma once
// The socket-error log. Socket failures are never shown: each failed socket call is logged as an
// information entry of severity 1 naming its operation, and the link recovers on its own.
// Error numbers are the Winsock numbers the link layer reports (10035 would block, 10054 reset).

#include "foundation/LogDispatch.h"

// Operation codes of the socket calls, as the link layer passes them.
enum ESocketOperation : int {
    SO_Accept = 0,
    SO_Bind = 1,
    SO_CloseSocket = 2,
    SO_Connect = 3,
    SO_IoctlSocket = 4,
    SO_Listen = 5,
    SO_Recv = 6,
    SO_Send = 7,
    SO_SendTo = 8,
    SO_GetSockOpt = 9,
    SO_SetSockOpt = 10,
    SO_Socket = 11,
    SO_WSAStartup = 12,
    SO_WSAAsyncSelect = 13,
    SO_WSACleanup = 14,
};

// The name logged for an operation code ("Recv" for 6); null for a code outside the table.
const char16_t* SocketOperationName(int operation);

// Logs "<operation> - <error text>". Success (0), would-block (10035), operation codes outside
// the table and errors without a text are not logged.
void LogSocketError(int error, int operation);

// Empty for 0 and 10035, else SystemErrorText.
CStr SocketErrorText(int error);
