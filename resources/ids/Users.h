#pragma once
// String and dialog resource ids of user-account mode (app/users).

namespace res {

// Start-up complete, logged-in domain and user: developer / any other account.
constexpr unsigned IDS_USERS_STARTED_DEVELOPER = 3672;
constexpr unsigned IDS_USERS_STARTED_OTHER = 3673;
// Role problems 0 to 4, each with a user name. Problem 0's text is not 3691 as for the other
// four's neighbours: 3691 already names the unit event log's damaged-file message.
constexpr unsigned IDS_USERS_ROLE_LOGGED_IN_ADMIN = 3791;
constexpr unsigned IDS_USERS_ROLE_APPLICATION_ADMIN = 3692;
constexpr unsigned IDS_USERS_ROLE_BOTH_GROUPS = 3693;
constexpr unsigned IDS_USERS_ROLE_NO_GROUP = 3694;
constexpr unsigned IDS_USERS_ROLE_APPLICATION_IN_GROUP = 3709;
constexpr unsigned IDS_USERS_NO_LOGGED_IN_USER = 3707;
// The successor's variables came without its predecessor's handover.
constexpr unsigned IDS_USERS_HANDOVER_REFUSED = 3792;

// Relaunch, prompt, renewal.
constexpr unsigned IDS_USERS_PASSWORD_RENEWED = 3670;
constexpr unsigned IDS_USERS_PROMPT_TEXT = 3671;
constexpr unsigned IDS_USERS_START_FAILED = 3688;
constexpr unsigned IDS_USERS_ACCOUNT_LOCKED = 3695;
constexpr unsigned IDS_USERS_CHANGE_REFUSED = 3696;
constexpr unsigned IDS_USERS_NO_CREDENTIALS_FILE = 3697;
constexpr unsigned IDS_USERS_LOGON_FAILED = 3698;
constexpr unsigned IDS_USERS_START_RETRY = 3699;
constexpr unsigned IDS_USERS_FIVE_ATTEMPTS = 3700;
constexpr unsigned IDS_USERS_ENVIRONMENT_TOO_LONG = 3701;
constexpr unsigned IDS_USERS_ENTRY_TOO_LONG = 3702;
constexpr unsigned IDS_USERS_ENVIRONMENT_FAILED = 3703;
constexpr unsigned IDS_USERS_NO_KEY_STORE = 3704;
constexpr unsigned IDS_USERS_NO_RANDOM = 3705;
constexpr unsigned IDS_USERS_NO_PROVIDER = 3706;
constexpr unsigned IDS_USERS_CHECK_FAILED = 3708;
constexpr unsigned IDS_USERS_DECRYPT_AT_START = 3717;
constexpr unsigned IDS_USERS_STORE_ENTERED = 3718;
constexpr unsigned IDS_USERS_STORE_RENEWED = 3719;
constexpr unsigned IDS_USERS_DECRYPT_AT_EXPIRY = 3720;

// Entries of "auth.log".
constexpr unsigned IDS_AUTH_NO_DOMAIN_IDENTITY = 3710;
constexpr unsigned IDS_AUTH_NO_CREDENTIALS = 3711;
constexpr unsigned IDS_AUTH_CLIENT_REFUSED = 3712;
constexpr unsigned IDS_AUTH_COMPLETION_FAILED = 3713;
constexpr unsigned IDS_AUTH_NO_COMPLETION = 3714;
constexpr unsigned IDS_AUTH_SERVER_REFUSED = 3715;
constexpr unsigned IDS_AUTH_GUEST = 3716;

// The credential prompt: message text, user name edit, password edit (masked), error line.
constexpr unsigned IDD_CREDENTIALS = 31200;
constexpr int IDC_CREDENTIALS_TEXT = 1001;
constexpr int IDC_CREDENTIALS_USER = 1002;
constexpr int IDC_CREDENTIALS_PASSWORD = 1003;
constexpr int IDC_CREDENTIALS_ERROR = 1004;

} // namespace res
