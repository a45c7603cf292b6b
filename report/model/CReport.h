#pragma once
// What every report answers: its names, how many pages it makes, its options editor and
// interactive views, the results it hands to a user script, and the error texts collected
// while it is generated (printed in the report itself as an error table).

#include "foundation/CStr.h"

#include <cstdint>
#include <utility>
#include <vector>

class CReportDataItemBase;
class CReportPageData;
class CReportTableData;
class CVHEditor;
class CVHEditorBase;
struct SReportResults;
namespace ui {
class Window;
}

class CReport {
public:
    CReport() = default;
    virtual ~CReport();

    virtual CStr GetClassName() const = 0;
    // Also the title of the report's pages and of its error table.
    virtual CStr GetReportName() const = 0;
    virtual std::uint16_t HasOptions() const = 0;
    // Pages the report makes with its current settings; 0: nothing to print.
    virtual std::uint16_t GetPartCount() const = 0;
    virtual CStr GetInteractiveCaption(int index) const;
    virtual int GetInteractiveCount() const { return 0; }
    virtual bool EditOptions(ui::Window* parent, CVHEditor* owner);
    virtual bool RunInteractiveDialog(ui::Window* parent, int argument);
    virtual void AddScriptResults(SReportResults& results, int sampleIndex);
    // Whether the report has a settings dialog of its own (sub-reports of the DFT kinds).
    virtual bool HasSettingsEditor() const { return false; }
    // Runs that dialog over `callingDialog`; true when accepted (the dialog is then marked
    // modified).
    virtual bool EditSettings(CReport* interactiveObject, CVHEditorBase* callingDialog) {
        (void)interactiveObject;
        (void)callingDialog;
        return false;
    }

    // Each answers 1 when the text was kept, 0 while collection is off.
    std::uint16_t AddErrorText(const CStr& text);
    // The message is loaded only while collection is on.
    std::uint16_t AddErrorMessage(unsigned messageId);
    std::uint16_t AddNoSampleDataError();
    std::uint16_t AddMemoryExhaustedError();
    // At least one kept text that is not blank.
    bool HasErrors() const;
    const std::vector<CStr>& GetErrorTexts() const { return m_errors; }
    // For a report whose error table shows one run: the texts of the run before go.
    void ClearErrors() { m_errors.clear(); }
    // A table titled with the report's name, one text per row, placed 6 below `anchor` or free.
    CReportTableData* AddReportErrorTable(CReportPageData& page, CReportDataItemBase* anchor) const;

    void SetCollectErrors(bool collect) { m_collectErrors = collect ? 1 : 0; }
    bool IsCollectingErrors() const { return m_collectErrors != 0; }

    // For its scope a run of the report's calculation made for another report's page (the
    // summary's figures, the validation's checks): it collects nothing, and afterwards the
    // report holds the error texts and the collection switch it had before, so the pages it
    // makes itself are the same whatever else is reported.
    class QuietRun {
    public:
        explicit QuietRun(CReport& report)
            : m_report(report), m_errors(report.m_errors), m_collectErrors(report.m_collectErrors) {
            report.m_collectErrors = 0;
        }
        ~QuietRun() {
            m_report.m_errors = std::move(m_errors);
            m_report.m_collectErrors = m_collectErrors;
        }
        QuietRun(const QuietRun&) = delete;
        QuietRun& operator=(const QuietRun&) = delete;

    private:
        CReport& m_report;
        std::vector<CStr> m_errors;
        std::uint8_t m_collectErrors;
    };
    // Set while an interactive report view is attached to the report.
    void SetInteractive(bool interactive) { m_interactive = interactive ? 1 : 0; }
    bool IsInteractive() const { return m_interactive != 0; }

private:
    std::uint8_t m_interactive = 0;
    std::uint8_t m_collectErrors = 1;
    std::vector<CStr> m_errors;
};
