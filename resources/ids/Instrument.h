#pragma once
// String resource ids of the instrument framework.

namespace res {

// A unit's name in messages (unit number, serial).
constexpr unsigned IDS_INST_DISPLAY_NAME = 1991;
// Warning: a unit is not calibrated (display name).
constexpr unsigned IDS_INST_NOT_CALIBRATED = 1421;
// The calibration event written when a unit is not calibrated.
constexpr unsigned IDS_INST_NOT_CALIBRATED_EVENT = 1422;

// The close question while units run a protected operation.
constexpr unsigned IDS_INST_CLOSE_DURING_STARTUP = 1988;
// The same question while a unit runs a degas run, an evacuate or backfill run, or has a service
// test, diagnostic or calibration under way.
constexpr unsigned IDS_INST_CLOSE_DURING_DEGAS = 1985;
constexpr unsigned IDS_INST_CLOSE_DURING_EVAC = 1986;
constexpr unsigned IDS_INST_CLOSE_DURING_SERVICE = 1987;
// A unit's window command refused (the command is greyed).
constexpr unsigned IDS_INST_COMMAND_REFUSED = 1994;
// A unit withdrawn (display name).
constexpr unsigned IDS_INST_WITHDRAWN = 1989;
// The caption of a unit's popup menu (unit number).
constexpr unsigned IDS_INST_UNIT_MENU = 2016;

// The scheduled-run question (template 1250): the frequency (2800 + entry), the tests (path :
// description per line) and the minutes until the run starts by itself.
constexpr unsigned IDD_SCHED_START_OR_NOT = 1250;
constexpr unsigned IDS_SCHED_FREQUENCY_BASE = 2800;
constexpr unsigned IDS_SCHED_QUESTION = 2810;
// Whether to load a calibration file.
constexpr unsigned IDS_INST_LOAD_CALIBRATION_QUESTION = 2277;
// A unit shut down with the program (display name).
constexpr unsigned IDS_INST_SHUT_DOWN = 2533;
// The calibration file dialogs' title.
constexpr unsigned IDS_INST_CALIBRATION_FILE_TITLE = 2564;
// The information file could not be written.
constexpr unsigned IDS_INST_INFO_WRITE_ERROR = 2596;
// The information file's heading and the labels of its lines.
constexpr unsigned IDS_INST_INFO_HEADING = 2599;
constexpr unsigned IDS_INST_INFO_PROGRAM = 2600;
constexpr unsigned IDS_INST_INFO_SERIAL = 2601;
constexpr unsigned IDS_INST_INFO_TIME = 2602;

// Diagnostics: the pump service tile's title and overdue label (days), the outgas tile's title,
// the two reset questions and the overdue mark.
constexpr unsigned IDS_DIAG_SERVICE_DUE = 2931;
constexpr unsigned IDS_DIAG_SERVICE_OVERDUE = 2932;
constexpr unsigned IDS_DIAG_OUTGAS_RATE = 2933;
constexpr unsigned IDS_DIAG_RESET_SERVICE = 2940;
constexpr unsigned IDS_DIAG_RESET_OUTGAS = 2941;
constexpr unsigned IDS_DIAG_OVERDUE_MARK = 2946;

// Manual-control widgets: menus, commands, bitmaps, cursor and the servo target dialogs.
constexpr unsigned IDR_MC_VALVE_MENU = 3530;
constexpr unsigned IDR_MC_VALVE_MENU_VARIANT = 3531;
constexpr unsigned IDR_MC_SERVO_MENU = 3551;
constexpr unsigned IDR_DIAG_MENU = 3567;
constexpr unsigned ID_MC_VALVE_OPEN = 3540;
constexpr unsigned ID_MC_VALVE_CLOSE = 3541;
constexpr unsigned ID_MC_VALVE_ACTION3 = 3542;
constexpr unsigned ID_MC_SERVO_TARGET = 3552;
constexpr unsigned ID_MC_SERVO_STOP = 3553;
constexpr unsigned ID_MC_SERVO_ACTION3 = 3554;
constexpr unsigned ID_DIAG_RESET = 3568;
constexpr unsigned IDB_MC_VALVE_OPEN_VARIANT = 1044;
constexpr unsigned IDB_MC_VALVE = 1045;
constexpr unsigned IDC_MC_HAND = 1046;
constexpr unsigned IDB_MC_SERVO_0 = 1068;
constexpr unsigned IDB_MC_SERVO_1 = 1069;
constexpr unsigned IDB_MC_SERVO_2 = 1070;
constexpr unsigned IDB_MC_SERVO_3 = 1071;
constexpr unsigned IDB_LED_LIT = 2030;
constexpr unsigned IDB_LED_DARK = 2031;
constexpr unsigned IDB_LED4_DARK = 2032;
constexpr unsigned IDB_LED4_LIT = 2033;
constexpr unsigned IDB_LED5_DARK = 2034;
constexpr unsigned IDB_LED5_LIT = 2035;
constexpr unsigned IDD_MC_SERVO_TARGET = 1193;
constexpr unsigned IDD_MC_SERVO_TARGET0 = 1194;

// The confirm/monitor wizard: the start and close captions of buttons 0 and 3, the default
// title of the cancel confirmation and its dialog (prompt field 100).
constexpr unsigned IDS_WIZ_START_BUTTON = 2030;
constexpr unsigned IDS_WIZ_CLOSE_BUTTON = 2032;
constexpr unsigned IDS_WIZ_CANCEL_TITLE = 2283;
constexpr unsigned IDD_CALIB_CONFIRM_CANCEL = 1145;

// The problem-diagnostic package: its dialog, the data file that did not open (path), the
// summary's line labels (2909 to 2914), the question about a summary left from before, the
// archive's default base name (unit name, year, month, day), its file dialog's title, an entry
// left out (entry, reason), an archive that could not be made or written (path, reason) and the
// unit menu's item.
constexpr unsigned IDD_PROBLEM_DIAGNOSTIC = 1340;
constexpr unsigned IDS_PROBDIAG_NOT_OPENED = 1420;
constexpr unsigned IDS_PROBDIAG_LABEL_BASE = 2909;
constexpr unsigned IDS_PROBDIAG_REPLACE_SUMMARY = 2915;
constexpr unsigned IDS_PROBDIAG_ARCHIVE_NAME = 2916;
constexpr unsigned IDS_PROBDIAG_SAVE_TITLE = 2917;
constexpr unsigned IDS_PROBDIAG_ENTRY_FAILED = 2918;
constexpr unsigned IDS_PROBDIAG_CREATE_FAILED = 2919;
constexpr unsigned IDS_PROBDIAG_CLOSE_FAILED = 2920;
// A unit's schedule or problem-diagnostic file that could not be made (unit name, path).
constexpr unsigned IDS_INST_DIAG_FILE_NOT_SAVED = 2921;

} // namespace res
