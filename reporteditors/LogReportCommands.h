#pragma once
// The log listings' commands in the running program: the unit log view's Report button, the
// main frame's Audit Trail Report and List Files, a unit's schedule-file list; each listing
// goes to the report windows.

void InstallLogReportCommands();
