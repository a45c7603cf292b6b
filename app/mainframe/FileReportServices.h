#pragma once
// What the main frame's export and file-report commands hand on to the subsystems above the
// shell: the report model makes the export handlers and the export's destination, the log
// subsystem runs the audit-trail dialog and builds the list report. The program installs them;
// an empty entry does nothing.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class IReportDestination;

// One export run's destination and options, shared by every group of the run; the report
// model's own derives from it.
struct SExportRun {
    virtual ~SExportRun() = default;
};

// Exports one application's files; false stops the export.
using ExportHandler = std::function<bool(const std::vector<CFileSpec>& files, SExportRun& run)>;

struct SFileReportServices {
    // The handler for report identifier `reportId` with `text`.
    std::function<ExportHandler(std::int32_t reportId, const CStr& text)> makeExportHandler;
    // A default destination and the options with their initial flags.
    std::function<std::unique_ptr<SExportRun>()> makeExportRun;
    // The log report dialog on template `templateId` writing to `destination`, titled by string
    // `titleId`, over `databases`; on OK the audit-trail report of the chosen database.
    std::function<void(unsigned templateId, const CFileSpec& destination, unsigned titleId,
                       const std::vector<CFileSpec>& databases)>
        runAuditTrailReport;
    // The list report of `files` titled `title` into the selector's destination (may be null).
    std::function<void(const CStr& title, const std::vector<CFileSpec>& files, IReportDestination* destination)>
        buildFileListReport;
};

// The services of the process.
SFileReportServices& FileReportServices();
