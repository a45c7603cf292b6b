#pragma once
// String resource ids of a unit's start-up conversation.

namespace res {

constexpr unsigned IDS_STARTUP_TRANSFER_1 = 2350;        // file transfer results 1 to 4
constexpr unsigned IDS_STARTUP_NO_IMAGE = 2351;          // the image file cannot be opened (result 2)
constexpr unsigned IDS_STARTUP_TRANSFER_3 = 2352;
constexpr unsigned IDS_STARTUP_TRANSFER_4 = 2353;
constexpr unsigned IDS_STARTUP_TRANSFER_OTHER = 2354;
constexpr unsigned IDS_STARTUP_IMAGE_NOT_KEPT = 2355;    // firmware differs again after a transfer
constexpr unsigned IDS_STARTUP_FLAG_02 = 2356;
constexpr unsigned IDS_STARTUP_FLAG_04 = 2357;
constexpr unsigned IDS_STARTUP_FLAG_08 = 2358;
constexpr unsigned IDS_STARTUP_FLAG_10 = 2359;
constexpr unsigned IDS_STARTUP_FLAG_20 = 2360;
constexpr unsigned IDS_STARTUP_RELOAD_QUESTION = 2361;   // display name
constexpr unsigned IDS_STARTUP_ACTION_2 = 2362;
constexpr unsigned IDS_STARTUP_WRONG_SERIAL = 2368;
constexpr unsigned IDS_STARTUP_SIMULATED_IMAGE = 2363; // a real unit and the simulated unit's image (display name)
constexpr unsigned IDS_STARTUP_CONNECTED = 2370;         // the start-up dialog's first status
constexpr unsigned IDS_STARTUP_TITLE = 1997;             // the start-up dialog's title (display name)
constexpr unsigned IDD_STARTUP_DIALOG = 1105;
constexpr unsigned IDD_UNIT_ADDRESS = 1161;
constexpr unsigned IDD_BOARD_IDENTITY = 1160;
constexpr unsigned IDS_BOARD_MODEL_LABEL = 2340;   // backplane: model / serial labels
constexpr unsigned IDS_BOARD_SERIAL_LABEL = 2341;
constexpr unsigned IDS_BOARD_BASE_LABEL = 2342;    // slot: base address / block size labels
constexpr unsigned IDS_BOARD_BLOCK_LABEL = 2343;
constexpr unsigned IDS_BOARD_SLOT = 2344;          // slot number
constexpr unsigned IDS_BOARD_BACKPLANE = 2345;
constexpr unsigned IDS_STARTUP_ADDRESS_SENT = 2346;     // after the address dialog's OK
constexpr unsigned IDS_STARTUP_RELOAD_CONFIRMED = 2372;
constexpr unsigned IDS_STARTUP_RUN_REQUESTED = 2373;
constexpr unsigned IDS_STARTUP_SENDING_IMAGE = 2374;
constexpr unsigned IDS_STARTUP_IDENTIFY = 2375;
constexpr unsigned IDS_STARTUP_FIRMWARE_MATCHES = 2376;
constexpr unsigned IDS_STARTUP_NOT_LOCAL = 3755;
constexpr unsigned IDS_STARTUP_COUNTERS_1 = 2020;        // five counters
constexpr unsigned IDS_STARTUP_COUNTERS_2 = 2021;        // four counters

} // namespace res
