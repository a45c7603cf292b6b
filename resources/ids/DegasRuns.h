#pragma once
// Resource ids of a unit's runs: port records, the degas program, the degas controller and its
// run wizards.

namespace res {

// Port records (unit display name, port number, text where they take one).
constexpr unsigned IDS_RUN_PORT_RESET = 8529;       // unit name, port number, 8530/8531 text
constexpr unsigned IDS_RUN_NOT_ABORTED = 8530;      // port text
constexpr unsigned IDS_RUN_ABORTED = 8531;          // port text
constexpr unsigned IDS_RUN_SAMPLE_FINISHED = 8534;
constexpr unsigned IDS_RUN_SAMPLE_ABORTED = 8535;
constexpr unsigned IDS_RUN_PORT_NUMBER = 8536;      // port number
// The instrument log's analysis entries.
constexpr unsigned IDS_RUN_DEGAS_STARTED = 8471;    // unit name, port number
constexpr unsigned IDS_RUN_DEGAS_ABORTED = 8472;    // unit name, port number
constexpr unsigned IDS_RUN_DEGAS_FINISHED = 8473;   // unit name, port number
// A ramp rate the program limits: the value and the limited value, each with its unit.
constexpr unsigned IDS_RUN_RAMP_LIMITED = 8622;
// The run wizards.
constexpr unsigned IDS_RUN_FILE_CHOSEN = 8419;      // file name, port number
constexpr unsigned IDS_RUN_FILE_UNUSABLE = 8420;    // file name, port number
constexpr unsigned IDS_RUN_SAMPLE_STATUS = 8421;    // file name, port number
constexpr unsigned IDS_RUN_SAMPLE_IN_USE = 8424;    // file name, port number
constexpr unsigned IDS_RUN_PORT_TAKEN = 8422;       // port number
constexpr unsigned IDS_RUN_TOO_MANY_FILES = 2606;   // number of free ports
constexpr unsigned IDS_RUN_SAMPLE_FILTER = 8537;
constexpr unsigned IDS_RUN_KEEP_QUICK_START = 8538;
constexpr unsigned IDS_RUN_EVAC_CANCEL = 8548;
constexpr unsigned IDS_RUN_BACKFILL_CANCEL = 8549;
constexpr unsigned IDS_RUN_EVAC_CANCEL_DETAIL = 8550;
constexpr unsigned IDS_RUN_BACKFILL_CANCEL_DETAIL = 8553;

} // namespace res
