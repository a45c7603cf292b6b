#pragma once
// The destination dialogs: the report-destination dialog (switched form 1262 with the report
// switch, plain form 1264 with the file name) editing the caller's record, and the
// export-destination dialog (1266) editing a private copy handed back on OK. Both are installed
// as the file selector's destination.

#include "editor/fields/CVHFormDialog.h"
#include "foundation/CStr.h"
#include "report/model/CReportDest.h"

#include <cstdint>

class CReportDestSubEditor;
class CExportDestSubEditor;

class CReportDestDlg : public CVHFormDialog {
public:
    CReportDestDlg(ui::Window* parent, CReportDest& destination, bool switched, bool automaticNames);
    CReportDestSubEditor* GetDestEditor() const { return m_pEditor; }

private:
    void OnOkHook();

    CReportDest& m_Dest;
    CReportDestSubEditor* m_pEditor = nullptr;
    std::int16_t m_nKindAtOpening;
    std::int16_t m_nTypeAtOpening;
};

class CExportDestDlg : public CVHFormDialog {
public:
    // `choice`, when given, is offered in the export combo box and selected.
    CExportDestDlg(ui::Window* parent, CReportDest& destination, bool automaticNames, const CStr& choice = CStr());
    CExportDestSubEditor* GetDestEditor() const { return m_pEditor; }
    const CReportDest& GetPrivateCopy() const { return m_Copy; }

private:
    CReportDest& m_Dest;
    CReportDest m_Copy;
    CExportDestSubEditor* m_pEditor = nullptr;
};

// The record's sub-editor maker and the file selector's destination factory, installed at
// start-up (and by tests).
void InstallReportDestEditors();
// The report model's destination behind what the file selector was given; null for another kind.
class IReportDestination;
const CReportDest* GetSelectorReportDest(const IReportDestination* destination);
