#pragma once
// The report-options page of a document: a combo of report-options files whose settings are
// taken over, the list of report kinds to produce (ticked: selected) and a button that opens
// the selected kind's own options page in a pane of the document window.

#include "editor/containers/CVHEditor.h"
#include "foundation/CStr.h"

#include <cstdint>
#include <functional>
#include <vector>

class CFileSelectComboField;
class CReportOptionsBase;
class CVHButtonField;
class CVHCheckListBoxField;
struct zEvent;

class CROBaseEditor : public CVHEditor {
public:
    // Without a container the page sits in `host`, where the kinds' options panes cannot open.
    CROBaseEditor(int templateId, CReportOptionsBase* options, CContainer* container, ui::Window* host = nullptr);
    ~CROBaseEditor() override;

    // The fields, then the list of kinds rebuilt with the same entry selected (entry 0 when none was).
    void RefreshFields() override;

    int OnReportChecked(zEvent* event);
    int OnReportSelChanged(zEvent* event);
    int OnEditReportOptions(zEvent* event);
    int OnOptionsFileChosen(zEvent* event);
    // The overlay button: the options' overlay list picked anew; a change marks the page
    // modified and tells every listener, in the order they came.
    int OnEditOverlays(zEvent* event);
    void AddOverlayListener(std::function<void()> update) { m_overlayListeners.push_back(std::move(update)); }

    CReportOptionsBase* GetOptions() const { return m_pOptions; }
    CVHCheckListBoxField* GetReportListField() const { return m_pReportList; }
    CVHButtonField* GetEditButton() const { return m_pEditButton; }
    CVHButtonField* GetOverlayButton() const { return m_pOverlayButton; }
    CFileSelectComboField* GetOptionsFileField() const { return m_pOptionsFile; }

private:
    void FillReportList();
    // The report-list index of the selected entry; -1 when none or not a kind of the list.
    int SelectedKindIndex();

    CReportOptionsBase* m_pOptions;
    CVHCheckListBoxField* m_pReportList = nullptr;
    CVHButtonField* m_pEditButton = nullptr;
    CVHButtonField* m_pOverlayButton = nullptr;
    CFileSelectComboField* m_pOptionsFile = nullptr;
    CStr m_optionsFileText;  // the combo's line: the options' comment
    std::vector<std::function<void()>> m_overlayListeners;
};

// A combo of the report-options files of file category `category` (4 "*.RPO", 9 "*.SPC") in
// their folder, with `boundText` as its first line.
CFileSelectComboField* NewReportOptionsFileCombo(int controlId, CStr& boundText, std::int32_t category);

// Reads `options` and its kinds' settings from `file`. A file that cannot be read leaves them
// as they were and reports its error; false then.
bool LoadReportOptionsFromFile(CReportOptionsBase& options, const CFileSpec& file);
