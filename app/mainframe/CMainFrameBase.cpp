/*
 * Runs the main window from its creation to the end of the program. WindowProc sends private
 * messages to OnWndMsg and WM_COMMAND to OnCommand, which publishes the command on the program
 * menu's event server; the remaining messages go through the message map. OnPostCreate subscribes
 * the frame's own handlers on that same server, so the program menu has to be in place before it
 * runs. Open editor containers are kept as unowned pointers in m_containers, through which saving,
 * closing and searching work. OnClose asks containers and units first and sets gClosing once the
 * close is certain.
 */
#include "app/mainframe/CMainFrameBase.h"

#include "app/fileselector/LibraryFolders.h"
#include "app/mainframe/CLibraryManagerDlg.h"
#include "app/mainframe/CWindowMenuDlg.h"
#include "app/mainframe/CreateDirectoryDlg.h"
#include "editor/containers/CContainer.h"

#include "editor/containers/IEditorContainer.h"
#include "app/shell/IAppDefaults.h"
#include "app/shell/ShellHooks.h"
#include "editor/CVHMenu.h"
#include "editor/views/CAutoReposition.h"
#include "editor/views/DialogFont.h"
#include "editor/views/StatusBarSize.h"
#include "foundation/CIniFile.h"
#include "foundation/LogDispatch.h"
#include "link/CCommDataLink.h"
#include "platform/sys/PathMapping.h"
#include "platform/sys/ProgramFolder.h"
#include "datafiles/CCoordSubset.h"
#include "datafiles/CFAttrGroup.h"
#include "datafiles/CFileSubsystem.h"
#include "platform/ui/Application.h"
#include "platform/ui/EndOfSession.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"
#include "platform/ui/SystemMetrics.h"

#include <algorithm>
#include <clocale>

namespace {

constexpr unsigned ID_APP_EXIT = 57665;
// Both ranges include their ends. OnWndMsg turns a startup message into its offset, 0 to 10, so
// the ids must stay consecutive.
constexpr ui::Msg kFirstStartupMessage = 1334, kLastStartupMessage = 1344;
constexpr ui::Msg kFirstDeferredCall = 1524, kLastDeferredCall = 1543;
// Items 0 to 2 of the Window menu are its own; the list starts after them.
constexpr int kWindowMenuFixedItems = 3;
// Nine entries match the digits 1 to 9 used as mnemonics and the command ids 0xFF00 to 0xFF08;
// 0xFF09 is already kMoreWindowsCommand.
constexpr int kWindowListItems = 9;
// The centre picture shows through the background only faintly.
constexpr int kCentrePictureAlpha = 37;

// Shared by all frames of the process, since IsClosing is static. OnClose sets it and ResetClosing
// clears it.
bool gClosing = false;

} // namespace

CMainFrameBase::CMainFrameBase(unsigned iconId, ExtraCommandHook hook)
    : m_placement(std::make_unique<CAutoReposition>()), m_iconId(iconId), m_hook(hook), m_defaultPattern(u"*.SMP") {
    // The C library takes over the user's locale, so functions such as printf and strtod follow
    // its decimal sign from here on.
    std::setlocale(LC_ALL, "");
}

CMainFrameBase::~CMainFrameBase() {
    // The dialog fonts were made against this window.
    DestroyDialogFonts();
    // A window destroys the menu still attached to it. Taking the menu off first leaves it to its
    // owner, either m_loadedMenu or whoever passed it to ReplaceMenu.
    if (Exists()) {
        SetMenu(nullptr);
        DestroyWindow();
    }
}

ui::Size CMainFrameBase::GetStatusBarSize(const ui::Window* window) { return ::GetStatusBarSize(window); }

// Built once and shared by all frames; messages without an entry here go on to the base class's
// map. WM_COMMAND has no entry because WindowProc takes it beforehand.
const ui::MessageMap* CMainFrameBase::Map() {
    static const ui::MessageMap map(ui::MdiFrameWindow::Map(), {
        ui::OnMessage(ui::WM_CLOSE, &CMainFrameBase::OnClose),
        ui::OnMessage(ui::WM_QUERYENDSESSION, &CMainFrameBase::OnQueryEndSession),
        ui::OnMessage(ui::WM_ENDSESSION, &CMainFrameBase::OnEndSession),
        ui::OnMessage(ui::WM_SIZE, &CMainFrameBase::OnSize),
        ui::OnMessage(ui::WM_INITMENU, &CMainFrameBase::OnInitMenu),
        ui::OnMessage(ui::WM_INITMENUPOPUP, &CMainFrameBase::OnInitMenuPopup),
        ui::OnMessage(ui::WM_TIMER, &CMainFrameBase::OnTimer),
        ui::OnMessage(ui::WM_DROPFILES, &CMainFrameBase::OnDropFiles),
        ui::OnMessage(ui::WM_MENUSELECT, &CMainFrameBase::OnMenuSelect),
        ui::OnMessage(ui::WM_HELP, &CMainFrameBase::OnHelpInfo),
    });
    return &map;
}

// Missing pictures are only recorded in their load results; the answer is false when the window
// cannot be created or the menu cannot be loaded. In the second case the window already exists and
// is left to the destructor.
bool CMainFrameBase::LoadFrame(unsigned resourceId, unsigned style) {
    LoadClientPictures(sys::ProgramFolder());
    // The scroll bars go to the client area, which then scrolls to child frames lying outside it.
    // Until a placement is saved the frame takes the screen's free area (at least 1024 x 720), so
    // the document windows, the adsorptive editor's included, show whole with their buttons.
    const int width = std::max(1024, ui::GetSystemMetrics(ui::SM_CXMAXIMIZED));
    const int height = std::max(720, ui::GetSystemMetrics(ui::SM_CYMAXIMIZED));
    if (!Create(ui::WindowKind::MdiFrame, u"", style | ui::WS_HSCROLL | ui::WS_VSCROLL, ui::Rect{0, 0, width, height},
                nullptr, 0))
        return false;
    ui::DragAcceptFiles(GetHandle(), true);
    m_loadedMenu = std::make_unique<ui::Menu>();
    if (!m_loadedMenu->LoadMenu(resourceId)) return false;
    SetMenu(m_loadedMenu.get());
    return true;
}

void CMainFrameBase::LoadClientPictures(const std::string& folder) {
    m_backgroundResult =
        SetClientBackgroundPicture(sys::ResolvePath(folder + "Bkgnd.png")) ? 0 : kPictureFailed;
    // The installation's centre picture is a metafile, which the window layer does not read: it
    // fails to load and is then not drawn, as a missing one is.
    m_centreResult = SetClientCentrePicture(sys::ResolvePath(folder + "VhtCenterIcon.emf"), kCentrePictureAlpha)
                         ? 0
                         : kPictureFailed;
}

// The window lets go of the old menu before that is destroyed, so it never shows a freed one.
// Since the new menu is not owned, it must live until the frame drops it.
void CMainFrameBase::ReplaceMenu(ui::Menu* menu) {
    SetMenu(nullptr);
    m_loadedMenu.reset();
    SetMenu(menu);
}

int CMainFrameBase::OnPostCreate() {
    SubscribeFrameCommands();
    ReadExtraMenuItems();
    // Documents open in windows of this frame.
    CCoordSubset::SetContainerFactory([](CCoordSubset& object) { return CContainer::OpenWindow(object, true); });
    SendMessage(ui::WM_SETICON, ui::ICON_BIG, static_cast<ui::LParam>(ui::LoadIcon(m_iconId)));
    return 1;
}

CVHMenu* CMainFrameBase::GetProgramMenu() const { return CVHMenu::FromWindow(*this); }

// Handlers that answer 0 leave the command to its other subscribers; those that answer 1 have
// dealt with it.
void CMainFrameBase::SubscribeFrameCommands() {
    CVHMenu* menu = GetProgramMenu();
    if (!menu) return;
    menu->SubscribeCommand(this, &CMainFrameBase::OnSaveActive, 1002, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnSaveAll, 1001, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnCloseActive, 1003, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnCloseAll, 1004, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnCloseReports, 1019, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnShowLog, 1091, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnImport, 1017, 0);
    menu->GetEventServer().Subscribe(this, CEventServer::EV_MENU_UPDATE, 0, 0, &CMainFrameBase::OnFileMenuUpdate);
    for (unsigned id : {57670u, 1312u, 1313u, 1311u, 57664u}) menu->SubscribeCommand(this, &CMainFrameBase::OnHelpCommand, id, 0);
    menu->SubscribeCommand(this, &CMainFrameBase::OnLibraryManager, 1101, 0);
}

int CMainFrameBase::OnSaveActive(zEvent*) {
    // Type 0 accepts every document type, and `true` keeps the container found for the active
    // window instead of going up to its root. A document nested in another is thus saved by
    // itself.
    IEditorContainer* active = FindActiveEditor(0, true);
    if (!active) return 0;
    active->SaveFile(true);
    return 1;
}

int CMainFrameBase::OnSaveAll(zEvent*) {
    // A copy: saving may open or close containers.
    const auto containers = m_containers;
    for (IEditorContainer* c : containers) {
        c->SetInitialFocus();
        c->SaveFile(false);
    }
    return 1;
}

int CMainFrameBase::OnCloseActive(zEvent*) {
    IEditorContainer* active = FindActiveEditor(0, true);
    if (!active) return 0;
    active->CloseFrame(0);
    return 1;
}

int CMainFrameBase::OnCloseAll(zEvent*) {
    // The result is not needed: a container that refuses stays open and is brought to the front.
    CloseAllContainers(0);
    return 1;
}

int CMainFrameBase::OnCloseReports(zEvent*) {
    if (ShellHooks().closeAllReportFrames) ShellHooks().closeAllReportFrames();
    return 1;
}

int CMainFrameBase::OnShowLog(zEvent*) {
    if (ShellHooks().showMessageLogWindow) ShellHooks().showMessageLogWindow();
    return 0;  // other subscribers of the command are asked as well
}

void CMainFrameBase::UpdateMenuState() {
    ui::Menu* menu = GetMenu();
    if (!menu) return;
    const IAppFileSubsystem* files = GetAppFileSubsystem();
    // A lock word other than 0 grays the items below. As both menu-opening handlers call this, the
    // state is worked out afresh each time.
    const bool locked = files && files->GetLockWord() != 0;
    const unsigned state = locked ? ui::MF_GRAYED : ui::MF_ENABLED;
    // The library manager only while a document folder uses a shell library.
    menu->EnableMenuItem(1101, AnyShellLibrary() && !locked ? ui::MF_ENABLED : ui::MF_GRAYED);
    for (unsigned id : {1100u, 1313u, 1031u, 1097u, 1017u}) menu->EnableMenuItem(id, state);
}

int CMainFrameBase::RunExtraCommand(int argument) {
    if (m_hook) m_hook(this, argument);
    return 1;
}

// Works on the list of the thread's main frame, even when called on another frame, and on its own
// list only when there is no main frame. A refusal does not stop the loop: the other containers
// are still closed, and the answer is false.
bool CMainFrameBase::CloseAllContainers(int) {
    bool all = true;
    CMainFrameBase* main = GetThreadMainWnd();
    if (!main) main = this;
    // Backwards: a closed container unregisters itself while this runs.
    for (std::size_t i = main->m_containers.size(); i-- > 0;) {
        // Closing one container may take others with it. If there were five and closing number 4
        // leaves two, indices 3 and 2 are skipped and the loop goes on with 1.
        if (i >= main->m_containers.size()) continue;
        IEditorContainer* c = main->m_containers[i];
        if (!c->CloseFrame(0)) {
            c->ActivateFrame();
            all = false;
        }
    }
    return all;
}

void CMainFrameBase::RegisterModeless(IEditorContainer* container) {
    // Null and repeated registrations are ignored, so a container stands in the list once and
    // OnSaveAll saves it once.
    if (!container || std::find(m_containers.begin(), m_containers.end(), container) != m_containers.end()) return;
    m_containers.push_back(container);
}

void CMainFrameBase::UnregisterModeless(IEditorContainer* container) {
    m_containers.erase(std::remove(m_containers.begin(), m_containers.end(), container), m_containers.end());
}

// Starts from the active MDI child and asks each registered container whether that window belongs
// to it. Null means no active child, no container for it, or a document of another type.
IEditorContainer* CMainFrameBase::FindActiveEditor(std::uint32_t typeId, bool exact) const {
    const ui::HWND active = MDIGetActive();
    if (!active) return nullptr;
    for (IEditorContainer* c : m_containers) {
        IEditorContainer* found = c->FindContainer(active);
        if (!found) continue;
        if (!exact) found = found->GetRootContainer();
        // The type is compared after the step to the root, so without `exact` it is the root's
        // document that must match. A mismatch ends the search, as the active window has already
        // been found.
        if (typeId != 0 && found->GetDocumentTypeId() != typeId) return nullptr;
        return found;
    }
    return nullptr;
}

CCoordSubset* CMainFrameBase::FindActiveDocument(std::uint32_t typeId) const {
    // The cast answers null both when no editor was found and when the one found is not a
    // CContainer.
    auto* container = dynamic_cast<CContainer*>(FindActiveEditor(typeId, false));
    return container ? container->GetDataObject() : nullptr;
}

CCoordSubset* CMainFrameBase::FindDocumentByFile(const CFileSpec& file) const {
    auto* container = dynamic_cast<CContainer*>(FindEditorByFile(file));
    return container ? container->GetDataObject() : nullptr;
}

IEditorContainer* CMainFrameBase::FindEditorByFile(const CFileSpec& file) const {
    for (IEditorContainer* c : m_containers)
        if (c->GetDocumentFile() == file) return c;
    return nullptr;
}

// WM_CLOSE is posted, so the caller finishes before OnClose runs and reads these two members. The
// id is cut to 16 bits, and 0 closes without a message.
void CMainFrameBase::PostClose(unsigned messageId) {
    m_closeMessageId = static_cast<std::uint16_t>(messageId);
    m_forcedClose = 1;
    PostMessage(ui::WM_CLOSE);
}

void CMainFrameBase::RestorePlacement() {
    const IAppDefaults* defaults = GetAppDefaults();
    if (!defaults) {
        ShowWindow(ui::SW_SHOWNORMAL);
        return;
    }
    m_placement->Configure(defaults->GetIniSpec(), CStr(u"private"), CStr(u"MainWinPos"), false);
    m_placement->Apply(this, true);
    // Covers the case that applying the placement has left the window hidden.
    if (!IsWindowVisible()) ShowWindow(ui::SW_SHOWNORMAL);
    UpdateWindow();
}

// Null also when the main window is of another class, so callers have to check the answer.
CMainFrameBase* CMainFrameBase::GetThreadMainWnd() {
    return dynamic_cast<CMainFrameBase*>(ui::FromHandle(ui::Application::Instance().GetMainWindow()));
}

bool CMainFrameBase::IsClosing() { return gClosing; }
void CMainFrameBase::ResetClosing() { gClosing = false; }

ui::LResult CMainFrameBase::WindowProc(ui::Msg msg, ui::WParam wParam, ui::LParam lParam) {
    // Private messages above WM_USER and registered ones (from 0xC000 up) are offered to OnWndMsg
    // first; those it does not take go on to the base class. WM_COMMAND never reaches the base,
    // which is why OnCommand handles the window list and the exit itself.
    if (((msg > 1024 && msg < 0x7FFF) || (msg >= 0xC001 && msg <= 0xFFFE)) && OnWndMsg(msg, lParam)) return 0;
    if (msg == ui::WM_COMMAND) return OnCommand(wParam);
    return ui::MdiFrameWindow::WindowProc(msg, wParam, lParam);
}

bool CMainFrameBase::OnWndMsg(ui::Msg msg, ui::LParam lParam) {
    // A message of this range with a zero lParam is not taken and goes to the base class.
    // Otherwise it counts as handled, even when no hook is set.
    if (msg >= kFirstDeferredCall && msg <= kLastDeferredCall && lParam != 0) {
        if (ShellHooks().runDeferredCall) ShellHooks().runDeferredCall(msg, lParam);
        return true;
    }
    if (msg >= kFirstStartupMessage && msg <= kLastStartupMessage) {
        // The communication timeout is read from the .INI file before the pending startup runs, so
        // the startup already works with it. Message 1336 runs startup number 2.
        if (const IAppDefaults* defaults = GetAppDefaults())
            CCommDataLink::UseCommTimeout(CIniFile(defaults->GetIniSpec()));
        if (ShellHooks().runPendingStartup) ShellHooks().runPendingStartup(static_cast<int>(msg - kFirstStartupMessage));
        return true;
    }
    return false;
}

ui::LResult CMainFrameBase::OnCommand(ui::WParam wParam) {
    const unsigned id = ui::LoWord(wParam);
    const unsigned code = ui::HiWord(wParam);
    // The frame's own command handling first: the window list and the exit command.
    if (id >= kFirstWindowCommand && id <= kMoreWindowsCommand) OnWindowListCommand(id);
    else if (id == ID_APP_EXIT) PostMessage(ui::WM_CLOSE);
    // Codes 0 and 1 stand for menu and accelerator; higher ones are notifications from controls
    // and are not published. The exit command is published too, because its WM_CLOSE is only
    // posted and gClosing is normally still false here.
    if ((code == 0 || code == 1) && !gClosing && id != 0)
        if (CVHMenu* menu = GetProgramMenu()) menu->FireCommand(this, id, 0, nullptr);
    return 1;
}

bool CMainFrameBase::OnWindowListCommand(unsigned id) {
    if (id == kMoreWindowsCommand) {
        RunWindowDialog();
        return true;
    }
    // The ids follow the order of m_windowList: 0xFF02 gives 2, the third window. An index past
    // the end of the list is refused.
    const std::size_t n = id - kFirstWindowCommand;
    if (!GetWindowMenuPopup() || n >= m_windowList.size()) return false;
    const ui::HWND target = *std::next(m_windowList.begin(), static_cast<long>(n));
    // The MDI client is the child frame's parent, which activates and restores it.
    const ui::HWND client = ui::IsWindow(target) ? ui::FromHandle(target)->GetParentHandle() : 0;
    if (!client) return false;
    ui::SendMessage(client, ui::WM_MDIACTIVATE, target, 0);
    ui::SendMessage(client, ui::WM_MDIRESTORE, target, 0);
    return true;
}

int CMainFrameBase::OnCreateDirectory(zEvent*) {
    CreateDirectoryDlg dialog(this);
    dialog.RunModal();
    return 1;
}

int CMainFrameBase::OnLibraryManager(zEvent*) {
    CLibraryManagerDlg dialog(this);
    dialog.RunModal();
    return 1;
}

// "&More Windows...": every child frame in a list to activate or close.
void CMainFrameBase::RunWindowDialog() {
    CWindowMenuDlg dialog(*this);
    dialog.RunModal();
}

void CMainFrameBase::RebuildWindowList() {
    const ui::HMENU popup = GetWindowMenuPopup();
    if (!popup) return;
    // The popup has no object of its own; a borrowed one works its items.
    ui::Menu borrowed;
    ui::Menu* windowMenu = ui::Menu::FromHandle(popup);
    if (!windowMenu) {
        borrowed.Attach(popup);
        windowMenu = &borrowed;
    }
    // A popup attached to `borrowed` belongs to the menu bar. Detaching on every return, before
    // `borrowed` itself is destroyed, keeps its destructor from destroying the popup; if nothing
    // was attached, nothing happens.
    struct Release {
        ui::Menu& m;
        ~Release() { m.Detach(); }
    } release{borrowed};
    // Starts as a copy of the old list; each visible child found below is struck off. What is left
    // has been closed or hidden and is removed from m_windowList.
    std::list<ui::HWND> gone = m_windowList;
    ui::HWND active = 0;
    for (ui::HWND child : GetMdiChildrenInZOrder()) {
        const ui::Window* w = ui::FromHandle(child);
        if (!w || !w->IsWindowVisible()) continue;
        // The children come in Z order, so the first visible one is the topmost and counts as
        // active.
        if (!active) active = child;
        auto it = std::find(gone.begin(), gone.end(), child);
        if (it != gone.end()) gone.erase(it);
        else m_windowList.push_back(child);
    }
    for (ui::HWND h : gone) m_windowList.remove(h);
    // Deleting at one fixed position works because the items behind it move up each time.
    while (windowMenu->GetMenuItemCount() > kWindowMenuFixedItems)
        windowMenu->DeleteMenu(kWindowMenuFixedItems, ui::MF_BYPOSITION);
    // Without a visible child the menu keeps its fixed items, with no separator after them.
    if (!active) return;
    int index = 0, check = 0;
    for (ui::HWND h : m_windowList) {
        if (h == active) {
            if (index >= kWindowListItems) {
                m_windowList.push_back(m_windowList.front());
                m_windowList.pop_front();
                check = kWindowListItems;
            } else {
                check = index;
            }
            break;
        }
        ++index;
    }
    windowMenu->InsertMenu(kWindowMenuFixedItems, ui::MF_BYPOSITION | ui::MF_SEPARATOR, 0, u"");
    int i = 0;
    for (ui::HWND h : m_windowList) {
        if (i == kWindowListItems) break;
        ui::Window* w = ui::FromHandle(h);
        // With `i` below 9 the character stays a digit from 1 to 9: the third window reads "&3 "
        // and its title. A handle without a window object still gets its number, so item positions
        // and list positions stay in step.
        std::u16string text = u"&" + std::u16string(1, static_cast<char16_t>(u'1' + i)) + u" " +
                              (w ? w->GetWindowText() : std::u16string());
        windowMenu->AppendMenu(ui::MF_STRING, kFirstWindowCommand + static_cast<unsigned>(i), text);
        ++i;
    }
    // The extra item appears from the tenth window on, when the nine entries no longer show them
    // all.
    if (m_windowList.size() > static_cast<std::size_t>(kWindowListItems))
        windowMenu->AppendMenu(ui::MF_STRING, kMoreWindowsCommand, u"&More Windows...");
    // Positions 0 to 2 are the fixed items and 3 is the separator, so the windows start at 4. An
    // active window with index 2 is checked at 2 + 3 + 1 = 6.
    windowMenu->CheckMenuItem(static_cast<unsigned>(check + kWindowMenuFixedItems + 1),
                              ui::MF_BYPOSITION | ui::MF_CHECKED);
}

ui::LResult CMainFrameBase::OnInitMenu(ui::WParam wParam, ui::LParam) {
    ui::Menu* own = GetMenu();
    // WM_INITMENU can also come for another menu, which must not rebuild the list. The subscribers
    // are told last, so they can still change the states set by UpdateMenuState.
    if (own && own->GetHandle() == static_cast<ui::HMENU>(wParam)) {
        UpdateMenuState();
        RebuildWindowList();
        if (CVHMenu* menu = GetProgramMenu()) menu->FireUpdate(this, 0, 0, nullptr);
    }
    return 0;
}

ui::LResult CMainFrameBase::OnInitMenuPopup(ui::WParam, ui::LParam lParam) {
    if (ui::HiWord(static_cast<std::uintptr_t>(lParam)) != 0) return 0;  // the system menu
    UpdateMenuState();
    if (CVHMenu* menu = GetProgramMenu()) menu->FireUpdate(this, 6, 0, nullptr);
    // The window layer already moved the focus out of the field being edited before the menu
    // opened, so it has committed by now.
    return 0;
}

ui::LResult CMainFrameBase::OnTimer(ui::WParam wParam, ui::LParam) {
    if (wParam == kServiceModeTimer)
        if (IAppDefaults* defaults = GetAppDefaults()) defaults->OnServiceModeTimer();
    return 0;
}

ui::LResult CMainFrameBase::OnSize(ui::WParam, ui::LParam) {
    // The background is stretched over the client area and the centre picture sits in its middle,
    // so a new size affects the whole area and not just the uncovered strip.
    Invalidate(true);
    return 0;
}

ui::LResult CMainFrameBase::OnQueryEndSession(ui::WParam, ui::LParam) {
    // Nothing is closed yet. The answer 1 allows the session to end, and so does a missing hook; 0
    // objects to it.
    return !ShellHooks().canCloseAllUnits || ShellHooks().canCloseAllUnits() ? 1 : 0;
}

ui::LResult CMainFrameBase::OnEndSession(ui::WParam wParam, ui::LParam) {
    // A wParam of 0 means the session goes on after all; with gClosing set, the close is already
    // under way.
    if (wParam == 0 || gClosing) return 0;
    m_forcedClose = 1;
    m_closeMessageId = 0;
    m_unitsAsked = true;
    // Sent and not posted, because the process may be ended as soon as WM_ENDSESSION returns,
    // before a posted message would be handled.
    SendMessage(ui::WM_CLOSE);
    return 0;
}

ui::LResult CMainFrameBase::OnMenuSelect(ui::WParam wParam, ui::LParam lParam) {
    // The menu closed: the focus comes back to the main window.
    if (ui::HiWord(wParam) == 0xFFFF && lParam == 0)
        if (CMainFrameBase* main = GetThreadMainWnd()) main->SetFocus();
    return 0;
}

ui::LResult CMainFrameBase::OnHelpInfo(ui::WParam, ui::LParam) {
    OpenHelpIndex();
    return 1;
}

void CMainFrameBase::OnSampleSaved(const CFileSpec& sample, const CFileSpec&) {
    CFileSubsystem* files = GetFileSubsystem();
    if (m_sampleSaveGuard || !files) return;
    // The loop does not stop at a match, so a file that is the template of several families is
    // taken up for each of them.
    for (const auto& [family, kinds] : m_familyKinds) {
        CCoordSubset* templateObject = files->GetTypeSubset(static_cast<std::uint16_t>(family));
        if (!templateObject || !(templateObject->GetFileSpec() == sample)) continue;
        // The template takes what the sample wrote into its file, then is saved in place.
        templateObject->LoadFromFile(templateObject->GetSubsetFile());
        // Saving the template reports a saved sample again. The guard makes that nested call
        // return at once; otherwise the same template would be loaded and saved without end.
        m_sampleSaveGuard = true;
        templateObject->SaveAs(CFileSpec());
        m_sampleSaveGuard = false;
    }
}

ui::LResult CMainFrameBase::OnDropFiles(ui::WParam wParam, ui::LParam) {
    const auto* drop = reinterpret_cast<const ui::DropFiles*>(wParam);
    if (!drop) return 0;
    // Dropped files are opened as File > Open opens them.
    std::vector<CFileSpec> files;
    for (const std::u16string& path : drop->files) files.emplace_back(CStr(path));
    if (!files.empty()) OpenFiles(files);
    return 0;
}

// Containers are asked first, then the units, and a refusal by either keeps the window open. A
// forced close asks them as well but goes on whatever they answer.
ui::LResult CMainFrameBase::OnClose(ui::WParam, ui::LParam) {
    m_placement->Detach(this, true);
    const bool forced = m_forcedClose != 0;
    if (forced && m_closeMessageId != 0) ShowMessageId(m_closeMessageId, nullptr, 2);
    if (!CloseAllContainers(0) && !forced) return 0;
    // m_unitsAsked is set by OnEndSession, as the units already gave their answer to the session
    // query.
    if (!m_unitsAsked && ShellHooks().canCloseAllUnits && !ShellHooks().canCloseAllUnits() && !forced) return 0;
    // From here on the close cannot be refused, and OnCommand publishes nothing more.
    gClosing = true;
    if (IAppDefaults* defaults = GetAppDefaults()) defaults->SaveUnitSelections();
    if (CVHMenu* menu = GetProgramMenu()) {
        // A menu set by ReplaceMenu is not owned and may outlive the frame, so the command
        // subscriptions naming this frame are removed before the window goes.
        SEventSubscription mine;
        mine.code = CEventServer::EV_COMMAND;
        mine.subscriber = this;
        menu->GetEventServer().RemoveMatching(mine);
    }
    if (ShellHooks().shutDownAllUnits) ShellHooks().shutDownAllUnits();
    CloseMessageLog();  // logs the program's exit
    // Compared before DestroyWindow, since the window has no handle to compare afterwards. Only
    // the main window's close ends the message loop.
    const bool isMain = ui::Application::Instance().GetMainWindow() == GetHandle();
    DestroyWindow();
    if (isMain) ui::Application::Instance().PostQuitMessage(0);
    return 0;
}
