#pragma once
// The editors of the summary report: the report's name with its variable and sub-report lists
// (add, edit, copy, delete, delete all, move), and one sub-report's title, label, formula, units,
// decimals and limits. Cancel restores what the dialog was opened on.

#include "editor/fields/CMessageFormDlg.h"
#include "editor/fields/CModelessOwner.h"
#include "editor/lists/CVHFancyListCtrl.h"
#include "editor/lists/CVHListBoxField.h"

#include <memory>

class CScrRptSummary;
class CScrSummarySubRpt;
class SScrDataSetList;
struct zEvent;

class CScrSummarySubRptEdit : public CMessageFormDlg {
public:
    CScrSummarySubRptEdit(int scriptKind, ui::Window* parent, CScrSummarySubRpt& sub);
    bool CanOk() override { return CheckBeforeOk(); }
    // Refuses an empty title (2678), an empty label (2676) and a formula that does not parse or
    // names an unknown variable (2670 and the parser's lines).
    virtual bool CheckBeforeOk();

private:
    CScrSummarySubRpt& m_sub;
};

class CScrRptSummaryEdit;

// A list of the summary editor whose entries Ctrl+Up and Ctrl+Down move as the Move buttons do.
class CScrSummaryListBox : public CVHFancyListCtrl {
public:
    CScrSummaryListBox(CScrRptSummaryEdit* editor, int controlId);

protected:
    // 1 when the entry cannot move, else 0 (also for other keys).
    ui::LResult OnMoveEntry(unsigned key, int index) override;

private:
    CScrRptSummaryEdit* m_editor;
    int m_list;
};

class CScrRptSummaryEdit : public CMessageFormDlg {
public:
    enum : int { kVariables = 0, kSubReports = 1 };

    CScrRptSummaryEdit(int scriptKind, ui::Window* parent, CScrRptSummary& report, const SScrDataSetList* dataSets);

    bool AttachFields() override;
    bool CanOk() override;

    // The operations of the buttons on list k; false when nothing changed.
    bool Add(int k);
    bool EditEntry(int k);
    bool Copy(int k);
    bool Delete(int k);
    bool DeleteAll(int k);
    bool Move(int k, bool up);
    CVHListBoxField* GetList(int k) const { return m_lists[k]; }
    // The OK check's texts: duplicate names and formula errors refuse; the warnings are shown.
    CStr CollectErrors() const;
    CStr CollectWarnings() const;
    // The refusal's error dialog while it is open (modeless under the main window).
    CVHFormDialog* GetErrorDialog() const { return m_errors ? m_errors->GetDialog() : nullptr; }

private:
    int OnButton(zEvent* event);
    int OnSelChange(zEvent*);
    int OnDoubleClick(zEvent* event);
    void Refresh(int k, int select);
    void UpdateButtons();
    std::size_t Count(int k) const;

    int m_kind;
    CScrRptSummary& m_report;
    const SScrDataSetList* m_dataSets;
    CVHListBoxField* m_lists[2] = {nullptr, nullptr};
    std::unique_ptr<CModelessOwner> m_errors;
};
