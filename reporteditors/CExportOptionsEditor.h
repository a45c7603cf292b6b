#pragma once
// The export options dialog: which groups of settings an export includes, and where it goes.
// The check boxes edit copies of the flags; OK hands them and the destination back.

#include "editor/fields/CMessageFormDlg.h"
#include "foundation/CStr.h"

#include <array>
#include <functional>
#include <vector>

class CExportOptions;
class CFileSpec;
class CReportDest;
class CReportDestSubEditor;
class CVHCheckField;

class CExportOptionsEditor : public CMessageFormDlg {
public:
    // Without `contentsAllowed` the contents boxes (120, 122 to 124) are disabled; with
    // `extraDependent` box 121 follows box 120, else it is disabled.
    CExportOptionsEditor(ui::Window* parent, CReportDest& destination, CExportOptions& options, bool contentsAllowed,
                         bool extraDependent, int templateId);

    CVHCheckField* GetCheckField(int controlId) const;
    CReportDestSubEditor* GetDestinationEditor() const { return m_pDestEditor; }

private:
    void OnOkHook();

    CExportOptions& m_Options;
    // headings, sample log, contents, details A, details B, contents extra
    std::array<bool, 6> m_Flags{};
    std::array<CVHCheckField*, 6> m_Checks{};
    CReportDestSubEditor* m_pDestEditor = nullptr;
};

// Loads the destination and flags from the .INI file, resets the flags unless `remember`, runs
// the dialog (captioned `title` when not empty) and, on OK with `remember`, saves them back.
// True when OK was pressed.
bool RunExportOptionsDialog(CReportDest& destination, CExportOptions& options, bool remember, bool contentsAllowed,
                            bool extraDependent, int templateId, const CStr& title);

// The export of whole documents' settings for a selection of files of one category: true while
// the export goes on (false when the dialog was cancelled or there is no main window).
using SettingsExportHandler = std::function<bool(const std::vector<CFileSpec>& files, CReportDest& destination,
                                         CExportOptions& options)>;
SettingsExportHandler MakeExportHandler(int templateId, const CStr& title);

class CCoordSubset;
class CReportModel;
class CReportPageData;
// A document's settings as report items on the page (the documents install it). Without one an
// exported page holds its title only. Answers the reporter it replaces.
using ExportSettingsReporter = std::function<void(CCoordSubset& document, CReportModel& model, CReportPageData& page,
                                                  const CExportOptions& options)>;
ExportSettingsReporter SetExportSettingsReporter(ExportSettingsReporter reporter);
