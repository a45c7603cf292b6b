#pragma once
// The start-up calls into the subsystems that stand above the shell. Only the program links them
// all, so it fills the shell's hooks before the application object starts.
void InstallSubsystems();
// The schedule family's document kinds, open dialog and messages through the main frame.
void InstallScheduleDocumentHooks();
// The degas wizard's file choice through the file selector.
void InstallDegasRunHooks();
// The list of analysis samples' file selector and editor look-ups through the main frame.
void InstallAnalysisSamplesHooks();
// The summary page's readers of the BJH, micropore and DFT kinds' figures.
void InstallSummarySources();
class CCoordSubset;
class CExportOptions;
class CReportModel;
class CReportPageData;
// File > Export's settings report of one opened document, by its kind.
void ReportDocumentSettings(CCoordSubset& document, CReportModel& model, CReportPageData& page,
                            const CExportOptions& options);
void InstallExportSettingsReporter();
