/*
 * Ties one menu command to one frame window. SetHandler subscribes to the command and may open the
 * frame at once; later a command refreshes its menu item, is refused if that is grayed, and
 * otherwise leads through ShowFrame to OpenFrame or to the existing frame. Closing the window only
 * ends the open state, and the frame object stays until the next OpenFrame or the destructor. An
 * app-wide controller uses the same command to choose a log database instead.
 */
#include "instrument/CInstrumentControllerBase.h"

#include "app/fileselector/CFileSelector.h"
#include "app/fileselector/SBrowseInfo.h"
#include "datafiles/CDefaults.h"
#include "editor/CVHMenu.h"
#include "editor/views/CVHViewFrame.h"
#include "editor/wizard/CWizzardHandler.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "instrument/CInstConfigBase.h"
#include "logging/instlog/CInstLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Window.h"
#include "resources/ids/Instrument.h"

#include <boost/format.hpp>

namespace {

// Null while there is no main window or it has no menu object; callers test for that.
CVHMenu* ControllerMainMenu() {
    ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow());
    return main ? CVHMenu::FromWindow(*main) : nullptr;
}

CFileSpec ControllerIniSpec() {
    const CDefaults* defaults = GetDefaults();
    return defaults ? defaults->GetIniSpec() : CFileSpec();
}

} // namespace

// Default sizes mean the client area, so the window's own edges are added. With an outer size of
// 816 by 639 around a client area of 800 by 600, a default of 400 by 300 makes a window of 416 by
// 339.
void CInstrumentControllerBase::CAutoRepos::ApplyDefaultPlacement(ui::Window* window) {
    if (!window) return;
    const ui::Rect outer = window->GetWindowRect();
    const ui::Rect inner = window->GetClientRect();
    const int border = outer.Width() - inner.Width();
    const int width = m_pOwner->GetDefaultWidth() + border;
    const int height = m_pOwner->GetDefaultHeight() + outer.Height() - inner.Height();
    // A neighbour that still exists moves this window right by the neighbour's default width plus
    // the border, 416 in that example, wherever the neighbour really stands. If it is gone, the
    // window takes the default left edge.
    int left = kDefaultLeft;
    // Frames of one kind share their border width.
    if (const auto beside = m_pOwner->m_DefaultBeside.lock()) left += beside->GetDefaultWidth() + border;
    window->MoveWindow({left, kDefaultTop, left + width, kDefaultTop + height}, false);
}

CInstrumentControllerBase::CInstrumentControllerBase(std::shared_ptr<CInstConfigBase> config,
                                                     const SControllerDescriptor& descriptor, bool appWide)
    : m_pConfig(std::move(config)), m_Descriptor(descriptor), m_Placement(this), m_bAppWide(appWide) {
    // For an app-wide controller the offset is the whole command number. Otherwise the unit's
    // command base is added: base 2100 and offset 5 give 2105.
    m_uiCommandId = descriptor.commandOffset;
    if (!m_bAppWide && m_pConfig) m_uiCommandId += static_cast<std::uint32_t>(m_pConfig->GetCommandBase());
    m_Placement.Configure(ControllerIniSpec(), m_pConfig ? m_pConfig->GetSection() : CStr(), CStr(descriptor.placementKey),
                          descriptor.reopenFlag != 0);
}

CInstrumentControllerBase::~CInstrumentControllerBase() {
    // The stored menu pointer is compared with the current menu before use, because the main
    // window may have gone first.
    if (m_pMenu && ControllerMainMenu() == m_pMenu)
        for (std::int32_t code : {CVHMenu::EV_UPDATE, CVHMenu::EV_COMMAND})
            m_pMenu->GetEventServer().RemoveMatching(ConstructEventSubscription(this, code, 0, 0, EventHandler()));
    // The handler leaves the frame's views before the frame goes.
    m_pHandler.reset();
    if (m_pFrame && m_bFrameOpen && m_pFrame->Exists()) {
        // Open at the end: it reopens at the next start.
        m_pFrame->DestroyWindow();
    }
    // The frame object goes last, after its window has been destroyed.
    m_pFrame.reset();
}

void CInstrumentControllerBase::SetHandler(bool openAtStart, std::unique_ptr<CWizzardHandler> handler) {
    // The handler and the open state must be in place before the other overload runs, since that
    // one tests IsOpen and may create the frame.
    m_pHandler = std::move(handler);
    m_Placement.SetOpen(openAtStart);
    SetHandler(openAtStart);
}

void CInstrumentControllerBase::SetHandler(bool openAtStart) {
    // Without a main menu nothing is subscribed, but the frame can still open below.
    if (CVHMenu* menu = ControllerMainMenu()) {
        m_pMenu = menu;
        menu->SubscribeCommand(this, &CInstrumentControllerBase::OnCommandEvent, m_uiCommandId, m_uiCommandId);
        menu->SubscribeUpdate(this, &CInstrumentControllerBase::OnUpdateEvent, m_uiCommandId, m_uiCommandId);
    }
    // Both the caller and the placement must agree before the frame opens at start-up.
    // OnFrameShown gets true here and false when ShowFrame opened the frame.
    if (openAtStart && m_Placement.IsOpen()) {
        OpenFrame();
        OnFrameShown(true);
    }
}

void CInstrumentControllerBase::OpenFrame() {
    // A frame whose window went is deleted here, never under its own messages.
    m_pFrame.reset();
    m_bFrameOpen = false;
    m_pFrame = CreateFrame();
    // A frame without a window is dropped at once, leaving the controller in the closed state so
    // that a later command tries again.
    if (!m_pFrame || !m_pFrame->Exists()) {
        m_pFrame.reset();
        return;
    }
    m_bFrameOpen = true;
    UpdateCaption();
    if (m_Descriptor.iconId)
        m_pFrame->SendMessage(ui::WM_SETICON, ui::ICON_BIG,
                              static_cast<ui::LParam>(ui::LoadIcon(static_cast<unsigned>(m_Descriptor.iconId))));
    // Comes last, when the window exists and has its caption and icon.
    m_Placement.Apply(m_pFrame.get(), true);
}

void CInstrumentControllerBase::ShowFrame() {
    if (!GetFrame()) {
        OpenFrame();
        OnFrameShown(false);
    }
    // Asked again because OpenFrame may have failed; then nothing is shown.
    if (CVHViewFrame* frame = GetFrame()) {
        if (!frame->IsWindowVisible()) frame->ShowWindow(ui::SW_SHOWNORMAL);
        frame->ActivateFrame();
    }
}

void CInstrumentControllerBase::UpdateCaption() {
    CVHViewFrame* frame = GetFrame();
    if (!frame) return;
    const bool minimized = ui::IsIconic(frame->GetHandle());
    // A minimised window uses its own caption only if the descriptor names one; 0 falls back to
    // the normal caption.
    const auto id = static_cast<unsigned>(minimized && m_Descriptor.minimizedCaptionId ? m_Descriptor.minimizedCaptionId
                                                                                       : m_Descriptor.captionId);
    CStr text;
    text.LoadString(id);
    CStr caption;
    // The text itself decides what is filled in: "%d" takes the unit number, any other placeholder
    // the display name. Without a configuration these are 0 and an empty text.
    if (text.Str().find(u"%d") != std::u16string::npos)
        caption = CStr(FormatFromText(text) % (m_pConfig ? m_pConfig->GetUnitNumberValue() : 0));
    else
        caption = CStr(FormatFromText(text) % (m_pConfig ? m_pConfig->GetDisplayName() : CStr()));
    frame->SetWindowText(caption.Str());
}

// Does not delete m_pFrame, as this may run under the frame's own messages; OpenFrame or the
// destructor does that.
void CInstrumentControllerBase::OnFrameClosed(bool byOperator) {
    if (m_pFrame) m_Placement.Detach(m_pFrame.get(), !byOperator);
    m_bFrameOpen = false;
}

void CInstrumentControllerBase::OpenLogDatabase() {
    constexpr std::int32_t kLogDatabaseType = 39;
    constexpr std::int32_t kOpenBrowseKind = 3;
    CFileSpec start;
    // The selection starts in the unit's hardware folder, where its configuration file belongs.
    if (m_pConfig) start.SetFolderPath(m_pConfig->GetConfigurationFile().GetFolderPath());
    start.SetNameAndExtension(CStr(u"*"), CStr(u"DB3"));
    SBrowseInfo request = GetFileTypeBrowseInfo(kOpenBrowseKind);
    CFileSelector selector(&request, start.GetFullPath(), nullptr, 0, CStr(),
                           ui::FromHandle(ui::Application::Instance().GetMainWindow()));
    selector.AddFileType(kLogDatabaseType);
    if (!selector.Run()) return;
    const CStr chosen = selector.GetSelectedFile();
    // Without an event log the chosen file is ignored.
    if (!chosen.IsEmpty() && m_pEventLog) m_pEventLog->OpenLogFile(CFileSpec(chosen));
}

void CInstrumentControllerBase::OnCommandRefused() { ShowMessageId(res::IDS_INST_COMMAND_REFUSED); }

void CInstrumentControllerBase::OnCommand(std::uint32_t commandId) {
    // Brings the item up to date first, so that the grayed state read next is current.
    UpdateMenuItem(commandId);
    CVHMenu* menu = ControllerMainMenu();
    const int state = menu ? menu->GetMenuState(commandId, ui::MF_BYCOMMAND) : -1;
    // A state of -1, from a missing menu or item, does not block the command; only a grayed item
    // does.
    if (state != -1 && (state & static_cast<int>(ui::MF_GRAYED)) != 0) {
        OnCommandRefused();
        return;
    }
    ShowFrame();
}

int CInstrumentControllerBase::OnCommandEvent(zEvent* event) {
    // This path ignores the command number and skips the grayed check in OnCommand.
    if (m_bAppWide) {
        OpenLogDatabase();
        return 1;
    }
    OnCommand(event ? event->id : m_uiCommandId);
    return 1;
}

int CInstrumentControllerBase::OnUpdateEvent(zEvent* event) {
    // Without an event the controller's own command number is used.
    UpdateMenuItem(event ? event->id : m_uiCommandId);
    return 0;
}
