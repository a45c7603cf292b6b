#pragma once
// The file commands of a unit's menu for its script kind: list schedule files, report them to
// one destination, report them or open PDF report files with the desktop's viewer.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <functional>
#include <memory>
#include <vector>

class CReportDest;
class CReportModel;

// The list report of the chosen files, titled (the unit's periphery builds it).
using FileListReportBuilder =
    std::function<void(const std::vector<CFileSpec>& files, const CStr& title, const CReportDest& destination)>;
// Opens the file as a schedule sample and fills the model with its report; false when it could
// not be opened (the model then goes out empty, as the unit's report always did).
using ScheduleSampleReporter = std::function<bool(const CFileSpec& file, CReportModel& model)>;
// The sample report of one file to the destination, told whether it is the only one chosen.
using SampleFileReporter = std::function<void(const CFileSpec& file, const CReportDest& destination, bool onlyFile)>;

struct SReportFileSeams {
    FileListReportBuilder buildFileList;
    ScheduleSampleReporter reportScheduleSample;
    SampleFileReporter reportSampleFile;
};
// Filled at start-up; an empty seam leaves its step out.
SReportFileSeams& ReportFileSeams();

void ListScheduleFiles(int scriptKind);
void ReportScheduleFiles(int scriptKind);
// With `openPdf` the chosen "*.PDF" files open in the desktop's default application, each by
// its path alone; without it the chosen schedule files are reported.
void ReportOrOpenFiles(int scriptKind, bool openPdf);
// Commands B + 8, 9, 10 by their offset from the unit's command base.
void RunReportFileCommand(int scriptKind, int offset);
