// The main frame's help: the help file, its index and videos pages, the maker's site, the items
// of "menu.txt" and the About box. Files and addresses open with the desktop's default
// application, started with an argument vector.
#include "app/mainframe/CAboutDlg.h"
#include "app/mainframe/CMainFrameBase.h"
#include "app/mainframe/ExtraMenuItems.h"

#include "editor/CVHMenu.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/sys/ShellOpen.h"
#include "platform/ui/Application.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Messages.h"

#include <boost/format.hpp>

#include <cstdio>
#include <fstream>

namespace {
// Item i of m_extraItems has the command id 1400 + i, so the id alone leads back to its path in
// OnExtraMenuItem.
constexpr unsigned kFirstExtraItem = 1400;
constexpr unsigned kHelpOpenFailedId = 1402;   // (path, answer)
constexpr unsigned kSiteOpenFailedId = 1953;   // (address, answer)
constexpr unsigned kHelpFileCommand = 57670;
constexpr unsigned kHelpIndexCommand = 1312;
constexpr unsigned kVideosCommand = 1313;
constexpr unsigned kWebSiteCommand = 1311;
constexpr unsigned kAboutCommand = 57664;
constexpr char16_t kWebSite[] = u"https://www.dravelin.example/";

CStr HelpFolderOf(const CStr& helpFile) { return CFileSpec(helpFile).GetFolderPath(); }

// Joins by plain concatenation: a help file in "/opt/help/" with "manual" and "index.htm" gives
// "/opt/help/manual/index.htm". No separator is put after the help folder, so its path has to end
// with one.
CStr HelpPageOf(const CStr& helpFile, const char16_t* subfolder, const char16_t* name) {
    CFileSpec page;
    page.SetFolderPath(CStr(HelpFolderOf(helpFile).Str() + subfolder + u"/"));
    page.SetFileName(CStr(name));
    return page.GetFullPath();
}
} // namespace

void CMainFrameBase::OpenWithShell(const CStr& target, unsigned messageId) {
    const ui::Cursor previous = ui::SetCursor(ui::kWaitCursor);
    CFileSpec spec(target);
    // An address holding "://" is handed over as it stands; a file path is first turned into the
    // form the operating system uses. The spec is built in both cases but used just for files.
    const std::string system = target.Str().find(u"://") != std::u16string::npos ? target.ToUtf8() : spec.GetSystemPath();
    const std::intptr_t answer = sys::OpenWithDefaultApplication(system);
    ui::SetCursor(previous);
    // Follows the ShellExecute convention: an answer up to 32 is an error code, a larger one means
    // the target was opened.
    if (answer > 32) return;
    char value[24];
    // The mask keeps the low 32 bits, so an answer of 2 is shown as 00000002 and -1 as FFFFFFFF.
    std::snprintf(value, sizeof value, "%08llX", static_cast<unsigned long long>(answer) & 0xFFFFFFFFull);
    boost::wformat f = FormatFromResource(messageId);
    // With the error bits off, a message text with fewer or more placeholders than the two
    // arguments is still shown instead of throwing.
    f.exceptions(boost::io::no_error_bits);
    ShowMessage(CStr(f % target % CStr::FromUtf8(value)), nullptr, 2);
}

void CMainFrameBase::OpenHelpFile() { OpenWithShell(m_helpFilePath, kHelpOpenFailedId); }

void CMainFrameBase::OpenHelpIndex() { OpenWithShell(HelpPageOf(m_helpFilePath, u"manual", u"index.htm"), kHelpOpenFailedId); }

void CMainFrameBase::OpenVideosPage() { OpenWithShell(HelpPageOf(m_helpFilePath, u"video", u"videos.html"), kHelpOpenFailedId); }

void CMainFrameBase::OpenWebSite() { OpenWithShell(CStr(kWebSite), kSiteOpenFailedId); }

void CMainFrameBase::ShowAboutBox() {
    CAboutDlg dialog(ui::FromHandle(ui::Application::Instance().GetMainWindow()));
    dialog.RunModal();
}

int CMainFrameBase::OnHelpCommand(zEvent* event) {
    // A null event becomes id 0, which matches no case, so it is answered with 0 like a command
    // that is not handled here.
    switch (event ? event->id : 0) {
    case kHelpFileCommand: OpenHelpFile(); break;
    case kHelpIndexCommand: OpenHelpIndex(); break;
    case kVideosCommand: OpenVideosPage(); break;
    case kWebSiteCommand: OpenWebSite(); break;
    case kAboutCommand: ShowAboutBox(); break;
    default: return 0;
    }
    return 1;
}

int CMainFrameBase::OnExtraMenuItem(zEvent* event) {
    // An id below 1400 wraps to a huge unsigned index and a null event gives the list's size; both
    // fail the bounds check and open nothing.
    const std::size_t index = event ? event->id - kFirstExtraItem : m_extraItems.size();
    if (index < m_extraItems.size()) OpenWithShell(m_extraItems[index].GetFullPath(), kHelpOpenFailedId);
    return 1;
}

void CMainFrameBase::ReadExtraMenuItems() {
    // Emptied before the early returns, so that after a failed read no old id can still open a
    // file.
    m_extraItems.clear();
    const CStr helpFolder = HelpFolderOf(m_helpFilePath);
    CFileSpec menuFile;
    menuFile.SetFolderPath(helpFolder);
    menuFile.SetFileName(u"menu.txt");
    if (helpFolder.IsEmpty() || !menuFile.Exists()) return;
    std::ifstream in(menuFile.GetSystemPath());
    ui::Menu* bar = GetMenu();
    if (!in || !bar || bar->GetMenuItemCount() == 0) return;
    ui::Menu main;
    // The wrapper borrows the last submenu of the menu bar. It is detached at the end so that the
    // menu goes on living without it.
    if (!main.Attach(bar->GetSubMenu(bar->GetMenuItemCount() - 1))) return;
    // Worked out again for each insertion because the menu grows: with 5 entries it gives 4, after
    // one insertion 5. New entries thus keep the order of the file, and the entry that was last
    // stays last.
    const auto beforeLast = [&main] { return static_cast<unsigned>(std::max(0, main.GetMenuItemCount() - 1)); };
    main.InsertMenu(beforeLast(), ui::MF_BYPOSITION | ui::MF_SEPARATOR, 0, u"");
    ui::Menu submenu;
    bool open = false;
    for (const SExtraMenuLine& line : ReadExtraMenuLines(in)) {
        if (line.heading) {
            if (open) submenu.Detach();  // the menu owns it where it was inserted
            open = false;
            // A heading without a caption just closes the open submenu; the lines after it go into
            // the main menu. The same happens when the popup cannot be created.
            if (line.caption.IsEmpty()) continue;
            if (!submenu.CreatePopupMenu()) continue;
            main.InsertMenu(beforeLast(), ui::MF_BYPOSITION | ui::MF_POPUP, submenu.GetHandle(), line.caption.Str());
            open = true;
            continue;
        }
        const std::optional<CFileSpec> file = ResolveExtraMenuPath(helpFolder, line.path);
        if (!file || !file->Exists()) continue;
        // The id is taken before the path is appended, which keeps id - 1400 equal to the path's
        // index. Lines skipped above use up no id.
        const unsigned id = kFirstExtraItem + static_cast<unsigned>(m_extraItems.size());
        m_extraItems.push_back(*file);
        if (open) submenu.AppendMenu(ui::MF_STRING, id, line.caption.Str());
        else main.InsertMenu(beforeLast(), ui::MF_BYPOSITION | ui::MF_STRING, id, line.caption.Str());
    }
    if (open) submenu.Detach();
    main.InsertMenu(beforeLast(), ui::MF_BYPOSITION | ui::MF_SEPARATOR, 0, u"");
    main.Detach();
    // The upper bound is one past the last id given out. Should that id arrive, the index check in
    // OnExtraMenuItem ignores it.
    if (CVHMenu* menu = GetProgramMenu())
        menu->SubscribeCommand(this, &CMainFrameBase::OnExtraMenuItem, kFirstExtraItem,
                               kFirstExtraItem + static_cast<unsigned>(m_extraItems.size()));
}
