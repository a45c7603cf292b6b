#pragma once
// Resource ids of the degassing units: the chain of units, the unit's configuration and its
// diagnostics.

namespace res {

constexpr unsigned IDS_DVL_DISPLAY_NAME = 8539;        // unit number, serial
constexpr unsigned IDS_DVL_CONFIG_TITLE = 8409;        // display name
constexpr unsigned IDS_DVL_CHAIN_MENU = 8410;          // the chain popup's caption
constexpr unsigned IDS_DVL_ADD_ITEM = 8411;
constexpr unsigned IDS_DVL_REMOVE_ITEM = 8412;
constexpr unsigned IDS_DVL_NO_INSTALL_LIST = 8413;
constexpr unsigned IDS_DVL_SERIAL_USED = 8414;         // .INI name, its folder, serial number, .INI name
constexpr unsigned IDS_DVL_NO_FREE_ADDRESS = 8415;     // PC address
constexpr unsigned IDS_DVL_NO_FREE_SECTION = 8416;     // serial
constexpr unsigned IDS_DVL_REMOVE_BUSY = 8417;         // unit name
constexpr unsigned IDS_DVL_SERIAL_CONFIGURED = 8423;   // serial
constexpr unsigned IDS_DVL_UNIT_POPUP = 8620;          // unit number
// The unit start-up sequence (display name where it takes one).
constexpr unsigned IDS_DVL_ABANDONED = 2017;
constexpr unsigned IDS_DVL_LINK_FAILED = 2367;
constexpr unsigned IDS_DVL_NO_ANSWER = 2371;
constexpr unsigned IDS_DVL_STARTED = 2532;
constexpr unsigned IDS_DVL_VERSION_HEADING = 2603;

// The unit status view: button captions, questions (port number) and line labels.
constexpr unsigned IDS_DVL_STATUS_ABORT_QUESTION = 8369;
constexpr unsigned IDS_DVL_STATUS_STOP_QUESTION = 8370;
constexpr unsigned IDS_DVL_STATUS_BACKFILL = 8474;
constexpr unsigned IDS_DVL_STATUS_PREPARE = 8525;
constexpr unsigned IDS_DVL_STATUS_CONTINUE = 8526;
constexpr unsigned IDS_DVL_STATUS_ABORT = 8527;
constexpr unsigned IDS_DVL_STATUS_STOP = 8528;
constexpr unsigned IDS_DVL_STATUS_MESSAGE_LABEL = 8532;
constexpr unsigned IDS_DVL_STATUS_EVENT_LABEL = 8533;

// Dialog templates.
constexpr unsigned IDD_DVL_UNIT_CONFIG = 5071;
constexpr unsigned IDD_DVL_ADD_UNIT = 5078;
constexpr unsigned IDD_DVL_REMOVE_UNIT = 5079;

// Commands of the chain popup.
constexpr unsigned ID_DVL_ADD_UNIT = 3005;
constexpr unsigned ID_DVL_REMOVE_UNIT = 3006;
constexpr unsigned ID_DVL_CONNECT_BASE = 3010;  // + unit number
// The unit popups (3001 + unit index); their commands are the unit's block B + offset.
constexpr unsigned IDR_DVL_UNIT_MENU = 3001;

} // namespace res
