#pragma once
// The program's main window, a multiple-document frame: every document window is a child frame
// inside it. It publishes every menu and accelerator command on the menu's event server, keeps
// the list of open editor containers and the Window menu's list of child frames, paints the
// empty client area, takes dropped files, restores and saves its placement and decides whether
// the program may close.

#include "app/mainframe/FileReportServices.h"
#include "datafiles/CBaseEvtNotify.h"
#include "datafiles/IMainFrame.h"
#include "editor/containers/IContainerHost.h"
#include "foundation/CFileSpec.h"
#include "platform/ui/MdiFrameWindow.h"

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CAutoReposition;
class CContainer;
class CCoordSubset;
class CFAttrGroup;
class CFileSelector;
class CVHMenu;
class IEditorContainer;
struct zEvent;

// A document kind: a data-object type with its file pattern.
struct SDocumentKind {
    std::uint8_t sampleLike = 0;        // chosen in the sample-file dialog; saved within its family
    std::uint8_t stampApplication = 0;  // attribute 0 set to the type's application after save as
    CStr pattern;
};

// The message-log database beside the .INI file, then its archives ("<ini name>-*.DB3") in the
// order the folder lists them.
std::vector<CFileSpec> AuditTrailDatabases(const CFileSpec& iniFile);

class CMainFrameBase : public ui::MdiFrameWindow, public CBaseEvtNotify<CSampleBase>, public IMainFrame, public IContainerHost {
public:
    // Called by the extra-command operation; answers the container it made, or null.
    using ExtraCommandHook = IEditorContainer* (*)(CMainFrameBase* frame, int argument);

    // Window-list command ids and the service-mode timer.
    static constexpr unsigned kFirstWindowCommand = 0xFF00;
    static constexpr unsigned kMoreWindowsCommand = 0xFF09;
    static constexpr unsigned kServiceModeTimer = 12;
    // Load results of the client area's pictures: 1 until loaded, 0 usable, kPictureFailed.
    static constexpr std::int32_t kPictureNotLoaded = 1;
    static constexpr std::int32_t kPictureFailed = static_cast<std::int32_t>(0x80004005u);

    CMainFrameBase(unsigned iconId, ExtraCommandHook hook);
    ~CMainFrameBase() override;

    // Creates the window with the title and the menu of resource `resourceId`; its scroll bars
    // go to the client area, and the client area's pictures come from the program's folder.
    bool LoadFrame(unsigned resourceId, unsigned style);
    // "Bkgnd.png" (stretched over the empty client area) and "VhtCenterIcon.emf" (faintly in its
    // middle) from `folder` (ending with "/"); a picture that cannot be read is not drawn.
    void LoadClientPictures(const std::string& folder);
    std::int32_t GetBackgroundLoadResult() const { return m_backgroundResult; }
    std::int32_t GetCentreLoadResult() const { return m_centreResult; }
    // Destroys the menu the frame loaded and shows `menu` (not owned) instead.
    void ReplaceMenu(ui::Menu* menu);

    virtual int OnPostCreate();
    virtual void UpdateMenuState();
    virtual int RunExtraCommand(int argument);
    virtual bool CloseAllContainers(int flags);

    void RegisterModeless(IEditorContainer* container) override;
    void UnregisterModeless(IEditorContainer* container) override;
    void ForgetPendingFile(const CFileSpec& file) override;
    // Save As of a container's document of a registered kind; true when it was saved.
    bool SaveContainerAs(CContainer& container, bool convert) override;
    IEditorContainer* FindActiveEditor(std::uint32_t typeId, bool exact) const;
    IEditorContainer* FindEditorByFile(const CFileSpec& file) const;
    bool IsFileOpenInEditor(const CFileSpec& file) const override { return FindEditorByFile(file) != nullptr; }
    CCoordSubset* FindActiveDocument(std::uint32_t typeId) const override;
    CCoordSubset* FindDocumentByFile(const CFileSpec& file) const override;
    bool ShowFileInEditor(const CFileSpec& file) override;
    const std::vector<IEditorContainer*>& GetContainers() const { return m_containers; }

    // Ends the program: shows message `messageId` and closes, whatever containers or units say.
    void PostClose(unsigned messageId);
    // "MainWinPos" of section "private" of the .INI file, applied with its show state.
    void RestorePlacement();

    // The Window menu's list of child frames, in the order the frame first saw them; brought up
    // to date at each WM_INITMENU of the frame's menu. The Window menu is the popup the frame
    // reports as its MDI window menu (GetWindowMenuPopup).
    const std::list<ui::HWND>& GetWindowList() const { return m_windowList; }
    void RebuildWindowList();

    // Document kinds, grouped in families (the data-object type whose template object the
    // family's kinds share). The first registration subscribes the document commands.
    void RegisterDocumentKind(std::int32_t family, std::int32_t kind, const CStr& pattern, bool sampleLike,
                              bool stampApplication);
    // Replaces the file name of the default document pattern ("*.DEG").
    void SetDefaultDocumentPattern(const CFileSpec& pattern);
    const CFileSpec& GetDefaultDocumentPattern() const { return m_defaultPattern; }
    // The default pattern in the folder of its file type.
    CFileSpec GetDefaultDocumentSpec() const;
    const std::map<std::int32_t, SDocumentKind>& GetKinds() const { return m_kinds; }
    const std::map<std::int32_t, std::map<std::u16string, std::uint16_t>>& GetFamilies() const { return m_familyKinds; }
    unsigned GetIconId() const { return m_iconId; }

    // The first kind (by id) of the file's extension that `object` (when given) supports or
    // converts into; false when none.
    bool FindKindByExtension(const CFileSpec& file, const CCoordSubset* object, std::int32_t& kind) const;
    std::int32_t FamilyOfKind(std::int32_t kind) const;
    bool IsSampleLikeFile(const CFileSpec& file) const;
    // ChooseKindForFile without title; a kind that came back unchosen is told (1406).
    std::int32_t KindForFile(const CFileSpec& file, bool& chosen);
    // The file types of the registered kinds, but those kept in no directory (kind 13).
    void AddDocumentFileTypes(CFileSelector& selector) const;

    // The kind choice: a kind id (0 none) with the template and feature set made ready.
    virtual std::int32_t ChooseDocumentKind(bool& chosen);
    virtual std::int32_t ChooseKindForFile(const CFileSpec& file, bool titled, bool& chosen);
    virtual std::int32_t ChooseDocumentKindTitled(bool& chosen);
    // Asks the user for one of `candidates` under the title of string `titleId` (0: none); 0
    // when cancelled. The application choice dialog; without candidates nothing is asked.
    virtual std::int32_t AskApplicationType(const std::vector<std::int32_t>& candidates, unsigned titleId);
    using ApplicationTypeChooser = std::function<std::int32_t(const std::vector<std::int32_t>& candidates, unsigned titleId)>;
    void SetApplicationTypeChooser(ApplicationTypeChooser chooser) { m_askApplicationType = std::move(chooser); }

    // Documents.
    CCoordSubset* NewDocument(std::int32_t kind);
    CContainer* ShowDocument(CCoordSubset* object);
    CContainer* CreateNewDocument(std::int32_t kind);
    CCoordSubset* CreateObjectForNewFile(std::int32_t kind, const CFileSpec& file);
    // Opens the files in order; stops at the first that cannot be shown.
    void OpenFiles(const std::vector<CFileSpec>& files);
    // 0 nothing saved, 1 saved under its own file, 2 under another file, 3 written by the object.
    int SaveDocumentAs(CContainer* container, bool convert);
    CCoordSubset* ReplaceContainerDocument(CContainer* container, std::int32_t kind, const CFileSpec& file);
    // The file the user names for Save As of `object`; empty when cancelled.
    virtual CFileSpec ChooseSaveAsFile(CCoordSubset& object);

    // Attributes of documents whose file does not exist yet.
    void AddPendingAttributes(const CFileSpec& path, const CFAttrGroup& group);
    CStr GetPendingAttribute(const CFileSpec& path, std::int16_t id) const;
    bool HasPendingAttributes(const CFileSpec& path) const;

    // The File menu's items by the active document and the kinds; `locked` grays Save As.
    void UpdateFileMenu(bool locked);

    // Import, export and the file reports. The exporter of `applicationId` is the handler the
    // installed services make for (reportId, text); the first registration subscribes 1016.
    void RegisterExporter(std::int32_t applicationId, std::int32_t reportId, const CStr& text);
    const std::map<std::int32_t, ExportHandler>& GetExporters() const { return m_exporters; }
    void ImportDataFiles();
    // One data set of `source` into `target` (renamed "-<index>" when the source holds several);
    // the number of data sets, 0 on failure. `type` is the instrument-data type to open after.
    // An existing target is replaced only with `replace` (the user agreed), and only once the
    // new sample stands: until then it is kept aside and comes back on any failure.
    int ImportFile(const CFileSpec& source, int index, CFileSpec& target, CStr& report, bool& failed,
                   std::int32_t& type, bool replace = false);
    void ExportFiles();
    // The application id of attribute 0 among the file manager's application names; 0 for none.
    static std::int32_t ApplicationIdOfFile(const CFileSpec& file);
    void RunAuditTrailReport();
    void RunListFilesReport();

    // Help: the help file (string 1020 beside the .INI file) and what lies in its folder.
    void SetHelpFilePath(const CStr& path) { m_helpFilePath = path; }
    const CStr& GetHelpFilePath() const { return m_helpFilePath; }
    // The items of "menu.txt" (1400 + i) above the last item of the last popup; run on post-create.
    void ReadExtraMenuItems();
    const std::vector<CFileSpec>& GetExtraMenuItems() const { return m_extraItems; }
    void OpenHelpFile();
    void OpenVideosPage();
    void OpenWebSite();
    void ShowAboutBox();

    // A sample document was saved: a family's template held in that file takes what was saved
    // and is saved in place (the save it causes is not taken up again).
    void OnSampleSaved(const CFileSpec& sample, const CFileSpec& container) override;

    // The status bar below containers, message forms and instrument frames: the window's client
    // width and 23 pixels.
    static ui::Size GetStatusBarSize(const ui::Window* window);

    // The frame of the thread (the application's main window), null when none.
    static CMainFrameBase* GetThreadMainWnd();
    // Whether a close request was accepted; from then on no command is published.
    static bool IsClosing();
    // For tests and a new start of the shell in one process.
    static void ResetClosing();

    static const ui::MessageMap* Map();
    ui::LResult WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) override;

protected:
    const ui::MessageMap* GetMessageMap() const override { return Map(); }
    CVHMenu* GetProgramMenu() const;
    // The help index page (F1, command 1312).
    virtual void OpenHelpIndex();

private:
    void SubscribeFrameCommands();
    bool OnWndMsg(ui::Msg msg, ui::LParam lParam);
    ui::LResult OnCommand(ui::WParam wParam);
    bool OnWindowListCommand(unsigned id);
    void RunWindowDialog();
    ui::LResult OnClose(ui::WParam, ui::LParam);
    ui::LResult OnQueryEndSession(ui::WParam, ui::LParam);
    // The session ends (the desktop's, or a termination signal): the close without asking the
    // units again, which the query did.
    ui::LResult OnEndSession(ui::WParam, ui::LParam);
    ui::LResult OnSize(ui::WParam, ui::LParam);
    ui::LResult OnInitMenu(ui::WParam, ui::LParam);
    ui::LResult OnInitMenuPopup(ui::WParam, ui::LParam);
    ui::LResult OnTimer(ui::WParam, ui::LParam);
    ui::LResult OnDropFiles(ui::WParam, ui::LParam);
    ui::LResult OnMenuSelect(ui::WParam, ui::LParam);
    ui::LResult OnHelpInfo(ui::WParam, ui::LParam);

    int OnSaveActive(zEvent* event);
    int OnSaveAll(zEvent* event);
    int OnCloseActive(zEvent* event);
    int OnCloseAll(zEvent* event);
    int OnCloseReports(zEvent* event);
    int OnShowLog(zEvent* event);
    int OnNewDocument(zEvent* event);
    int OnOpenDocument(zEvent* event);
    int OnOpenTemplate(zEvent* event);
    int OnSaveAs(zEvent* event);
    int OnExtraCommandZero(zEvent* event);
    int OnFileMenuUpdate(zEvent* event);
    int OnExtraMenuItem(zEvent* event);
    int OnCreateDirectory(zEvent* event);
    int OnLibraryManager(zEvent* event);
    int OnHelpCommand(zEvent* event);
    int OnImport(zEvent* event);
    int OnExport(zEvent* event);
    int OnAuditTrailReport(zEvent* event);
    int OnListFilesReport(zEvent* event);
    // Opens with the desktop; a failure shows `messageId` with the target and the answer.
    void OpenWithShell(const CStr& target, unsigned messageId);
    void SubscribeDocumentCommands();
    // Makes the family's template and the kind's feature set current; the kind, 0 for none.
    std::int32_t SelectKind(std::int32_t family, std::int32_t kind, bool& chosen);
    void ShowTemplateObject(CCoordSubset* templateObject);

    std::uint16_t m_forcedClose = 0;
    bool m_unitsAsked = false;
    std::uint16_t m_closeMessageId = 0;
    std::int32_t m_backgroundResult = kPictureNotLoaded;
    std::int32_t m_centreResult = kPictureNotLoaded;
    std::vector<IEditorContainer*> m_containers;
    std::list<ui::HWND> m_windowList;
    std::unique_ptr<CAutoReposition> const m_placement;
    std::unique_ptr<ui::Menu> m_loadedMenu;
    std::map<std::int32_t, SDocumentKind> m_kinds;
    std::map<std::int32_t, std::map<std::u16string, std::uint16_t>> m_familyKinds;  // family, pattern, kind
    std::map<std::u16string, std::unique_ptr<CFAttrGroup>> m_pendingAttributes;
    bool m_saveAsSubscribed = false;
    ApplicationTypeChooser m_askApplicationType;
    CStr m_helpFilePath;
    std::vector<CFileSpec> m_extraItems;
    unsigned m_iconId;
    ExtraCommandHook m_hook;
    bool m_sampleSaveGuard = false;
    CFileSpec m_defaultPattern;
    std::map<std::int32_t, ExportHandler> m_exporters;
};
