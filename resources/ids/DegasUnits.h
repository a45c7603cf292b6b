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

// Dialog templates.
constexpr unsigned IDD_DVL_UNIT_CONFIG = 5071;
constexpr unsigned IDD_DVL_ADD_UNIT = 5078;
constexpr unsigned IDD_DVL_REMOVE_UNIT = 5079;

// Commands of the chain popup.
constexpr unsigned ID_DVL_ADD_UNIT = 3005;
constexpr unsigned ID_DVL_REMOVE_UNIT = 3006;
constexpr unsigned ID_DVL_CONNECT_BASE = 3010;  // + unit number

} // namespace res
