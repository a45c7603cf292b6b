#pragma once
// The sample report: a sample file opened and reported, the report's headings, and the program
// part that shows the finished model (the report windows, installed at start-up).

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <functional>
#include <memory>

class CReportDataItemBase;
class CReportModel;
class CReportPageData;
class CReportTextData;
class CSampleBase;

// Where a report goes: 0 the screen, 1 a printer, 2 a file (exported by its file type).
struct SReportDestination {
    std::int32_t kind = 0;
};

// Shows or exports a finished report: (window resource id, model, title, destination, output
// file). The report windows install it; without one a report is made and dropped.
using ReportPresenter = std::function<void(std::int32_t resourceId, const std::shared_ptr<CReportModel>& model,
                                           const CStr& title, const SReportDestination& destination,
                                           const CFileSpec& output)>;
void SetReportPresenter(ReportPresenter presenter);


// A text item with the string's text on `page`: style slot 2, 30..775 across, placed 6 below
// `follow` (free when null). The item, owned by the page.
CReportTextData* AddReportHeading(unsigned stringId, CReportPageData* page, CReportModel* model,
                                  CReportDataItemBase* follow);

// Opens the file as whatever data object it holds and reports it when that is an open sample;
// anything else is logged (2203) and dropped.
void ProcessSampleFile(const CFileSpec& spec, const SReportDestination& destination, bool check);
// Reports the sample, which is deleted at the end whatever happens. With `check` a sample that
// is not ready, or whose report options the user was offered and cancelled, is not reported.
void ReportSampleFile(std::unique_ptr<CSampleBase> sample, const SReportDestination& destination, bool check);
