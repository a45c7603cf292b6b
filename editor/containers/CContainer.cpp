/*
 * Runs the window around one document: its pages, the tab panel above them, the button bar and
 * status bar below, and panes that hang on single pages. CreateContent attaches the file and calls
 * BuildContent, which has BuildView ask the data object for pages, then BuildFrame make the bars,
 * then LayoutEditors size and show it all. m_viewIndex, m_current and m_contentBuilt steer the
 * later steps, so the order of these calls matters. Edits and errors are asked for downwards
 * through pages and panes, while changes of button state climb from a pane through its parents.
 */
#include "editor/containers/CContainer.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSelectorInfo.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSampleBase.h"
#include "datafiles/CSubsetFile.h"
#include "datafiles/CUserAccountInfo.h"
#include "datafiles/CVHIHub.h"
#include "editor/containers/CSaveAsMessageBox.h"
#include "editor/containers/CTabPanel.h"
#include "editor/containers/ChangeAudit.h"
#include "editor/containers/ContainerInternal.h"
#include "editor/containers/DocumentReports.h"
#include "editor/containers/CVHEditor.h"
#include "editor/containers/IContainerHost.h"
#include "editor/fields/CRedrawGuard.h"
#include "editor/fields/CVHButtonField.h"
#include "editor/lists/CVHComboBoxField.h"
#include "editor/views/CVHView.h"
#include "editor/views/DialogFont.h"
#include "editor/views/StatusBarSize.h"
#include "foundation/COptionKeyNotify.h"
#include "foundation/CTimeStamp.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Font.h"
#include "platform/ui/Messages.h"

#include <boost/format.hpp>

#include <algorithm>
#include <functional>

using namespace container_detail;

// Mode 1 has no second view, so its extra views start at index 1; in mode 0 they start at index 2.
CContainer::CContainer(CCoordSubset* data, bool ownsData) : m_pData(data), m_ownsData(ownsData) {
    if (CFileSubsystem* files = GetFileSubsystem(); files && files->GetShortViewList() != 0) m_mode = 1;
}

// A pane of kind 1 brings its own data; with ownsData set, the destructor deletes that data.
CContainer::CContainer(CCoordSubset* data, CContainer* parent, bool ownsData)
    : m_mode(2), m_kind(1), m_pParent(parent), m_pData(data), m_ownsData(ownsData) {}

// A pane of kind 2 has no data object of its own: m_pData stays as its member default and
// CreateContent never marks such a pane as unsaved.
CContainer::CContainer(CContainer* parent) : m_mode(2), m_kind(2), m_pParent(parent) {}

CContainer::~CContainer() {
    // Panes float over this window and work on its data: they go first.
    DestroyPanes();
    // The parent must drop its entry while this object still exists, or its walks over m_panes
    // would reach a deleted container.
    if (m_pParent) m_pParent->ForgetPane(this);
    if (CVHIHub* hub = CVHIHub::GetInstance()) hub->DetachAll(this);
    if (m_pData) m_pData->SetInContainer(false);
    // Observers are called from a copy, as one may remove itself through RemoveCloseObserver
    // during the call and change the list.
    for (CObserver* observer : std::vector<CObserver*>(m_observers)) observer->OnContainerDestroyed(this);
    // The copy keeps this loop valid even when ForgetEditor takes entries out of m_editors while
    // editors are being deleted.
    for (CVHEditor* editor : std::vector<CVHEditor*>(m_editors)) delete editor;
    m_editors.clear();
    m_pTabPanel.reset();
    if (m_pButtonBar && m_pButtonBar->Exists()) m_pButtonBar->DestroyWindow();
    delete m_pButtonBar;
    m_pButtonBar = nullptr;
    // The frame window goes after the pages, the tab panel and the button bar placed in it.
    if (Exists()) DestroyWindow();
    // The data goes last because the pages and panes destroyed above work on it. Without ownership
    // it has merely been told that it is no longer in a container.
    if (m_ownsData) delete m_pData;
}

// ---- editors ----

void CContainer::AddEditor(CVHEditor* editor) {
    editor->ShowWindow(ui::SW_HIDE);
    if (m_pTabPanel) {
        m_pTabPanel->AddTab(editor);
        if (GetCurrentEditor()) m_pTabPanel->UpdateWindow();
    } else if (!IsPane()) {
        // The first page of the window: the panel comes with it, shown once there is a second.
        m_maxEditorWidth = m_maxEditorHeight = 0;
        // The panel is made with the first page, before the number of pages is known.
        // LayoutTabPanel removes it again if no second page follows.
        m_pTabPanel = std::make_unique<CTabPanel>(this, ui::Rect{0, 1, GetClientRect().Width(), 2});
        RegisterClient(m_pTabPanel.get(), 0);
        m_pTabPanel->AddTab(editor);
        ui::Rect band;
        // The band height is measured on tab 0, which is why the page's tab is added first.
        m_pTabPanel->GetItemRect(0, band);
        m_pTabPanel->AdjustRect(true, band);
        m_tabBandHeight = band.bottom + 4;
    }
    // Every page of a view shows whole: the window takes the largest of them, in the first
    // view too (sized by its last page alone, a wider page before it was cut at its right).
    const ui::Rect r = editor->GetWindowRect();
    m_maxEditorWidth = std::max(m_maxEditorWidth, r.Width());
    m_maxEditorHeight = std::max(m_maxEditorHeight, r.Height());
    m_editors.push_back(editor);
    // This is the page's own size, which SelectEditor uses as scroll extent; the maxima above
    // serve the layout of the whole window.
    m_editorSizes.push_back({r.Width(), r.Height()});
    editor->CheckControlSizes();
}

// Takes a page out of the lists without deleting it. A page that is not in the list is ignored, so
// a second call does no harm.
void CContainer::ForgetEditor(CVHEditor* editor) {
    const auto it = std::find(m_editors.begin(), m_editors.end(), editor);
    if (it == m_editors.end()) return;
    const int index = static_cast<int>(it - m_editors.begin());
    UnregisterClient(editor);
    m_editors.erase(it);
    m_editorSizes.erase(m_editorSizes.begin() + index);
    // Keeps m_current on the same page after the shift. With page 2 current, removing page 0 makes
    // it 1, removing page 2 makes it -1, and removing page 3 leaves it at 2.
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
}

// Gives null for -1 and for an index past the end, so callers need no range check of their own.
CVHEditor* CContainer::GetCurrentEditor() const {
    return m_current >= 0 && m_current < static_cast<int>(m_editors.size()) ? m_editors[m_current] : nullptr;
}

// Shows or hides the current page together with the panes keyed to it, and through them their own
// current pages and panes. Panes of other pages stay as they are.
void CContainer::ShowCurrentEditor(int showCommand) {
    CVHEditor* editor = GetCurrentEditor();
    if (!editor) return;
    editor->ShowWindow(showCommand);
    for (const SPane& pane : std::vector<SPane>(m_panes)) {
        if (pane.key != editor) continue;
        pane.container->ShowCurrentEditor(showCommand);
        pane.container->ShowWindow(showCommand);
    }
}

void CContainer::SelectEditor(int index, bool focus) {
    // Choosing the page already shown does nothing. LayoutEditors therefore sets m_current to -1
    // first when it wants the page placed anew.
    if (index == m_current && GetCurrentEditor()) return;
    // The old page is hidden while m_current still points at it, since ShowCurrentEditor works on
    // that index.
    if (CVHEditor* old = GetCurrentEditor()) {
        ShowCurrentEditor(ui::SW_HIDE);
        UnregisterClient(old);
    }
    // An index without a page is stored all the same; the old page is then hidden and nothing
    // takes its place.
    m_current = index;
    CVHEditor* editor = GetCurrentEditor();
    if (!editor) return;
    RegisterClient(editor, 1);
    SetActiveClient(editor);
    if (m_pTabPanel) m_pTabPanel->SetCurSel(index);
    // A pane carries the title of its page, not that of a file.
    if (IsPane()) SetWindowText(editor->ui::Window::GetWindowText());
    const ui::Rect client = GetClientRect();
    // The page gets what the bars leave over. With a client height of 600, a button bar of 40, a
    // status bar of 20 and a tab band of 30, the height is 510 and the page reaches from 30 to
    // 540. In a window too low for its bars the height is held at 0.
    const int height = client.Height() - m_buttonBarHeight - m_StatusBarSize.cy - m_tabBandHeight;
    editor->MoveWindow({0, m_tabBandHeight, client.Width(), m_tabBandHeight + std::max(height, 0)});
    editor->SetScrollExtent(m_editorSizes[index].cx, m_editorSizes[index].cy);
    ShowCurrentEditor(ui::SW_SHOW);
    if (IsPane() && m_pCloseButton) m_pCloseButton->Enable(true);
    if (focus) editor->SetInitialFocus();
}

// Clears the window for a new view. Panes go first because they are keyed to the pages, and the
// tab band returns to 0 so that AddEditor can measure it afresh.
void CContainer::RemoveEditors() {
    DestroyPanes();
    for (CVHEditor* editor : std::vector<CVHEditor*>(m_editors)) delete editor;
    m_editors.clear();
    m_editorSizes.clear();
    m_pTabPanel.reset();
    m_tabBandHeight = 0;
    m_current = -1;
}

// Gives -1 for a page that is not directly in this container, such as one that belongs to a pane.
int CContainer::IndexOf(const CVHEditor* editor) const {
    const auto it = std::find(m_editors.begin(), m_editors.end(), editor);
    return it == m_editors.end() ? -1 : static_cast<int>(it - m_editors.begin());
}

// A pane's edits are its parent's too: the state goes up to the document's window.
void CContainer::UpdateEditorState(CVHEditor* editor) {
    CContainer* container = this;
    for (; container; container = container->m_pParent) {
        // HasErrors takes in the panes below, so an error in a pane also blocks saving in each
        // container above it.
        if (container->HasErrors()) {
            if (container->m_pSaveButton) container->m_pSaveButton->Enable(false);
            if (container->m_pViewSelector) container->m_pViewSelector->Enable(false);
        } else {
            // A pane's save button stays usable without edits, while the document's window needs a
            // change first.
            if (container->m_pSaveButton) container->m_pSaveButton->Enable(container->IsModified() || container->IsPane());
            if (container->m_pViewSelector) container->m_pViewSelector->Enable(true);
        }
        // Tab marks are set on the topmost container, the one without a parent.
        if (!container->m_pParent && container->m_pTabPanel)
            container->m_pTabPanel->SetTabErrorMark(container->IndexOf(editor), editor->HasErrors());
    }
}

// Climbs like UpdateEditorState but takes the error as given: it does not ask HasErrors, so the
// buttons are blocked and the tab marked whatever the pages report at that moment.
void CContainer::ReportEditorError(CVHEditor* editor) {
    for (CContainer* container = this; container; container = container->m_pParent) {
        if (container->m_pSaveButton) container->m_pSaveButton->Enable(false);
        if (container->m_pViewSelector) container->m_pViewSelector->Enable(false);
        if (!container->m_pParent && container->m_pTabPanel)
            container->m_pTabPanel->SetTabErrorMark(container->IndexOf(editor), true);
    }
}

void CContainer::LayoutTabPanel(int clientWidth) {
    if (!m_pTabPanel) return;
    // A single page needs no tabs. The band height must become 0 with the panel, or the page would
    // be placed below an empty strip.
    if (m_editors.size() < 2) {
        UnregisterClient(m_pTabPanel.get());
        m_pTabPanel.reset();
        m_tabBandHeight = 0;
        return;
    }
    // The panel first takes the full width, so that FitTabWidths measures the tabs against the
    // whole window and not against an earlier shifted position.
    m_pTabPanel->MoveWindow({0, 1, clientWidth, m_tabBandHeight});
    const int leftOver = m_pTabPanel->FitTabWidths();
    // Tabs narrower than the window are centred.
    if (leftOver > 1) {
        // The remainder counts per tab. With 3 tabs and 20 left over for each, 60 are free in all
        // and the panel moves 30 to the right.
        const int shift = leftOver * static_cast<int>(m_editors.size()) / 2;
        m_pTabPanel->MoveWindow({shift, 1, clientWidth + shift, m_tabBandHeight});
    }
}

void CContainer::LayoutEditors(bool fitFrame) {
    // A minimised window has no useful client area to lay pages out in.
    if (!Exists() || IsMinimised(*this)) return;
    for (CVHEditor* editor : m_editors) {
        // Each page gets the size of the largest one at first; SelectEditor then fits the current
        // page to the client area.
        ui::SetWindowPos(editor->GetHandle(), 0, 0, m_tabBandHeight, m_maxEditorWidth, m_maxEditorHeight,
                         ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
        editor->SetScrollExtent(m_maxEditorWidth, m_maxEditorHeight);
        editor->CreateTabFields();
    }
    if (fitFrame && !IsMaximised(*this)) {
        // The 4 added here is taken off again in OnSizeFrame. A preferred width of 500 gives a
        // window of 504, which is reported as 500, so a stored size does not grow each time it is
        // used.
        ui::Rect r = ComputeFrameRect();
        r.right += 4;
        r.bottom += 4;
        MoveWindow(r);
    }
    ShowWindow(IsMaximised(*this) ? ui::SW_SHOWMAXIMIZED : ui::SW_SHOW);
    const ui::Rect client = GetClientRect();
    // The layout is run directly, so the bars are placed even if showing the window brought no
    // change of size.
    OnSizeFrame(IsMaximised(*this) ? 2 : 0, client.Width(), client.Height());
    if (m_pTabPanel) m_pTabPanel->ShowWindow(ui::SW_SHOW);
    if (m_pButtonBar) {
        m_pButtonBar->CreateTabFields();
        m_pButtonBar->ShowWindow(ui::SW_SHOW);
    }
    if (!m_editors.empty()) {
        const int current = m_current < 0 ? 0 : m_current;
        // Without this reset SelectEditor would see the same index and return before placing the
        // page.
        m_current = -1;
        SelectEditor(current, true);
    }
    if (m_pSaveButton && IsTopLevel()) m_pSaveButton->Enable(m_modified || IsModified());
}

// Finds the frame in the parent's coordinates, keeping the present top left corner unless this is
// a pane. A valid preferred size wins outright; otherwise the largest page plus bars and border
// decides, and an extra view replaces that size at the end.
ui::Rect CContainer::ComputeFrameRect() {
    ui::Rect rect = ui::MapWindowPoints(0, GetParentHandle(), GetWindowRect());
    if (m_preferredSize) {
        if (const auto size = m_preferredSize(); size && size->cx > 0 && size->cy > 0) {
            rect.right = rect.left + size->cx;
            rect.bottom = rect.top + size->cy;
            return rect;
        }
    }
    const ui::Rect window = GetWindowRect();
    const ui::Rect client = GetClientRect();
    // What the window adds around its client area: a window 416 wide with a client width of 400
    // adds 16, so a page 400 wide gets a frame of 416.
    const int extraWidth = window.Width() - client.Width();
    const int extraHeight = window.Height() - client.Height();
    rect.right = rect.left + m_maxEditorWidth + extraWidth;
    rect.bottom = rect.top + m_maxEditorHeight + m_buttonBarHeight + m_tabBandHeight + m_StatusBarSize.cy + extraHeight;
    if (IsPane() && m_pParent && m_pParent->Exists()) {
        m_cascadeOffset = {13, 35};
        const ui::Rect parent = ui::MapWindowPoints(0, m_pParent->GetParentHandle(), m_pParent->GetWindowRect());
        // A pane opens 13 to the right of and 35 below its parent's corner. The right side is
        // worked out completely before it is assigned, so Width and Height are still those
        // computed above.
        rect = {parent.left + 13, parent.top + 35, parent.left + 13 + rect.Width(), parent.top + 35 + rect.Height()};
    }
    // The extra views (reports and the like) take most of the main window, a single page no
    // more than its own template.
    const ui::Window* mdiClient = ui::FromHandle(GetParentHandle());
    if (m_viewIndex >= (m_mode == 1 ? 1 : 2) && mdiClient) {
        const ui::Rect area = mdiClient->GetClientRect();
        // In an area of 1000 by 700 this gives 800 by 560. A single page with a template of 500 by
        // 900 then narrows the width to 500, but the height stays at 560 because 900 is not below
        // 700.
        int width = area.Width() * 8 / 10;
        int height = area.Height() * 8 / 10;
        if (m_editors.size() == 1) {
            const ui::Size page = m_editors.front()->GetTemplateSize();
            if (page.cx < area.Width()) width = page.cx;
            if (page.cy < area.Height()) height = page.cy;
        }
        rect.right = rect.left + width;
        rect.bottom = rect.top + height;
    }
    return rect;
}

// Sets the state on the container, its pages and its panes alike. All of them must be cleared,
// because IsModified is true as soon as one of them is.
void CContainer::SetModified(bool modified) {
    m_modified = modified;
    for (CVHEditor* editor : m_editors) editor->SetModified(modified);
    for (const SPane& pane : std::vector<SPane>(m_panes)) pane.container->SetModified(modified);
    if (!m_pSaveButton) return;
    // Errors come before edits: a page with an error keeps saving off even when there is something
    // to save. A container that is not top level leaves its button as it was when the state is
    // cleared.
    if (HasErrors())
        m_pSaveButton->Enable(false);
    else if (modified || IsTopLevel())
        m_pSaveButton->Enable(modified);
}

// Looks downwards only, to pages and panes; an edit in a parent does not show here.
bool CContainer::IsModified() const {
    return m_modified || std::any_of(m_editors.begin(), m_editors.end(), [](CVHEditor* e) { return e->IsModified(); }) ||
           std::any_of(m_panes.begin(), m_panes.end(), [](const SPane& p) { return p.container->IsModified(); });
}

bool CContainer::HasErrors() const {
    return std::any_of(m_editors.begin(), m_editors.end(), [](CVHEditor* e) { return e->HasErrors(); }) ||
           std::any_of(m_panes.begin(), m_panes.end(), [](const SPane& p) { return p.container->HasErrors(); });
}

void CContainer::ClearStatusAndRefresh() {
    UpdateTitle(CStr());
    for (CVHEditor* editor : m_editors) editor->RefreshFields();
    for (const SPane& pane : std::vector<SPane>(m_panes)) pane.container->ClearStatusAndRefresh();
}

// ---- title ----

void CContainer::UpdateTitle(const CStr& text) {
    // An empty text asks for the title made from the file. Windows that are untitled or do not
    // take their title from the file keep the one they have.
    if (text.IsEmpty() && !(m_titleFromFile && !m_untitled)) return;
    CStr title = text;
    if (m_pData && text.IsEmpty()) title = m_pData->IsTemplateObject() ? CStr(kTemplateTitle) : BuildWindowTitle();
    if (Exists()) SetWindowText(title.Str());
}

// Makes the longest form of the path that fits the caption, with the application's name added for
// analysis files. The result depends on the window's width, which is why OnSizeFrame sets the
// title again.
CStr CContainer::BuildWindowTitle() const {
    if (!Exists() || !m_pData) return {};
    const CFileSpec file = m_pData->GetFileSpec();
    CStr suffix;
    CFileManager* manager = CFileManager::GetInstance();
    if (manager && manager->IsAnalysisApplication(static_cast<std::int32_t>(m_pData->GetSubsetId()))) {
        CStr application;
        if (const CSubsetFile* subset = m_pData->GetSubsetFile()) {
            application = subset->GetAttribute(kCreatingApplication);
            // The second attribute is the fallback when the first one is empty.
            if (application.IsEmpty()) application = subset->GetAttribute(kApplicationName);
        }
        suffix = CStr(kAnalysisSuffix);
        suffix.AppendChar(u' ').Append(application);
    }
    auto withSuffix = [&](const CStr& path) {
        CStr title = path;
        if (!suffix.IsEmpty()) title.AppendChar(u' ').Append(suffix);
        return title;
    };
    const CStr fullPath = file.GetFullPath();
    CStr title = withSuffix(fullPath);
    const ui::Rect window = GetWindowRect();
    const ui::Rect client = ui::MapWindowPoints(GetHandle(), 0, GetClientRect());
    const int border = (window.Width() - GetClientRect().Width()) / 2;
    // Room kept free beside the text. With a border of 8 and a client area starting 30 below the
    // window's top, the margin is 2 * (8 + 30) + 38 = 114, so a window 816 wide takes text of less
    // than 702.
    const int margin = 2 * (border + 2 * ((client.top - window.top) / 2)) + 38;
    const ui::HFONT font = CreateDialogFont();
    auto fits = [&](const CStr& t) { return ui::GetTextExtent(font, t.Str()).cx + margin < window.Width(); };
    if (fits(title)) return title;
    // Tries ever shorter paths, one character less at a time, and returns the first that fits with
    // its suffix.
    for (int length = fullPath.GetLength() + 2; length > 0; --length) {
        const CStr compact = file.GetCompactPath(length);
        // Once the shortened path is hardly longer than the file name, the bare name is better.
        // For a name of 7 characters this happens at 13 or fewer, and the suffix is dropped too.
        if (compact.GetLength() <= file.GetFileName().GetLength() + 6) return file.GetFileName();
        title = withSuffix(compact);
        if (fits(title)) return title;
    }
    return file.GetFileName();
}

void CContainer::SetUntitled(bool untitled) {
    // Must be set before UpdateTitle, which refuses to build a file title while the window is
    // untitled.
    m_untitled = untitled;
    if (untitled) {
        CStr title;
        if (CFileSubsystem* files = GetFileSubsystem()) {
            // The counter lives in the file subsystem, so containers share one sequence of
            // numbers. Without the subsystem the text stays empty and UpdateTitle leaves the title
            // alone.
            const std::int32_t number = ++files->UntitledCounter();
            boost::wformat f = FormatFromResource(kUntitledTitle);
            // With the error bits off, a resource text without exactly one placeholder does not
            // make boost::format throw.
            f.exceptions(boost::io::no_error_bits);
            f % number;
            title = CStr(f);
        }
        UpdateTitle(title);
    } else {
        UpdateTitle(CStr());
    }
    if (m_pSaveButton) m_pSaveButton->SetText(CStr(untitled ? kTextSaveAs : kTextSave));
}

CStr CContainer::GetTitleText() const { return Exists() ? CStr(GetWindowText()) : CStr(); }

// The first callback gives the frame size wanted, or nothing for the computed one; the second is
// told the size after a normal resize, less the 4 that LayoutEditors adds. Either may be empty.
void CContainer::SetSizeCallbacks(std::function<std::optional<ui::Size>()> preferred,
                                  std::function<void(int, int)> changed) {
    m_preferredSize = std::move(preferred);
    m_sizeChanged = std::move(changed);
}

// An observer is entered once however often it is added. The list does not own it, so it must
// remove itself before it is destroyed.
void CContainer::AddCloseObserver(CObserver* observer) {
    if (std::find(m_observers.begin(), m_observers.end(), observer) == m_observers.end())
        m_observers.push_back(observer);
}

void CContainer::RemoveCloseObserver(CObserver* observer) { std::erase(m_observers, observer); }

void CContainer::NotifyFileChanged() {
    for (CObserver* observer : std::vector<CObserver*>(m_observers)) observer->OnContainerFileChanged(this);
}

void CContainer::NotifyReplaced(CContainer* newContainer) {
    for (CObserver* observer : std::vector<CObserver*>(m_observers)) observer->OnContainerReplaced(this, newContainer);
}

// ---- building ----

bool CContainer::CreateContent() {
    if (CCoordSubset* data = GetEffectiveData()) {
        // The key returned here is what GetDocumentFile answers from; the destructor detaches this
        // container from the hub.
        if (CVHIHub* hub = CVHIHub::GetInstance()) m_fileKey = hub->AttachFile(this, 0, data->GetFileSpec(), VHI_NORMAL);
    }
    if (!BuildContent()) return false;
    // A new document that is not on disk yet has something to save.
    if (m_kind != 2 && m_pData && m_pData->GetSubsetFile() && !m_pData->GetFileSpec().Exists()) {
        // A pane's unsaved document counts as a change of its parent, where the user saves.
        if (m_kind == 1 && m_pParent)
            m_pParent->SetModified(true);
        else if (m_kind == 0)
            SetModified(true);
    }
    return true;
}

// Builds the window from a clean state. Panes get just their frame here and no view; other
// containers choose a view, build its pages, then the bars, then the layout. False means that no
// page could be made.
bool CContainer::BuildContent() {
    ShowWindow(ui::SW_HIDE);
    UpdateTitle(CStr());
    if (m_pData) m_pData->SetInContainer(true);
    // The three slots are 0 for the tab panel, 1 for the current page and 2 for the button bar.
    m_Clients.assign(3, nullptr);
    m_pSaveButton = m_pCloseButton = m_pReportButton = nullptr;
    m_pViewSelector = nullptr;
    m_modified = false;
    m_tabBandHeight = m_buttonBarHeight = 0;
    m_maxEditorWidth = m_maxEditorHeight = 0;
    m_cascadeOffset = {};

    if (IsPane()) {
        BuildFrame();
        m_viewIndex = 0;
        m_contentBuilt = true;
        return true;
    }
    CFileSubsystem* files = GetFileSubsystem();
    // A document with extra views opens on the first of them, unless the file subsystem asks for
    // the edit view. HasExtraViews is true only with data present, so m_pData can be used after
    // it.
    if (HasExtraViews() && m_pData->GetExtraViewCount() > 0 && !(files && files->IsAlwaysOpenEditView()))
        m_viewIndex = m_mode == 1 ? 1 : 2;
    else if (m_mode == 1)
        m_viewIndex = 0;
    // The default view applies when no view is chosen yet, and for analyst accounts under user
    // rights in place of the choice above.
    if ((GetOptionFlag(OPTION_USER_RIGHTS) && IsAnalystAccount()) || m_viewIndex < 0)
        m_viewIndex = files && files->GetDefaultView() == 1 ? 1 : 0;
    bool built = false;
    {
        // Redrawing resumes without painting at once: the first pass of the message loop paints
        // the finished window, which a forced repaint here would only do twice.
        CRedrawGuard guard(GetHandle(), false);
        // No layout yet: the bars do not exist, and their heights are needed to place the pages.
        // LayoutEditors follows after BuildFrame.
        built = BuildView(false);
        if (built) {
            BuildFrame();
            // The bars exist from here on, so the first layout can place them.
            m_contentBuilt = true;
            if (GetOptionFlag(OPTION_USER_RIGHTS) && dynamic_cast<CSampleBase*>(m_pData))
                m_auditSnapshot = DescribeData(*m_pData);
            LayoutEditors(true);
        }
    }
    LayoutTabPanel(GetClientRect().Width());
    m_contentBuilt = true;
    return built;
}

// Replaces the pages by those of the chosen view. With relayout false the caller must lay them out
// itself. When the data makes no pages it returns false, and the old ones are already gone.
bool CContainer::BuildView(bool relayout) {
    // The selector's choice overrides m_viewIndex, so code that sets the index must refresh the
    // selector before calling this. Without a selection the index stands.
    if (m_pViewSelector) {
        const int selected = m_pViewSelector->GetCurSel();
        if (selected >= 0) m_viewIndex = m_pViewSelector->GetItemValue(selected);
    }
    if (IsPane()) {
        LayoutEditors(true);
        return true;
    }
    if (!m_pData) return false;
    ui::Application::Instance().BeginWaitCursor();
    // Read before the old pages go, since their edits are part of the answer.
    const bool modified = IsModified();
    RemoveEditors();
    int answer = 0;
    // View 0 is the first view and view 1 the second in mode 0. The rest are extra views counted
    // from 0: index 2 in mode 0 and index 1 in mode 1 both ask for extra view 0.
    if (m_viewIndex == 0)
        answer = m_pData->CreateEditors(this);
    else if (m_viewIndex == 1 && m_mode == 0)
        answer = m_pData->CreateSecondViewEditors(this);
    else
        answer = m_pData->CreateExtraViewEditors(this, m_viewIndex - (m_mode == 1 ? 1 : 2));
    if (answer == 0) {
        ui::Application::Instance().EndWaitCursor();
        return false;
    }
    RefreshViewSelector();
    if (relayout) {
        // The present size goes into the decision whether the frame is fitted to the new view or
        // left as the user has it.
        const ui::Rect window = GetWindowRect();
        LayoutEditors(ShouldFitFrame(m_viewIndex, m_previousView, m_preferredSize ? m_preferredSize() : std::nullopt,
                                     {window.Width(), window.Height()}));
    }
    // Pages built afresh start unmodified; the document's edits are still there.
    SetModified(modified);
    // Updated only after ShouldFitFrame has compared the new view with the one before.
    m_previousView = m_viewIndex;
    UpdateTitle(CStr());
    ui::Application::Instance().EndWaitCursor();
    return true;
}

bool CContainer::SelectView(int index) {
    m_viewIndex = index;
    // The selector must show the new index first, or BuildView would read the old choice back from
    // it.
    RefreshViewSelector();
    return BuildView(true);
}

// Fills the list again and fits its width to the names. The value of an item is its view index,
// not its row, and BuildView depends on that.
void CContainer::RefreshViewSelector() {
    if (!m_pViewSelector) return;
    auto withoutMnemonic = [](unsigned id) {
        std::u16string text = CStr(id).Str();
        // Removes the first ampersand, which marks a shortcut letter and would show as text in the
        // list.
        if (const auto at = text.find(u'&'); at != std::u16string::npos) text.erase(at, 1);
        return CStr(text);
    };
    m_pViewSelector->ResetContent();
    // These names serve the width alone; the second view counts here even in mode 1, where it is
    // not offered.
    std::vector<CStr> names{CStr(kTextFirstView), CStr(kTextSecondView)};
    m_pViewSelector->AddItem(withoutMnemonic(kTextFirstView), 0, m_viewIndex == 0);
    if (m_mode == 0) m_pViewSelector->AddItem(withoutMnemonic(kTextSecondView), 1, m_viewIndex == 1);
    if (HasExtraViews()) {
        // Extra view i follows the fixed views: item i + 1 in mode 1, i + 2 in mode 0.
        const int first = m_mode == 1 ? 1 : 2;
        for (int i = 0; i < m_pData->GetExtraViewCount(); ++i) {
            const CStr name = m_pData->GetExtraViewName(i);
            m_pViewSelector->AddItem(name, first + i, first + i == m_viewIndex);
            names.push_back(name);
        }
    }
    // Longest is judged by the number of characters; the width in pixels is measured for that one
    // name.
    const CStr* longest = &names.front();
    for (const CStr& name : names)
        if (name.GetLength() > longest->GetLength()) longest = &name;
    const ui::HFONT font = CreateDialogFont();
    const ui::Size extent = ui::GetTextExtent(font, longest->Str());
    // Upper limit for the width, so that a long report name cannot push the buttons off the bar.
    const int widest = ui::GetTextExtent(font, std::u16string(22, u'W')).cx;
    // The selection field of a drop-down list is as high as its font with the frame around it
    // (a window system sizes it from the font; here the rectangle decides).
    m_pViewSelector->MoveWindow({0, 0, std::min(extent.cx + 30, widest), extent.cy + 8});
    if (m_pButtonBar) m_pButtonBar->LayoutButtons();
}

int CContainer::OnViewSelected(zEvent*) {
    // The event is not needed: BuildView reads the new choice from the selector.
    BuildView(true);
    return 0;
}

// Makes the button bar at the bottom, the status bar right above it and then the buttons.
// BuildView runs before it for a document, so no selector exists during the first build.
void CContainer::BuildFrame() {
    const ui::TextMetrics& metrics = GetDialogTextMetrics();
    // Two text lines high: a font height of 13 with a leading of 2 gives 30.
    m_buttonBarHeight = 2 * (metrics.height + metrics.externalLeading);
    const ui::Rect client = GetClientRect();
    m_pButtonBar = new CVHView(this, 0, client.bottom - m_buttonBarHeight, client.right, client.bottom);
    RegisterClient(m_pButtonBar, 2);
    const int statusHeight = ::GetStatusBarSize(this).cy;
    // With a client bottom of 600, a button bar of 30 and a status height of 20, the status bar
    // takes 550 to 570 and the buttons 570 to 600.
    CreateStatusBar({0, client.bottom - m_buttonBarHeight - statusHeight, client.right, client.bottom - m_buttonBarHeight},
                    kStatusBarStyle);
    m_current = -1;
    if (IContainerHost* host = IContainerHost::Get(); host && IsTopLevel()) host->RegisterModeless(this);
    SetFrameIcon();
    CreateButtons();
    // Observers hear of the opening once the bars and buttons exist, but before LayoutEditors has
    // shown the window.
    for (CObserver* observer : std::vector<CObserver*>(m_observers)) observer->OnContainerOpened(this);
}

CVHButtonField* CContainer::MakeButton(int id, unsigned textId) {
    const CStr text(textId);
    // The width is measured with capital H and for at least 8 letters, so short texts such as one
    // of 4 letters all give buttons of the same width.
    const int letters = std::max(text.GetLength(), 8);
    const ui::Size extent = ui::GetTextExtent(CreateDialogFont(), std::u16string(static_cast<std::size_t>(letters), u'H'));
    auto field = CVHButtonField::CreateWithIcon(m_pButtonBar, {0, 0, extent.cx + 16, extent.cy + 16}, 0, text, id, 0);
    // From here on the container keeps a plain pointer for enabling and relabelling; its
    // destructor deletes the bar, not the single buttons.
    CVHButtonField* button = field.release();
    m_pButtonBar->AddButton(button, CVHView::kLeftSpread);
    return button;
}

void CContainer::CreateButtons() {
    if (IsPane()) {
        // In a pane the same handlers serve as in the document's window; just the texts differ,
        // and there is neither a view selector nor a report button.
        m_pSaveButton = MakeButton(kSaveButton, kTextAccept);
        m_pCloseButton = MakeButton(kCloseButton, kTextClosePane);
        m_pSaveButton->GetClickedServer().Subscribe(this, 1, 0, 0, &CContainer::OnSaveClicked);
        m_pCloseButton->GetClickedServer().Subscribe(this, 1, 0, 0, &CContainer::OnCloseClicked);
        return;
    }
    m_pSaveButton = MakeButton(kSaveButton, m_untitled ? kTextSaveAs : kTextSave);
    // Starts disabled; LayoutEditors and SetModified enable it when there is something to save.
    m_pSaveButton->Enable(false);
    m_pCloseButton = MakeButton(kCloseButton, kTextClose);
    m_pSaveButton->GetClickedServer().Subscribe(this, 1, 0, 0, &CContainer::OnSaveClicked);
    m_pCloseButton->GetClickedServer().Subscribe(this, 1, 0, 0, &CContainer::OnCloseClicked);
    // Analyst accounts under user rights get no selector and so stay in the view that BuildContent
    // chose. The cast gives null when there is no data.
    if (dynamic_cast<CSampleBase*>(m_pData) && !(GetOptionFlag(OPTION_USER_RIGHTS) && IsAnalystAccount())) {
        m_pViewSelector = new CVHComboBoxField(m_pButtonBar, {0, 0, 0, 0}, 0, kViewSelector);
        m_pButtonBar->AddButton(m_pViewSelector, CVHView::kLeftSpread);
        m_pViewSelector->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CContainer::OnViewSelected);
        RefreshViewSelector();
    }
    if (!m_pData) return;
    if ((dynamic_cast<CSampleBase*>(m_pData) && !m_pData->IsTemplateObject()) ||
        IsUserDefinedReportDocument(*m_pData) || IsNotebookDocument(*m_pData))
        CreateReportButton();
}

// Decides whether the data's extra views are offered. Templates and panes have none, and a sample
// must also be able to report. True implies that m_pData is set.
bool CContainer::HasExtraViews() const {
    if (!m_pData || IsPane()) return false;
    if (const auto* sample = dynamic_cast<const CSampleBase*>(m_pData))
        return !sample->IsTemplateObject() && sample->CanReport() != 0;
    return IsUserDefinedReportDocument(*m_pData) || IsNotebookDocument(*m_pData);
}

void CContainer::CreateReportButton() {
    // A second call changes nothing, so the click is subscribed to once.
    if (m_pReportButton || !m_pButtonBar) return;
    m_pReportButton = MakeButton(kReportButton, kTextReport);
    m_pReportButton->GetClickedServer().Subscribe(this, 1, 0, 0, &CContainer::OnReportClicked);
    RefreshReportButton();
    // Filling the selector again also lays out the button bar, which now holds one button more.
    RefreshViewSelector();
}

void CContainer::RefreshReportButton() {
    if (!m_pReportButton || !m_pData) return;
    // Without extra views the report works from the file, so the file must exist and the account
    // must have the right to a preview.
    m_pReportButton->Enable(HasExtraViews() || (m_pData->GetFileSpec().Exists() && IsAnalystWithPreviewRight()));
}

int CContainer::OnReportClicked(zEvent*) {
    OnReportCommand();
    return 0;
}

// Passes the document to the hook for its kind; what is neither a user defined report nor a
// notebook is previewed as a sample from its file. A hook that is not set makes the command do
// nothing.
void CContainer::OnReportCommand() {
    if (!m_pData) return;
    const CFileSpec spec = m_pData->GetFileSpec();
    SDocumentReportHooks& hooks = DocumentReportHooks();
    if (IsUserDefinedReportDocument(*m_pData)) {
        if (hooks.runUserDefinedReport) hooks.runUserDefinedReport(*m_pData, spec);
    } else if (IsNotebookDocument(*m_pData)) {
        if (hooks.reportNotebook) hooks.reportNotebook(*m_pData, spec);
    } else if (hooks.previewSampleFile) {
        hooks.previewSampleFile(spec);
    }
}

int CContainer::OnSaveClicked(zEvent*) {
    SaveFile(true);
    return 0;
}

int CContainer::OnCloseClicked(zEvent*) {
    // Posted and not sent, so the click handler of the button returns before the window that holds
    // it is closed.
    PostMessage(ui::WM_CLOSE);
    return 0;
}

void CContainer::OnSizeFrame(unsigned type, int cx, int cy) {
    // Size messages also arrive while the window is being built, when the bars and their heights
    // are not there yet.
    if (!m_contentBuilt) return;
    // The types are those of WM_SIZE: 0 restored, 1 minimised, 2 maximised.
    if (type == 0 || type == 2) {
        // Comes first, as it may set the tab band to 0, and the page below is placed by that
        // height.
        LayoutTabPanel(cx);
        if (m_pButtonBar && m_pButtonBar->Exists()) {
            m_pButtonBar->MoveWindow({0, cy - m_buttonBarHeight, cx, cy});
            m_pButtonBar->LayoutButtons();
        }
        const int statusHeight = m_StatusBarSize.cy;
        if (m_StatusBar.Exists())
            m_StatusBar.MoveWindow({0, cy - m_buttonBarHeight - statusHeight, cx, cy - m_buttonBarHeight});
        if (CVHEditor* editor = GetCurrentEditor()) {
            // The lower edge never rises above the upper one, so a very low window gives the page
            // no height instead of a negative one.
            editor->MoveWindow({0, m_tabBandHeight, cx, std::max(m_tabBandHeight, cy - m_buttonBarHeight - statusHeight)});
            ShowCurrentEditor(ui::SW_SHOW);
        }
        UpdateTitle(CStr());
        Invalidate();
        // Reported for the normal state alone, so a maximised size is not passed on as the user's
        // chosen size.
        if (type == 0 && m_sizeChanged) {
            const ui::Rect window = GetWindowRect();
            m_sizeChanged(window.Width() - 4, window.Height() - 4);
        }
    } else if (type == 1) {
        ShowCurrentEditor(ui::SW_HIDE);
    }
    // Puts the extent of the largest page back on all pages, also after SelectEditor gave the
    // current one its own size.
    for (CVHEditor* editor : m_editors) editor->SetScrollExtent(m_maxEditorWidth, m_maxEditorHeight);
}

void CContainer::OnActivateFrame(bool activating, ui::HWND, ui::HWND) {
    if (!activating) return;
    // The focus returns to the client that last had it; without one it goes to the current page,
    // then the button bar, then the tabs.
    if (CVHFrameInterface* active = GetActiveClient())
        active->Activate();
    else if (CVHEditor* editor = GetCurrentEditor())
        editor->SetInitialFocus();
    else if (m_pButtonBar)
        m_pButtonBar->Activate();
    else if (m_pTabPanel)
        m_pTabPanel->Activate();
}

void CContainer::SetInitialFocus() {
    if (CVHEditor* editor = GetCurrentEditor()) editor->SetInitialFocus();
}

// ---- what the main frame asks ----

bool CContainer::CloseFrame(int flags) {
    // When QuerySave says no, the window stays open and the caller learns that closing was
    // stopped.
    if (!QuerySave()) return false;
    // With flags set the close is carried out before this returns, so no member is touched
    // afterwards. Otherwise it waits in the message queue, and true just means that it was asked
    // for.
    if (flags != 0)
        SendMessage(ui::WM_CLOSE);
    else
        PostMessage(ui::WM_CLOSE);
    return true;
}

const CFileSpec& CContainer::GetDocumentFile() const {
    // A static empty file gives the returned reference something lasting to point to when no file
    // is attached.
    static const CFileSpec none;
    return m_fileKey.IsNull() ? none : m_fileKey.file;
}

// 0 stands for a container without data of its own.
std::uint32_t CContainer::GetDocumentTypeId() const { return m_pData ? m_pData->GetSubsetId() : 0; }


