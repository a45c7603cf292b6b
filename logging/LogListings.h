#pragma once
// The log listings as report documents: the audit trail of a message-log database, the file list
// of a file selector's choice (and, in CInstLogView::BuildReport, a unit's event log). Each page
// is a header and one standard table across 75 to 775 hundredths of an inch. The finished model
// goes to the presenter the program installs (the report windows: screen, printer or file).

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

class CColumnTable;
class CReportDest;
class CReportModel;
class CReportPageData;
class CTimeStamp;

// Shows, prints or writes `model` by `destination`; `exportFile` names the written file.
using LogReportPresenter = std::function<void(int frameResource, const std::shared_ptr<CReportModel>& model,
                                              const CReportDest& destination, const CFileSpec& exportFile)>;
LogReportPresenter& InstalledLogReportPresenter();

// The report frame of the listings.
inline constexpr int kLogListingFrame = 200;
// Lines per audit-trail page on the screen.
inline constexpr std::size_t kAuditLinesPerScreenPage = 800;

// One column of a standard table: heading text id, alignment (0 left, 2 right), width.
struct SLogListingColumn {
    unsigned headingId;
    std::int32_t firstValue;
    std::int32_t width;
};
// A table across the page's standard extent with the columns' headings, widths and alignments;
// `heading` is the table's title (a blank for none).
CColumnTable AddLogListingTable(CReportPageData& page, const CStr& heading, std::initializer_list<SLogListingColumn> columns);
// The header every listing page starts with: title, program line, identity (when `identity`
// is not empty: the program, `identity`, unit `unit`), page number.
void AddLogListingHeader(CReportPageData& page, const CStr& title, int pageNumber, const CStr& identity = CStr(),
                         int unit = 0);

// The audit trail's pages: the entries of the database at `path` from `start` to now, newest
// first, one row per line of a message; on screen cut into pages of about 800 rows.
void FillAuditTrailPages(const CTimeStamp& start, const CStr& path, bool onScreen, CReportModel& model);
std::shared_ptr<CReportModel> BuildAuditTrailReport(const CReportDest& destination, const CTimeStamp& start,
                                                    const CStr& path);

// One row per file: position, name, date and time, description (attribute 4) and status.
std::shared_ptr<CReportModel> BuildFileListReport(const CStr& title, const std::vector<CFileSpec>& files,
                                                  const CReportDest& destination);
// Whether a file carries a status worth listing (the main frame's flagged entries); none by
// default, and the status column stays hidden.
std::function<bool(const CFileSpec&)>& FileListStatusCheck();
