#pragma once
// What a document window's Report button reaches in the report subsystems, which stand above
// the editor framework: each fills its own entries at start-up. An empty test answers false and
// an empty runner does nothing, so the button keeps its enable rules before they are installed.

#include <functional>

class CCoordSubset;
class CFileSpec;

struct SDocumentReportHooks {
    // User-defined report documents and notebooks get the Report button like a sample does.
    std::function<bool(const CCoordSubset& data)> isUserDefinedReport;
    std::function<void(CCoordSubset& data, const CFileSpec& spec)> runUserDefinedReport;
    std::function<bool(const CCoordSubset& data)> isNotebook;
    std::function<void(CCoordSubset& data, const CFileSpec& spec)> reportNotebook;
    // Everything else is previewed on the screen as a sample file.
    std::function<void(const CFileSpec& spec)> previewSampleFile;
};

SDocumentReportHooks& DocumentReportHooks();

bool IsUserDefinedReportDocument(const CCoordSubset& data);
bool IsNotebookDocument(const CCoordSubset& data);
