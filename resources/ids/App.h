#pragma once
// String resource ids of the application shell.

namespace res {

// The application title, fed the product name and its version.
constexpr unsigned IDS_APP_TITLE = 1573;
// The caption of message boxes shown before the message log is ready.
constexpr unsigned IDS_MESSAGE_BOX_CAPTION = 1574;

// Start-up and shut-down messages.
constexpr unsigned IDS_ALREADY_RUNNING = 1000;
constexpr unsigned IDS_SOCKETS_FAILED = 1001;
constexpr unsigned IDS_HELP_FILE_NAME = 1020;
constexpr unsigned IDS_DEFAULTS_INVALID = 1558;
constexpr unsigned IDS_NO_FILE_SUBSYSTEM = 1559;
constexpr unsigned IDS_LOOP_EXCEPTION = 3034;
constexpr unsigned IDS_DEFAULT_DOCUMENT_IN_USE = 3353;
constexpr unsigned IDS_DEFAULT_DOCUMENT_NOT_OPENED = 3355;
constexpr unsigned IDS_MESSAGE_LOG_FAILED = 3763;
// The main frame's menu.
constexpr unsigned IDR_MAINFRAME = 128;

// Captions of a unit's windows.
constexpr unsigned IDS_UNIT_STATUS_WINDOW = 2571;
constexpr unsigned IDS_UNIT_INSTRUMENT_WINDOW = 2569;
constexpr unsigned IDS_UNIT_DIAG_WINDOW = 2573;
constexpr unsigned IDS_UNIT_LOG_WINDOW = 2230;
constexpr unsigned IDS_UNIT_LOG_WINDOW_MINIMIZED = 2266;

// Icons (resources/images/<id>-<name>.png).
constexpr unsigned IDI_MAINFRAME = 201;
constexpr unsigned IDI_PROGRAM = 218;
constexpr unsigned IDI_UNIT_LOG = 2010;
constexpr unsigned IDI_UNIT_CONTROL = 2013;
constexpr unsigned IDI_UNIT_STATUS = 2014;

// The file selector's texts (resources/strings/App.inc): request captions 1601 to 1618,
// 2421 to 2432, 2655 to 2666, 3098, 1716; messages 1404, 1418, 1423, 1501 to 1504, 1518, 1519,
// 1523, 1932, 3081, 3689; list column headers 1636 to 1641; several files 1642.
constexpr unsigned IDS_SEVERAL_FILES = 1642;
constexpr unsigned IDS_OVERWRITE_REFUSED = 1503;

// A settings (.INI) file exists but cannot be read (path).
constexpr unsigned IDS_SETTINGS_UNREADABLE = 3788;

// File > New when no registered document kind makes sample files.
constexpr unsigned IDS_NEW_DOCUMENT_NO_KIND = 46180;
// File > Import: a target that could not be set aside for its replacement (path).
constexpr unsigned IDS_IMPORT_TARGET_KEPT = 46181;

} // namespace res
