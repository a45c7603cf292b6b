#pragma once
// The panel that edits a list of analysis samples inside a wizard page: one row of controls
// per slot (new, browse, edit, clear, the file's path and the sample's description), and, when
// the page has them, a method-file list that turns every slot into a new sample made from a
// method file, with buttons to open the method and to clear all rows. Controls the page's
// template lacks are skipped; the method controls are in use when button 806 exists.

#include "editor/fields/CSubEditor.h"
#include "foundation/CFileSpec.h"

#include <memory>
#include <vector>

class CAnalysisSamplesData;
class CMethodCombo;
class CSampleBase;
class CVHEditorBase;
class CVHField;
class CVHTextEditField;
struct zEvent;

class CAnalysisSamplesSubEditor : public CSubEditor {
public:
    static constexpr int kNewButton = 550, kBrowseButton = 600, kEditButton = 650, kClearButton = 700;
    static constexpr int kPathText = 750, kDescriptionText = 800;
    static constexpr int kMethodList = 1169, kOpenMethodButton = 806, kClearAllButton = 807;
    static constexpr int kPathShown = 54, kDescriptionLength = 51;

    CAnalysisSamplesSubEditor(CVHEditorBase* editor, std::shared_ptr<CAnalysisSamplesData> list);
    ~CAnalysisSamplesSubEditor() override;

    void Update() override { RefreshAll(); }
    void Commit() override { CommitAll(); }

    virtual void RefreshAll();
    virtual void CommitAll();
    virtual void RefreshRow(int row);
    virtual void CommitRow(int row);
    virtual bool CloseEditors();
    virtual void ShowRow(int row) { RefreshRow(row); }
    virtual void UpdateRowState(int row);
    virtual bool ValidateRow(int row);
    virtual void NewSample(int row);
    virtual bool BrowseRow(int row, bool severalAllowed);
    virtual void EditRow(int row);
    virtual void ClearRow(int row);
    virtual void EnableRow(int row, bool hasSample, bool beingEdited);

    void ClearAllRows();
    // Every slot's file deleted, then a new sample from `method` in each slot.
    bool OnMethodChosen(const CFileSpec& method);
    void OpenMethod();
    void ShowSampleInfo(const CSampleBase& sample);
    bool HasMethodControls() const { return m_pOpenMethod != nullptr; }
    bool AnyRowWaiting() const;
    void SetMethodFromSample(const CSampleBase& sample);
    const CStr& GetMethodText() const { return m_MethodText; }
    CMethodCombo* GetMethodList() const { return m_pMethodList; }

private:
    struct SRow {
        CVHField* newButton = nullptr;
        CVHField* browseButton = nullptr;
        CVHField* editButton = nullptr;
        CVHField* clearButton = nullptr;
        CVHTextEditField* path = nullptr;
        CVHTextEditField* description = nullptr;
        CStr pathText;
        CStr descriptionText;
        CFileSpec waitedFor;
        CFileSpec nameToTake;
    };
    int OnMethodSelected(zEvent* event);
    void SetMethodButtons(bool enabled);
    bool EditorShows(const CFileSpec& file) const;

    CVHEditorBase* m_pEditor;
    std::shared_ptr<CAnalysisSamplesData> m_pList;
    std::vector<SRow> m_Rows;
    CStr m_MethodText;
    CMethodCombo* m_pMethodList = nullptr;
    CVHField* m_pOpenMethod = nullptr;
    CVHField* m_pClearAll = nullptr;
};
