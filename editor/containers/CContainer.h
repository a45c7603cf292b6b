#pragma once
// The document window: a child frame of the main window showing one data object through its
// editor pages, with a status bar and a button bar (Save, Close) below them. It holds the
// document's file in the hub, so it answers the other holders' questions about sharing and
// saving it, and it decides what happens to the edits when it is saved or closed.

#include "datafiles/CBaseVHI.h"
#include "datafiles/SFileKey.h"
#include "editor/containers/IEditorContainer.h"
#include "editor/views/CVHViewFrame.h"
#include "foundation/CStr.h"
#include "foundation/NMeta.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CCoordSubset;
class CTabPanel;
class CVHButtonField;
class CVHComboBoxField;
class CVHEditor;
class CVHView;
struct zEvent;

class CContainer : public CVHViewFrame, public CBaseVHI, public IEditorContainer {
public:
    // Told of a container's life; every notification is empty here.
    class CObserver {
    public:
        virtual ~CObserver() = default;
        virtual void OnContainerOpened([[maybe_unused]] CContainer* container) {}
        virtual void OnContainerDestroyed([[maybe_unused]] CContainer* container) {}
        virtual void OnContainerSaved([[maybe_unused]] CContainer* container) {}
        virtual void OnContainerFileChanged([[maybe_unused]] CContainer* container) {}
        virtual void OnContainerReplaced([[maybe_unused]] CContainer* oldContainer,
                                         [[maybe_unused]] CContainer* newContainer) {}
    };

    // Control ids of the button bar.
    static constexpr int kSaveButton = 1422;
    static constexpr int kCloseButton = 2;
    static constexpr int kReportButton = 1428;
    static constexpr int kTabPanelId = 100;
    static constexpr int kViewSelector = 1474;

    // A top-level container of `data` (owned when `ownsData`); no window yet.
    CContainer(CCoordSubset* data, bool ownsData);
    // A pane of `parent` for `data` (owned when `ownsData`); no window yet.
    CContainer(CCoordSubset* data, CContainer* parent, bool ownsData);
    // A pane of `parent` without a data object of its own: it works on its nearest ancestor's.
    explicit CContainer(CContainer* parent);
    ~CContainer() override;

    // A document window for `data` under the main window, gone with its window; it owns the
    // object from then on when `ownsData`. Null (the object still the caller's) when the frame
    // cannot be made. The data objects' container factory.
    static CContainer* OpenWindow(CCoordSubset& data, bool ownsData);

    // Editors.
    // Called by every editor made for this container.
    void AddEditor(CVHEditor* editor);
    void SelectEditor(int index, bool focus);
    CVHEditor* GetCurrentEditor() const;
    const std::vector<CVHEditor*>& GetEditors() const { return m_editors; }
    void UpdateEditorState(CVHEditor* editor);
    void ReportEditorError(CVHEditor* editor);
    void LayoutEditors(bool fitFrame);
    ui::Rect ComputeFrameRect();
    void RemoveEditors();
    // An editor going by itself leaves the lists.
    void ForgetEditor(CVHEditor* editor);

    void SetModified(bool modified);
    bool IsModified() const;
    bool HasErrors() const;
    void ClearStatusAndRefresh();
    void UpdateTitle(const CStr& text);
    void SetUntitled(bool untitled);
    bool IsUntitled() const { return m_untitled; }
    CStr GetTitleText() const;
    void SetOwnsData(bool ownsData) { m_ownsData = ownsData; }
    bool GetOwnsData() const { return m_ownsData; }
    void SetCloseAfterSave() { m_closeAfterSave = true; }
    void SetSizeCallbacks(std::function<std::optional<ui::Size>()> preferred, std::function<void(int, int)> changed);
    void AddCloseObserver(CObserver* observer);
    void RemoveCloseObserver(CObserver* observer);
    void NotifyFileChanged();
    void NotifyReplaced(CContainer* newContainer);
    int GetViewIndex() const { return m_viewIndex; }
    // 0 lists two fixed views, 1 one fixed view.
    int GetMode() const { return m_mode; }
    // Rebuilds the pages for view `index` (0 and, in mode 0, 1 the fixed views; the extra
    // views follow them).
    bool SelectView(int index);
    CVHComboBoxField* GetViewSelector() const { return m_pViewSelector; }
    CCoordSubset* GetDataObject() const { return m_pData; }
    CVHView* GetButtonBar() const { return m_pButtonBar; }
    CTabPanel* GetTabPanel() const { return m_pTabPanel.get(); }
    CVHButtonField* GetSaveButton() const { return m_pSaveButton; }
    CVHButtonField* GetCloseButton() const { return m_pCloseButton; }
    CVHButtonField* GetReportButton() const { return m_pReportButton; }
    // Samples (not the template) report; without the report subsystem the button does nothing.
    bool HasExtraViews() const;
    // Previews the document's report on the screen.
    virtual void OnReportCommand();
    int GetTabBandHeight() const { return m_tabBandHeight; }
    // Whether the frame is refitted after a view change from `previous` to `view`: always for
    // the fixed views and when leaving one; with a preferred size, exactly when it differs from
    // the frame's window size less its 4-pixel border each way.
    static bool ShouldFitFrame(int view, int previous, const std::optional<ui::Size>& preferred, ui::Size window);
    // The frame's icon for a document of type `typeId` written by `application` (its attribute
    // 0, or 8 when 0 is empty): the kind of the first registered application of that name.
    static unsigned ChooseFrameIcon(std::uint32_t typeId, const CStr& application);

    // Panes: child containers floating over this one, each keyed by what asked for it.
    // Makes and creates a pane for `data` (not owned) or, without one, for this container's
    // data; its index, -1 when its frame cannot be made.
    int AddPane(const void* key, CCoordSubset* data);
    // The first pane holding an editor made from template `templateId`; -1 when none.
    int FindPane(int templateId) const;
    // The first pane `key` asked for that holds an editor made from `templateId`; -1 when none.
    int FindPane(const void* key, int templateId) const;
    CContainer* GetPaneWnd(int index) const;
    // A document window opened on its own: the container goes with its frame.
    void SetDeleteWithWindow(bool on) { m_deleteWithWindow = on; }
    int GetPaneCount() const { return static_cast<int>(m_panes.size()); }
    void ShowPane(int index, int showCommand);
    void FitPane(int index);
    void DestroyPane(int index);
    // The windows of the panes that `key` asked for go.
    void DestroyPanesKeyedBy(const void* key);
    // A pane moves to its parent's corner plus its offset (13, 35 until the user moves it).
    void FollowParent();
    ui::Point GetCascadeOffset() const { return m_cascadeOffset; }
    CContainer* GetParentContainer() const { return m_pParent; }
    bool IsPane() const { return m_mode == 2; }
    // This container's data object, else its nearest ancestor's.
    CCoordSubset* GetEffectiveData() const;

    // Saving and closing.
    // True when the document was saved or nothing needed saving; `button` when the Save
    // button asked.
    bool SaveFile(bool button) override;
    // True when the container may close.
    virtual bool QuerySave();
    // Asks Yes or No (never Cancel) and closes in every case.
    void CloseAsking();
    // Writes the edits since `snapshot` was taken into the sample's log; false when the data
    // object is not a sample.
    bool RecordChangeAudit(std::unique_ptr<NMeta::STypeValue>& snapshot, CCoordSubset* data);
    // The file was written by another application: saving it in place would pass it off as ours.
    bool NeedsSaveAs() const;

    // Frame.
    bool CreateContent() override;
    void OnCloseCleanup() override;
    bool CanClose() override { return QuerySave(); }
    void OnSizeFrame(unsigned type, int cx, int cy) override;
    void OnActivateFrame(bool activating, ui::HWND activated, ui::HWND deactivated) override;
    void OnMoveFrame(int x, int y) override;
    void OnDestroyFrame() override;

    // Hub.
    EVHIResponse CanShareFile(const SFileKey& key, std::int32_t mode) override;
    EVHIResponse OnFileStatusChanged(const SFileKey& key, std::uint16_t status) override;
    EVHIResponse ProvideFileData(const SFileKey&, std::iostream&) override { return VHI_NOT_CONCERNED; }
    EVHIResponse QueryFileStatus(const SFileKey&, std::uint16_t&) override { return VHI_NOT_CONCERNED; }
    EVHIResponse QueryFileKey(const SFileKey&) override { return VHI_NOT_CONCERNED; }
    EVHIResponse IsFileFree(const SFileKey&, std::int32_t) override { return VHI_NOT_CONCERNED; }
    void OnFileChanged(const SFileKey& key, std::int32_t value) override;

    // What the main frame asks.
    bool CloseFrame(int flags) override;
    void ActivateFrame() override { CVHViewFrame::ActivateFrame(); }
    const CFileSpec& GetDocumentFile() const override;
    std::uint32_t GetDocumentTypeId() const override;
    IEditorContainer* FindContainer(ui::HWND child) override;
    IEditorContainer* GetRootContainer() override;
    void SetInitialFocus() override;

private:
    bool BuildContent();
    bool BuildView(bool relayout);
    void BuildFrame();
    void CreateButtons();
    CVHButtonField* MakeButton(int id, unsigned textId);
    int OnSaveClicked(zEvent* event);
    int OnCloseClicked(zEvent* event);
    int OnReportClicked(zEvent* event);
    void CreateReportButton();
    void RefreshReportButton();
    void RefreshViewSelector();
    int OnViewSelected(zEvent* event);
    void LayoutTabPanel(int clientWidth);
    int IndexOf(const CVHEditor* editor) const;
    void ShowCurrentEditor(int showCommand);
    CStr BuildWindowTitle() const;
    bool AfterSave();
    void DiscardChanges();
    bool IsTopLevel() const { return m_mode != 2; }
    void SetFrameIcon();
    // A pane leaves its parent's list (its window is going).
    void ForgetPane(CContainer* pane);
    void DestroyPanes();

protected:
    // A pane's object goes with its window.
    void PostNcDestroy() override;

private:
    struct SPane {
        CContainer* container;
        const void* key;
    };

    std::unique_ptr<CTabPanel> m_pTabPanel;
    CVHView* m_pButtonBar = nullptr;
    int m_tabBandHeight = 0;
    int m_buttonBarHeight = 0;
    int m_maxEditorWidth = 0;
    int m_maxEditorHeight = 0;
    std::vector<CVHEditor*> m_editors;
    std::vector<ui::Size> m_editorSizes;
    int m_current = -1;
    std::int32_t m_mode = 0;
    std::int32_t m_kind = 0;
    std::int32_t m_viewIndex = -1;
    std::int32_t m_previousView = -1;
    CVHButtonField* m_pSaveButton = nullptr;
    CVHButtonField* m_pCloseButton = nullptr;
    CVHButtonField* m_pReportButton = nullptr;
    CVHComboBoxField* m_pViewSelector = nullptr;
    std::vector<SPane> m_panes;
    CContainer* m_pParent = nullptr;
    ui::Point m_cascadeOffset;
    bool m_deleteWithWindow = false;
    bool m_modified = false;
    bool m_titleFromFile = true;
    bool m_untitled = false;
    std::vector<CObserver*> m_observers;
    CCoordSubset* m_pData = nullptr;
    SFileKey m_fileKey;
    bool m_closeAfterSave = false;
    bool m_ownsData = false;
    std::function<std::optional<ui::Size>()> m_preferredSize;
    std::function<void(int, int)> m_sizeChanged;
    std::unique_ptr<NMeta::STypeValue> m_auditSnapshot;
    bool m_contentBuilt = false;
};
