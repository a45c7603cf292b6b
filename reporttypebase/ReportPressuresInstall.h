#pragma once
// Start-up: the report kinds' report-pressures edit runs the conditions' report pressures
// dialogs (the BET form when a kind hands over its interpolation table and switch).

struct SReportPressuresRequest;

void InstallReportPressuresDialogs();
// The dialog one request gets, run modally; true when confirmed.
bool RunReportPressuresDialog(SReportPressuresRequest& request);
