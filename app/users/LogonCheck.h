#pragma once
// The logon check of user-account mode and its trace file "auth.log".

#include "foundation/CStr.h"

#include <cstdint>
#include <string>

// Nonzero when the system accepts the credentials and they are not the guest account's. The
// security service is loaded for the check and unloaded on every path; failures are traced.
int CheckLogonCredentials(const CStr& domain, const CStr& user, const std::u16string& password);

// Appends one entry to "auth.log" beside the program's .INI file: the time as ctime gives it
// (ending in a line feed), two spaces, the text; a file over 50,000 bytes is emptied first.
// The file is the owner's alone (0600) and never reached through a link.
void WriteAuthTrace(const CStr& text);
// The file's path.
CStr AuthTracePath();

// The error the last account operation left (the guest test sets it when the account domain
// cannot be read); 0 when none.
std::uint32_t GetAccountLastError();
void SetAccountLastError(std::uint32_t error);
