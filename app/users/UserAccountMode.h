#pragma once
// User-account mode: the program runs under one application user and remembers the user who
// started it; roles come from two local groups. The product never switches the mode on
// (CBaseApp::IsUserManagementEnabled answers false); everything here is built and tested on
// the fake accounts (platform/sys/FakeAccounts.h) but not entered.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <functional>
#include <string>

// The environment variables of the mode, by key.
enum EUserAccountVariable : int {
    VAR_LOGGEDIN_USER = 0,
    VAR_LOGGEDIN_USERDOMAIN = 1,
    VAR_APPLICATION_USER = 2,
    VAR_APPLICATION_USERDOMAIN = 3,
    VAR_CONFIRM_ANALYST_GROUP = 4,
    VAR_CONFIRM_DEVELOPER_GROUP = 5,
    VAR_CUSTOM_REPO_DIR = 6,
    VAR_COUNT = 7,
};
const char* UserAccountVariableName(int key);
// The buffer the value is read in, in UTF-16 units with the terminator.
int UserAccountVariableBuffer(int key);
// The value; a value that does not fit its buffer reads empty.
CStr ReadUserAccountVariable(int key);
// "%s=%s" of the variable's name and the value.
std::u16string FormatUserAccountVariable(int key, const CStr& value);
// The successor's check of its predecessor's handover: the digest of the token sent on the
// inherited pipe.
inline constexpr char kLaunchCheckVariable[] = "VHT_LAUNCH_CHECK";

// Stores the seven texts in the global record and decides the role (developer group before
// analyst group), reads the two rights, starts the 24-hour expiry timer and hands the user and
// account type to the message log.
void SetAccounts(const CStr& loggedInUser, const CStr& loggedInDomain, const CStr& applicationUser,
                 const CStr& applicationDomain, const CStr& developerGroup, const CStr& analystGroup,
                 const CStr& repositoryFolder);
// The message of the global record's role problem; empty for none.
CStr GetRoleProblemText();
// Direct membership of a local group, decided by user id.
bool IsLocalGroupMember(const CStr& user, const CStr& group);

// Start-up in user-account mode: false stops start-up (failed, or the successor was started).
// `openLog` opens the message log and answers its state (3 ready, 2 failed with a message).
bool InitUserAccountMode(const std::function<int()>& openLog);
// Reports message 3707 when the logged-in user or domain is empty.
bool CheckLoggedInUser();

// The folder of the mode's files ("auinfo.sec", the program's own .INI): the program's
// folder, or a test's.
CStr UserAccountFolder();
class CScopedUserAccountFolder {
public:
    explicit CScopedUserAccountFolder(const CStr& folder);
    ~CScopedUserAccountFolder();
    CScopedUserAccountFolder(const CScopedUserAccountFolder&) = delete;
    CScopedUserAccountFolder& operator=(const CScopedUserAccountFolder&) = delete;

private:
    CStr m_previous;
    bool m_hadPrevious;
};
CFileSpec GetCredentialsFileSpec();
CFileSpec GetModuleFileSpec();

// Every message of the mode: to the message log when it is ready (a question then counts as
// answered Yes), else a message box owned by the desktop. Answers the box's answer (IDOK, IDYES,
// IDNO …).
int ReportUserAccountMessage(const CStr& text, unsigned style);

// Fills the shell's account hooks.
void InstallUserAccountHooks();
