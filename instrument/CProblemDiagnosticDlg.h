#pragma once
// The dialog that packs a unit's problem-diagnostic ZIP archive for the service engineer: the
// operator's contact details (kept in the unit's data), a description of the problem and the
// sample files to add; its Build button writes the archive with a summary of those texts, the
// samples, the program's .INI (every "XAPIToken" value emptied), the unit's information file,
// its event log and its current calibration. The chosen files and the description are forgotten
// when the dialog closes.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"

#include <memory>
#include <string>
#include <vector>

class CInstLog;
class CInstrumentSystemBase;
class CProblemDiagnosticData;
class CVHListBoxField;
struct zEvent;

class CProblemDiagnosticDlg : public CVHFormDialog {
public:
    static constexpr int kTemplate = 1340;
    enum : int {
        kName = 2500,
        kPhone = 2501,
        kFax = 2502,
        kAddress = 2503,
        kBuild = 2504,
        kFiles = 2505,
        kEmail = 2506,
        kRemove = 2507,
        kDescription = 2508,
        kRemoveAll = 2509,
        kAdd = 2510,
    };

    CProblemDiagnosticDlg(CProblemDiagnosticData& data, CInstrumentSystemBase& system, std::shared_ptr<CInstLog> log);
    ~CProblemDiagnosticDlg() override;

    const std::vector<CFileSpec>& GetFiles() const { return m_Files; }
    const CStr& GetDescription() const { return m_Description; }
    CVHListBoxField* GetList() const { return m_pList; }

    // The buttons' actions.
    void AddSampleFiles();
    void RemoveSelectedFile();
    void RemoveAllFiles();
    // Asks for the archive's path and writes it; false when nothing was written.
    bool BuildPackage();
    // Writes the archive at `archive` (the steps after the questions); false when it could not
    // be made or written, which is shown.
    bool WritePackage(const CFileSpec& archive);

    void RefillList();
    void ApplySelectionRule();
    // Where the summary is written before it is packed (the unit's hardware folder).
    CFileSpec GetSummarySpec() const;

protected:
    bool AttachFields() override;

private:
    int OnAddButton(zEvent*);
    int OnRemoveButton(zEvent*);
    int OnRemoveAllButton(zEvent*);
    int OnBuildButton(zEvent*);
    int OnListSelection(zEvent*);
    int SelectedIndex();
    CFileSpec DefaultArchiveSpec() const;

    CProblemDiagnosticData& m_Data;
    std::vector<CFileSpec> m_Files;
    CStr m_Description;
    CInstrumentSystemBase& m_System;
    std::shared_ptr<CInstLog> m_pLog;
    CVHListBoxField* m_pList = nullptr;
};

// The summary file's bytes: UTF-16 little-endian with its byte-order mark, six labelled lines
// (the five contact texts, then the description), each ended by a single line feed; the
// address's and the description's CR LF pairs become line feeds.
std::string BuildProblemSummary(const CProblemDiagnosticData& data, const CStr& description);

// Runs the dialog modally; true when it ended with OK (the caller saves the data).
bool RunProblemDiagnosticDialog(CProblemDiagnosticData& data, CInstrumentSystemBase& system,
                                const std::shared_ptr<CInstLog>& log);
