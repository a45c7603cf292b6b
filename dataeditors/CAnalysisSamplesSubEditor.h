#pragma once
// The panel that edits a list of analysis samples inside a wizard page: one row of controls
// per slot (new, browse, edit, clear, the file's path and the sample's description), and, when
// the page has them, a method-file list that turns every slot into a new sample made from a
// method file, with buttons to open the method and to clear all rows. Controls the page's
// template lacks are skipped; the method controls are in use when button 806 exists.

#include "editor/containers/CContainer.h"
#include "editor/fields/CSubEditor.h"
#include "foundation/CFileSpec.h"

#include <functional>
#include <memory>
#include <vector>

class CAnalysisSamplesData;
class CMassFieldsSubEditor;
class CMethodCombo;
class CSampleMass;
class CSampleBase;
class CVHEditorBase;
class CVHField;
class CVHTextEditField;
struct zEvent;

// The program's document windows, for the panel (the frame lies above this library).
struct SSamplesPanelHooks {
    // The document window that shows the file; null when none does.
    std::function<CContainer*(const CFileSpec&)> editorOf;
};
SSamplesPanelHooks& SamplesPanelHooks();

// A row whose file an editor holds waits for it: when that editor lets the document go, the
// row takes the document back into its slot; a document saved under a new name is followed.
class CAnalysisSamplesSubEditor : public CSubEditor, public CContainer::CObserver {
public:
    static constexpr int kNewButton = 550, kBrowseButton = 600, kEditButton = 650, kClearButton = 700;
    static constexpr int kPathText = 750, kDescriptionText = 800;
    static constexpr int kMethodList = 1169, kOpenMethodButton = 806, kClearAllButton = 807;
    static constexpr int kPathShown = 54, kDescriptionLength = 51;

    // With `massFields` each row gets the mass fields of its sample (control ids moved by the
    // row's index).
    CAnalysisSamplesSubEditor(CVHEditorBase* editor, std::shared_ptr<CAnalysisSamplesData> list, bool massFields = false);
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
    // The row stops waiting and takes `file` at the next editor event.
    void SetRowPendingName(int row, const CFileSpec& file);
    // A file got a new name: a row holding or waiting for the old one takes the new one.
    void OnFileRenamed(const CFileSpec& oldName, const CFileSpec& newName);
    CFileSpec GetWaitedFor(int row) const;
    CFileSpec GetNameToTake(int row) const;
    CMassFieldsSubEditor* GetMassEditor(int row) const;
    const CStr& GetMethodText() const { return m_MethodText; }

    // The editors this panel watches.
    void OnContainerOpened(CContainer* container) override;
    void OnContainerDestroyed(CContainer* container) override;
    void OnContainerFileChanged(CContainer* container) override;
    void OnContainerReplaced(CContainer* oldContainer, CContainer* newContainer) override;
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
        std::unique_ptr<CSampleMass> mass;
        CMassFieldsSubEditor* massEditor = nullptr;
    };
    struct SWatched {
        CContainer* container;
        CFileSpec file;
        bool disowned;  // its document is to come to a waiting row
    };
    int OnMethodSelected(zEvent* event);
    void SetMethodButtons(bool enabled);
    bool EditorShows(const CFileSpec& file) const;
    bool AnySlotInEditor() const;
    void Watch(CContainer* container);
    void Unwatch(CContainer* container, bool giveBack);
    SWatched* FindWatched(const CContainer* container);
    bool RowWantsFile(const SRow& row, const CFileSpec& file) const;
    // Rows, method buttons and the page after an editor came or went; the sample of `shown` (a
    // slot, or -1) is shown.
    void AfterEditorEvent(int shown);

    CVHEditorBase* m_pEditor;
    std::shared_ptr<CAnalysisSamplesData> m_pList;
    std::vector<SRow> m_Rows;
    CStr m_MethodText;
    CMethodCombo* m_pMethodList = nullptr;
    CVHField* m_pOpenMethod = nullptr;
    CVHField* m_pClearAll = nullptr;
    std::vector<SWatched> m_Watched;
};
