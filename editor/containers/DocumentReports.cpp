/*
 * Keeps one hook table for the whole program, built on the first call, and puts its two document
 * tests through it.
 */
#include "editor/containers/DocumentReports.h"

SDocumentReportHooks& DocumentReportHooks() {
    static SDocumentReportHooks hooks;
    return hooks;
}

bool IsUserDefinedReportDocument(const CCoordSubset& data) {
    const auto& test = DocumentReportHooks().isUserDefinedReport;
    return test && test(data);
}

bool IsNotebookDocument(const CCoordSubset& data) {
    const auto& test = DocumentReportHooks().isNotebook;
    return test && test(data);
}
