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

namespace {

constexpr unsigned kTextAccept = 1716;
constexpr unsigned kTextSave = 1717;
constexpr unsigned kTextSaveAs = 1718;
constexpr unsigned kTextClosePane = 1719;
constexpr unsigned kTextClose = 1720;
constexpr unsigned kTextReport = 1734;
constexpr unsigned kTextFirstView = 1722;
constexpr unsigned kTextSecondView = 1721;
constexpr unsigned kAskSaveChanges = 1710;   // (title)
constexpr unsigned kFieldErrors = 1711;
constexpr unsigned kAskDiscardErrors = 1712;
constexpr unsigned kTemplateTitle = 1850;
constexpr unsigned kShareRefusedErrors = 2075;  // (title)
constexpr unsigned kAskSaveForShare = 2076;     // (title)
constexpr unsigned kAnalysisSuffix = 2161;
constexpr unsigned kOtherApplication = 2391;   // (application)
constexpr unsigned kFolderMissing = 2646;      // (path)
constexpr unsigned kNotWritable = 2647;        // (path)
constexpr unsigned kUntitledTitle = 2927;      // (number)
constexpr unsigned kTypeNotChangeable = 3662;  // (file name, user)
constexpr unsigned kAuditFailed = 3663;        // (file name, user)
constexpr unsigned kAuditHeader = 3669;        // (user)

constexpr std::int16_t kApplicationName = 0;
constexpr std::int16_t kCreatingApplication = 8;
constexpr unsigned kStatusBarStyle = 0x54000007;

CStr Format1(unsigned id, const CStr& a) {
    boost::wformat f = FormatFromResource(id);
    f.exceptions(boost::io::no_error_bits);
    f % a;
    return CStr(f);
}

CStr Format2(unsigned id, const CStr& a, const CStr& b) {
    boost::wformat f = FormatFromResource(id);
    f.exceptions(boost::io::no_error_bits);
    f % a % b;
    return CStr(f);
}

bool HasExtension(const CFileSpec& file, const char16_t* extension) {
    return file.GetExtensionWithoutDot().CompareNoCaseText(extension) == 0;
}

bool IsKrxFile(const CFileSpec& file) { return HasExtension(file, u"KRX") || HasExtension(file, u"KRX-412"); }

int ShowState(const ui::Window& window) {
    ui::WindowPlacement placement;
    return window.GetWindowPlacement(placement) ? placement.showCommand : ui::SW_SHOWNORMAL;
}
bool IsMinimised(const ui::Window& window) { return ShowState(window) == ui::SW_SHOWMINIMIZED; }
bool IsMaximised(const ui::Window& window) { return ShowState(window) == ui::SW_SHOWMAXIMIZED; }

// A tree of the object, or none when its type has no member table.
std::unique_ptr<NMeta::STypeValue> DescribeData(const CDataContainer& data) {
    try {
        // Member tables reach members from the whole object, not from its data-container base.
        return std::make_unique<NMeta::STypeValue>(DescribeObject(dynamic_cast<const void*>(&data), typeid(data)));
    } catch (const std::bad_function_call&) {
        return nullptr;
    }
}

} // namespace

CContainer::CContainer(CCoordSubset* data, bool ownsData) : m_pData(data), m_ownsData(ownsData) {
    if (CFileSubsystem* files = GetFileSubsystem(); files && files->GetShortViewList() != 0) m_mode = 1;
}

CContainer::~CContainer() {
    if (CVHIHub* hub = CVHIHub::GetInstance()) hub->DetachAll(this);
    if (m_pData) m_pData->SetInContainer(false);
    for (CObserver* observer : std::vector<CObserver*>(m_observers)) observer->OnContainerDestroyed(this);
    for (CVHEditor* editor : std::vector<CVHEditor*>(m_editors)) delete editor;
    m_editors.clear();
    m_pTabPanel.reset();
    if (m_pButtonBar && m_pButtonBar->Exists()) m_pButtonBar->DestroyWindow();
    delete m_pButtonBar;
    m_pButtonBar = nullptr;
    if (Exists()) DestroyWindow();
    if (m_ownsData) delete m_pData;
}

// ---- editors ----

void CContainer::AddEditor(CVHEditor* editor) {
    editor->ShowWindow(ui::SW_HIDE);
    if (m_pTabPanel) {
        m_pTabPanel->AddTab(editor);
        if (GetCurrentEditor()) m_pTabPanel->UpdateWindow();
    } else {
        // The first page of the window: the panel comes with it, shown once there is a second.
        m_maxEditorWidth = m_maxEditorHeight = 0;
        m_pTabPanel = std::make_unique<CTabPanel>(this, ui::Rect{0, 1, GetClientRect().Width(), 2});
        RegisterClient(m_pTabPanel.get(), 0);
        m_pTabPanel->AddTab(editor);
        m_tabBandHeight = m_pTabPanel->AdjustRectLarger(m_pTabPanel->GetItemRect(0)).bottom + 4;
    }
    if (m_viewIndex == 0) m_maxEditorWidth = m_maxEditorHeight = 0;
    const ui::Rect r = editor->GetWindowRect();
    m_maxEditorWidth = std::max(m_maxEditorWidth, r.Width());
    m_maxEditorHeight = std::max(m_maxEditorHeight, r.Height());
    m_editors.push_back(editor);
    m_editorSizes.push_back({r.Width(), r.Height()});
    editor->CheckControlSizes();
}

void CContainer::ForgetEditor(CVHEditor* editor) {
    const auto it = std::find(m_editors.begin(), m_editors.end(), editor);
    if (it == m_editors.end()) return;
    const int index = static_cast<int>(it - m_editors.begin());
    UnregisterClient(editor);
    m_editors.erase(it);
    m_editorSizes.erase(m_editorSizes.begin() + index);
    if (m_current == index)
        m_current = -1;
    else if (m_current > index)
        --m_current;
}

CVHEditor* CContainer::GetCurrentEditor() const {
    return m_current >= 0 && m_current < static_cast<int>(m_editors.size()) ? m_editors[m_current] : nullptr;
}

void CContainer::ShowCurrentEditor(int showCommand) {
    if (CVHEditor* editor = GetCurrentEditor()) editor->ShowWindow(showCommand);
}

void CContainer::SelectEditor(int index, bool focus) {
    if (index == m_current && GetCurrentEditor()) return;
    if (CVHEditor* old = GetCurrentEditor()) {
        ShowCurrentEditor(ui::SW_HIDE);
        UnregisterClient(old);
    }
    m_current = index;
    CVHEditor* editor = GetCurrentEditor();
    if (!editor) return;
    RegisterClient(editor, 1);
    SetActiveClient(editor);
    if (m_pTabPanel) m_pTabPanel->SetCurSel(index);
    const ui::Rect client = GetClientRect();
    const int height = client.Height() - m_buttonBarHeight - m_StatusBarSize.cy - m_tabBandHeight;
    editor->MoveWindow({0, m_tabBandHeight, client.Width(), m_tabBandHeight + std::max(height, 0)});
    editor->SetScrollExtent(m_editorSizes[index].cx, m_editorSizes[index].cy);
    ShowCurrentEditor(ui::SW_SHOW);
    if (focus) editor->SetInitialFocus();
}

void CContainer::RemoveEditors() {
    for (CVHEditor* editor : std::vector<CVHEditor*>(m_editors)) delete editor;
    m_editors.clear();
    m_editorSizes.clear();
    m_pTabPanel.reset();
    m_tabBandHeight = 0;
    m_current = -1;
}

int CContainer::IndexOf(const CVHEditor* editor) const {
    const auto it = std::find(m_editors.begin(), m_editors.end(), editor);
    return it == m_editors.end() ? -1 : static_cast<int>(it - m_editors.begin());
}

void CContainer::UpdateEditorState(CVHEditor* editor) {
    if (HasErrors()) {
        if (m_pSaveButton) m_pSaveButton->Enable(false);
        if (m_pViewSelector) m_pViewSelector->Enable(false);
    } else {
        if (m_pSaveButton) m_pSaveButton->Enable(IsModified());
        if (m_pViewSelector) m_pViewSelector->Enable(true);
    }
    if (m_pTabPanel) m_pTabPanel->SetTabErrorMark(IndexOf(editor), editor->HasErrors());
}

void CContainer::ReportEditorError(CVHEditor* editor) {
    if (m_pSaveButton) m_pSaveButton->Enable(false);
    if (m_pViewSelector) m_pViewSelector->Enable(false);
    if (m_pTabPanel) m_pTabPanel->SetTabErrorMark(IndexOf(editor), true);
}

void CContainer::LayoutTabPanel(int clientWidth) {
    if (!m_pTabPanel) return;
    if (m_editors.size() < 2) {
        UnregisterClient(m_pTabPanel.get());
        m_pTabPanel.reset();
        m_tabBandHeight = 0;
        return;
    }
    m_pTabPanel->MoveWindow({0, 1, clientWidth, m_tabBandHeight});
    const int leftOver = m_pTabPanel->FitTabWidths();
    // Tabs narrower than the window are centred.
    if (leftOver > 1) {
        const int shift = leftOver * static_cast<int>(m_editors.size()) / 2;
        m_pTabPanel->MoveWindow({shift, 1, clientWidth + shift, m_tabBandHeight});
    }
}

void CContainer::LayoutEditors(bool fitFrame) {
    if (!Exists() || IsMinimised(*this)) return;
    for (CVHEditor* editor : m_editors) {
        ui::SetWindowPos(editor->GetHandle(), 0, 0, m_tabBandHeight, m_maxEditorWidth, m_maxEditorHeight,
                         ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
        editor->SetScrollExtent(m_maxEditorWidth, m_maxEditorHeight);
        editor->CreateTabFields();
    }
    if (fitFrame && !IsMaximised(*this)) {
        ui::Rect r = ComputeFrameRect();
        r.right += 4;
        r.bottom += 4;
        MoveWindow(r);
    }
    ShowWindow(IsMaximised(*this) ? ui::SW_SHOWMAXIMIZED : ui::SW_SHOW);
    const ui::Rect client = GetClientRect();
    OnSizeFrame(IsMaximised(*this) ? 2 : 0, client.Width(), client.Height());
    if (m_pTabPanel) m_pTabPanel->ShowWindow(ui::SW_SHOW);
    if (m_pButtonBar) {
        m_pButtonBar->CreateTabFields();
        m_pButtonBar->ShowWindow(ui::SW_SHOW);
    }
    if (!m_editors.empty()) {
        const int current = m_current < 0 ? 0 : m_current;
        m_current = -1;
        SelectEditor(current, true);
    }
    if (m_pSaveButton) m_pSaveButton->Enable(m_modified || IsModified());
}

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
    const int extraWidth = window.Width() - client.Width();
    const int extraHeight = window.Height() - client.Height();
    rect.right = rect.left + m_maxEditorWidth + extraWidth;
    rect.bottom = rect.top + m_maxEditorHeight + m_buttonBarHeight + m_tabBandHeight + m_StatusBarSize.cy + extraHeight;
    return rect;
}

void CContainer::SetModified(bool modified) {
    m_modified = modified;
    for (CVHEditor* editor : m_editors) editor->SetModified(modified);
    if (!m_pSaveButton) return;
    if (HasErrors())
        m_pSaveButton->Enable(false);
    else
        m_pSaveButton->Enable(modified);
}

bool CContainer::IsModified() const {
    return m_modified || std::any_of(m_editors.begin(), m_editors.end(), [](CVHEditor* e) { return e->IsModified(); });
}

bool CContainer::HasErrors() const {
    return std::any_of(m_editors.begin(), m_editors.end(), [](CVHEditor* e) { return e->HasErrors(); });
}

void CContainer::ClearStatusAndRefresh() {
    UpdateTitle(CStr());
    for (CVHEditor* editor : m_editors) editor->RefreshFields();
}

// ---- title ----

void CContainer::UpdateTitle(const CStr& text) {
    if (text.IsEmpty() && !(m_titleFromFile && !m_untitled)) return;
    CStr title = text;
    if (m_pData && text.IsEmpty()) title = m_pData->IsTemplateObject() ? CStr(kTemplateTitle) : BuildWindowTitle();
    if (Exists()) SetWindowText(title.Str());
}

CStr CContainer::BuildWindowTitle() const {
    if (!Exists() || !m_pData) return {};
    const CFileSpec file = m_pData->GetFileSpec();
    CStr suffix;
    CFileManager* manager = CFileManager::GetInstance();
    if (manager && manager->IsAnalysisApplication(static_cast<std::int32_t>(m_pData->GetSubsetId()))) {
        CStr application;
        if (const CSubsetFile* subset = m_pData->GetSubsetFile()) {
            application = subset->GetAttribute(kCreatingApplication);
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
    const int margin = 2 * (border + 2 * ((client.top - window.top) / 2)) + 38;
    const ui::HFONT font = CreateDialogFont();
    auto fits = [&](const CStr& t) { return ui::GetTextExtent(font, t.Str()).cx + margin < window.Width(); };
    if (fits(title)) return title;
    for (int length = fullPath.GetLength() + 2; length > 0; --length) {
        const CStr compact = file.GetCompactPath(length);
        if (compact.GetLength() <= file.GetFileName().GetLength() + 6) return file.GetFileName();
        title = withSuffix(compact);
        if (fits(title)) return title;
    }
    return file.GetFileName();
}

void CContainer::SetUntitled(bool untitled) {
    m_untitled = untitled;
    if (untitled) {
        CStr title;
        if (CFileSubsystem* files = GetFileSubsystem()) {
            const std::int32_t number = ++files->UntitledCounter();
            boost::wformat f = FormatFromResource(kUntitledTitle);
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

void CContainer::SetSizeCallbacks(std::function<std::optional<ui::Size>()> preferred,
                                  std::function<void(int, int)> changed) {
    m_preferredSize = std::move(preferred);
    m_sizeChanged = std::move(changed);
}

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
    if (m_pData) {
        if (CVHIHub* hub = CVHIHub::GetInstance()) m_fileKey = hub->AttachFile(this, 0, m_pData->GetFileSpec(), VHI_NORMAL);
    }
    if (!BuildContent()) return false;
    // A new document that is not on disk yet has something to save.
    if (m_pData && m_pData->GetSubsetFile() && !m_pData->GetFileSpec().Exists()) SetModified(true);
    return true;
}

bool CContainer::BuildContent() {
    ShowWindow(ui::SW_HIDE);
    UpdateTitle(CStr());
    if (m_pData) m_pData->SetInContainer(true);
    m_Clients.assign(3, nullptr);
    m_pSaveButton = m_pCloseButton = m_pReportButton = nullptr;
    m_pViewSelector = nullptr;
    m_modified = false;
    m_tabBandHeight = m_buttonBarHeight = 0;
    m_maxEditorWidth = m_maxEditorHeight = 0;

    CFileSubsystem* files = GetFileSubsystem();
    if (HasExtraViews() && m_pData->GetExtraViewCount() > 0 && !(files && files->IsAlwaysOpenEditView()))
        m_viewIndex = m_mode == 1 ? 1 : 2;
    else if (m_mode == 1)
        m_viewIndex = 0;
    if ((GetOptionFlag(OPTION_USER_RIGHTS) && IsAnalystAccount()) || m_viewIndex < 0)
        m_viewIndex = files && files->GetDefaultView() == 1 ? 1 : 0;
    bool built = false;
    {
        CRedrawGuard guard(GetHandle(), true);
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

bool CContainer::BuildView(bool relayout) {
    if (m_pViewSelector) {
        const int selected = m_pViewSelector->GetCurSel();
        if (selected >= 0) m_viewIndex = m_pViewSelector->GetItemValue(selected);
    }
    if (!m_pData) return false;
    ui::Application::Instance().BeginWaitCursor();
    const bool modified = IsModified();
    RemoveEditors();
    int answer = 0;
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
    if (relayout) LayoutEditors(m_viewIndex <= 1 || m_previousView < 2);
    // Pages built afresh start unmodified; the document's edits are still there.
    SetModified(modified);
    m_previousView = m_viewIndex;
    UpdateTitle(CStr());
    ui::Application::Instance().EndWaitCursor();
    return true;
}

bool CContainer::SelectView(int index) {
    m_viewIndex = index;
    RefreshViewSelector();
    return BuildView(true);
}

void CContainer::RefreshViewSelector() {
    if (!m_pViewSelector) return;
    auto withoutMnemonic = [](unsigned id) {
        std::u16string text = CStr(id).Str();
        if (const auto at = text.find(u'&'); at != std::u16string::npos) text.erase(at, 1);
        return CStr(text);
    };
    m_pViewSelector->ResetContent();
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
    const CStr* longest = &names.front();
    for (const CStr& name : names)
        if (name.GetLength() > longest->GetLength()) longest = &name;
    const ui::HFONT font = CreateDialogFont();
    const ui::Size extent = ui::GetTextExtent(font, longest->Str());
    const int widest = ui::GetTextExtent(font, std::u16string(22, u'W')).cx;
    // The selection field of a drop-down list is as high as its font with the frame around it
    // (a window system sizes it from the font; here the rectangle decides).
    m_pViewSelector->MoveWindow({0, 0, std::min(extent.cx + 30, widest), extent.cy + 8});
    if (m_pButtonBar) m_pButtonBar->LayoutButtons();
}

int CContainer::OnViewSelected(zEvent*) {
    BuildView(true);
    return 0;
}

void CContainer::BuildFrame() {
    const ui::TextMetrics& metrics = GetDialogTextMetrics();
    m_buttonBarHeight = 2 * (metrics.height + metrics.externalLeading);
    const ui::Rect client = GetClientRect();
    m_pButtonBar = new CVHView(this, 0, client.bottom - m_buttonBarHeight, client.right, client.bottom);
    RegisterClient(m_pButtonBar, 2);
    const int statusHeight = ::GetStatusBarSize(this).cy;
    CreateStatusBar({0, client.bottom - m_buttonBarHeight - statusHeight, client.right, client.bottom - m_buttonBarHeight},
                    kStatusBarStyle);
    m_current = -1;
    if (IContainerHost* host = IContainerHost::Get()) host->RegisterModeless(this);
    CreateButtons();
    for (CObserver* observer : std::vector<CObserver*>(m_observers)) observer->OnContainerOpened(this);
}

CVHButtonField* CContainer::MakeButton(int id, unsigned textId) {
    const CStr text(textId);
    const int letters = std::max(text.GetLength(), 8);
    const ui::Size extent = ui::GetTextExtent(CreateDialogFont(), std::u16string(static_cast<std::size_t>(letters), u'H'));
    auto field = CVHButtonField::CreateWithIcon(m_pButtonBar, {0, 0, extent.cx + 16, extent.cy + 16}, 0, text, id, 0);
    CVHButtonField* button = field.release();
    m_pButtonBar->AddButton(button, CVHView::kLeftSpread);
    return button;
}

void CContainer::CreateButtons() {
    m_pSaveButton = MakeButton(kSaveButton, m_untitled ? kTextSaveAs : kTextSave);
    m_pSaveButton->Enable(false);
    m_pCloseButton = MakeButton(kCloseButton, kTextClose);
    m_pSaveButton->GetClickedServer().Subscribe(this, 1, 0, 0, &CContainer::OnSaveClicked);
    m_pCloseButton->GetClickedServer().Subscribe(this, 1, 0, 0, &CContainer::OnCloseClicked);
    if (dynamic_cast<CSampleBase*>(m_pData) && !(GetOptionFlag(OPTION_USER_RIGHTS) && IsAnalystAccount())) {
        m_pViewSelector = new CVHComboBoxField(m_pButtonBar, {0, 0, 0, 0}, 0, kViewSelector);
        m_pButtonBar->AddButton(m_pViewSelector, CVHView::kLeftSpread);
        m_pViewSelector->GetSelChangedServer().Subscribe(this, CEventServer::EV_SELCHANGE, 0, 0, &CContainer::OnViewSelected);
        RefreshViewSelector();
    }
    if (dynamic_cast<CSampleBase*>(m_pData) && !m_pData->IsTemplateObject()) CreateReportButton();
}

bool CContainer::HasExtraViews() const {
    const auto* sample = dynamic_cast<const CSampleBase*>(m_pData);
    return sample && !sample->IsTemplateObject() && sample->CanReport() != 0;
}

void CContainer::CreateReportButton() {
    if (m_pReportButton || !m_pButtonBar) return;
    m_pReportButton = MakeButton(kReportButton, kTextReport);
    m_pReportButton->GetClickedServer().Subscribe(this, 1, 0, 0, &CContainer::OnReportClicked);
    RefreshReportButton();
    RefreshViewSelector();
}

void CContainer::RefreshReportButton() {
    if (!m_pReportButton || !m_pData) return;
    m_pReportButton->Enable(HasExtraViews() || (m_pData->GetFileSpec().Exists() && IsAnalystWithPreviewRight()));
}

int CContainer::OnReportClicked(zEvent*) {
    OnReportCommand();
    return 0;
}

int CContainer::OnSaveClicked(zEvent*) {
    SaveFile(true);
    return 0;
}

int CContainer::OnCloseClicked(zEvent*) {
    PostMessage(ui::WM_CLOSE);
    return 0;
}

void CContainer::OnSizeFrame(unsigned type, int cx, int cy) {
    if (!m_contentBuilt) return;
    if (type == 0 || type == 2) {
        LayoutTabPanel(cx);
        if (m_pButtonBar && m_pButtonBar->Exists()) {
            m_pButtonBar->MoveWindow({0, cy - m_buttonBarHeight, cx, cy});
            m_pButtonBar->LayoutButtons();
        }
        const int statusHeight = m_StatusBarSize.cy;
        if (m_StatusBar.Exists())
            m_StatusBar.MoveWindow({0, cy - m_buttonBarHeight - statusHeight, cx, cy - m_buttonBarHeight});
        if (CVHEditor* editor = GetCurrentEditor()) {
            editor->MoveWindow({0, m_tabBandHeight, cx, std::max(m_tabBandHeight, cy - m_buttonBarHeight - statusHeight)});
            ShowCurrentEditor(ui::SW_SHOW);
        }
        UpdateTitle(CStr());
        Invalidate();
        if (type == 0 && m_sizeChanged) {
            const ui::Rect window = GetWindowRect();
            m_sizeChanged(window.Width() - 4, window.Height() - 4);
        }
    } else if (type == 1) {
        ShowCurrentEditor(ui::SW_HIDE);
    }
    for (CVHEditor* editor : m_editors) editor->SetScrollExtent(m_maxEditorWidth, m_maxEditorHeight);
}

void CContainer::OnActivateFrame(bool activating, ui::HWND, ui::HWND) {
    if (!activating) return;
    if (CVHFrameInterface* active = GetActiveClient())
        active->Activate();
    else if (CVHEditor* editor = GetCurrentEditor())
        editor->SetInitialFocus();
    else if (m_pButtonBar)
        m_pButtonBar->Activate();
}

void CContainer::SetInitialFocus() {
    if (CVHEditor* editor = GetCurrentEditor()) editor->SetInitialFocus();
}

// ---- what the main frame asks ----

bool CContainer::CloseFrame(int flags) {
    if (!QuerySave()) return false;
    if (flags != 0)
        SendMessage(ui::WM_CLOSE);
    else
        PostMessage(ui::WM_CLOSE);
    return true;
}

const CFileSpec& CContainer::GetDocumentFile() const {
    static const CFileSpec none;
    return m_fileKey.IsNull() ? none : m_fileKey.file;
}

std::uint32_t CContainer::GetDocumentTypeId() const { return m_pData ? m_pData->GetSubsetId() : 0; }

IEditorContainer* CContainer::FindContainer(ui::HWND child) { return child && child == GetHandle() ? this : nullptr; }

// ---- saving and closing ----

bool CContainer::NeedsSaveAs() const {
    if (!m_pData || m_pData->IsTemplateObject() || !m_pData->GetFileSpec().Exists()) return false;
    const CSubsetFile* file = m_pData->GetSubsetFile();
    if (!file) return false;
    const CStr& application = file->GetAttribute(kApplicationName);
    if (application.IsEmpty()) return false;
    CFileManager* manager = CFileManager::GetInstance();
    const CStr own = manager ? manager->GetApplicationName(m_pData->GetSubsetId()) : CStr();
    return application.CompareNoCase(own) != 0;
}

bool CContainer::SaveFile(bool button) {
    if (!IsModified()) return true;
    if (HasErrors()) {
        ActivateFrame();
        ShowMessageId(kFieldErrors, this);
        return false;
    }
    if (!m_pData) return false;
    IContainerHost* host = IContainerHost::Get();
    const CFileSpec file = m_pData->GetFileSpec();

    if (m_untitled) {
        // A cancelled or failed Save As leaves the document untitled and modified.
        if (!host || !host->SaveContainerAs(*this, true)) return false;
        SetUntitled(false);
        SetModified(false);
        LayoutEditors(false);
        return AfterSave();
    }

    if (NeedsSaveAs()) {
        ActivateFrame();
        CStr application;
        if (const CSubsetFile* subset = m_pData->GetSubsetFile()) application = subset->GetAttribute(kApplicationName);
        CSaveAsMessageBox box(this, Format1(kOtherApplication, application), GetTitleText());
        box.RunModal();
        if (box.IsCancelled()) return false;
        // Only a Save As that happened clears the flags: after a cancelled one a close must
        // still ask.
        const bool saved = host && host->SaveContainerAs(*this, button);
        if (!saved) return false;
        SetModified(false);
        return AfterSave();
    }

    const CStr fullPath = file.GetFullPath();
    if (!file.DirectoryExists()) {
        ShowMessage(Format1(kFolderMissing, fullPath), this);
        return false;
    }
    if (!file.IsWritable()) {
        ShowMessage(Format1(kNotWritable, fullPath), this);
        return false;
    }
    if (!m_pData->IsTemplateObject()) {
        const std::int32_t kind = IsKrxFile(file) ? 3 : HasExtension(file, u"SMP") ? 1 : 0;
        if (kind != 0)
            if (CFileSubsystem* files = GetFileSubsystem(); files && files->HasDirectoryInfo(kind))
                files->FindDirectoryInfo(kind).SetDirectory(file.GetFolderPath());
    }
    if (GetOptionFlag(OPTION_USER_RIGHTS)) {
        if (!MayChangeDocumentType(m_pData->GetSubsetId())) {
            ShowMessage(Format2(kTypeNotChangeable, file.GetFileName(), GetUserDisplayText()), this);
            return false;
        }
        if (!RecordChangeAudit(m_auditSnapshot, m_pData)) {
            ShowMessage(Format2(kAuditFailed, file.GetFileName(), GetUserDisplayText()), this);
            return false;
        }
    }
    // The save's answer counts: a failed write keeps the edits marked as unsaved.
    if (m_pData->SaveToFileSpec(file) == 0) {
        ShowMessage(Format1(kNotWritable, fullPath), this);
        return false;
    }
    if (host) host->ForgetPendingFile(file);
    if (CSubsetFile* subset = m_pData->GetSubsetFile()) {
        CFileManager* manager = CFileManager::GetInstance();
        const CStr own = manager ? manager->GetApplicationName(m_pData->GetSubsetId()) : CStr();
        if (!own.IsEmpty() && subset->GetAttribute(kApplicationName) != own) subset->SetAttribute(kApplicationName, own);
        if (IsKrxFile(file)) subset->SetAttribute(kCreatingApplication, subset->GetAttribute(kApplicationName));
        subset->SaveAttributes();
    }
    m_pData->CommitFile();
    SetModified(false);
    return AfterSave();
}

bool CContainer::AfterSave() {
    if (CVHEditor* editor = GetCurrentEditor()) editor->SetInitialFocus();
    for (CObserver* observer : std::vector<CObserver*>(m_observers)) observer->OnContainerSaved(this);
    if (!m_closeAfterSave) return true;
    const bool agreed = QuerySave();
    if (agreed) PostMessage(ui::WM_CLOSE);
    if (ui::Window* main = ui::FromHandle(ui::Application::Instance().GetMainWindow())) main->Invalidate();
    return agreed;
}

void CContainer::DiscardChanges() {
    if (m_pData) m_pData->LoadFromFileSpec(CFileSpec(), 2);
    SetModified(false);
}

bool CContainer::QuerySave() {
    IContainerHost* host = IContainerHost::Get();
    if (host && m_pData) host->ForgetPendingFile(m_pData->GetFileSpec());
    if (HasErrors()) {
        if (IsModified()) {
            SLogAnswer answer{};
            if (AskYesNoId(answer, kAskDiscardErrors, this) == 1) return false;
        }
        DiscardChanges();
        return true;
    }
    if (!IsModified()) return true;
    ActivateFrame();
    SLogAnswer answer{};
    switch (AskYesNoCancel(answer, Format1(kAskSaveChanges, GetTitleText()), this)) {
    case 0: return SaveFile(false);
    case 1: DiscardChanges(); return true;
    default: return false;
    }
}

void CContainer::CloseAsking() {
    if (HasErrors()) {
        DiscardChanges();
    } else if (IsModified()) {
        ActivateFrame();
        SLogAnswer answer{};
        if (AskYesNo(answer, Format1(kAskSaveChanges, GetTitleText()), this) == 0)
            SaveFile(false);
        else
            DiscardChanges();
    }
    // It closes whatever the answers were: its document is leaving the caller's list.
    SetModified(false);
    for (CVHEditor* editor : m_editors) editor->SetModified(false);
    SendMessage(ui::WM_CLOSE);
}

void CContainer::OnCloseCleanup() {
    RemoveEditors();
    if (IContainerHost* host = IContainerHost::Get()) host->UnregisterModeless(this);
    if (m_pButtonBar) UnregisterClient(m_pButtonBar);
    m_pSaveButton = m_pCloseButton = m_pReportButton = nullptr;
    m_pViewSelector = nullptr;
    if (m_pData) m_pData->SetInContainer(false);
    if (m_ownsData) {
        delete m_pData;
        m_pData = nullptr;
    }
}

// ---- hub answers ----

EVHIResponse CContainer::CanShareFile(const SFileKey& key, std::int32_t mode) {
    if (!m_pData || m_fileKey.IsNull() || key != m_fileKey || (mode != VHI_SAMPLE_4 && mode != VHI_SAMPLE_5))
        return VHI_NOT_CONCERNED;
    if (HasErrors()) {
        ShowMessage(Format1(kShareRefusedErrors, GetTitleText()), this);
        return VHI_REFUSE;
    }
    if (IsModified()) {
        SLogAnswer answer{};
        if (AskYesNo(answer, Format1(kAskSaveForShare, GetTitleText()), this) == 1) return VHI_REFUSE;
    }
    const bool saved = SaveFile(false);
    if (saved && QuerySave()) PostMessage(ui::WM_CLOSE);
    return saved ? VHI_HANDLED : VHI_REFUSE;
}

EVHIResponse CContainer::OnFileStatusChanged(const SFileKey& key, std::uint16_t status) {
    if (!m_pData || m_fileKey.IsNull() || key != m_fileKey) return VHI_NOT_CONCERNED;
    if (!m_pData->IsTemplateObject() && m_pReportButton) {
        if ((status & 7) != 0)
            RefreshReportButton();
        else
            m_pReportButton->Enable(false);
        RefreshViewSelector();
    }
    if (m_pTabPanel) m_pTabPanel->FitTabWidths();
    return VHI_NOT_CONCERNED;
}

void CContainer::OnFileChanged(const SFileKey& key, std::int32_t value) {
    if (m_pData && !m_fileKey.IsNull() && key == m_fileKey) m_pData->OnContainerFileChanged(this, value);
}

// ---- change audit ----

bool CContainer::RecordChangeAudit(std::unique_ptr<NMeta::STypeValue>& snapshot, CCoordSubset* data) {
    if (!snapshot) return true;
    auto* sample = dynamic_cast<CSampleBase*>(data);
    if (!sample) return false;
    std::unique_ptr<NMeta::STypeValue> now = DescribeData(*sample);
    if (!now) return false;
    AuditLabelPath path;
    CStr text;
    DiffTypeValues(*snapshot, *now, path, text);
    if (text.IsEmpty()) return true;
    snapshot = std::move(now);
    while (!text.IsEmpty() && (text.Str().back() == u' ' || text.Str().back() == u'\r' || text.Str().back() == u'\n' ||
                               text.Str().back() == u'\t'))
        text = CStr(text.Str().substr(0, text.Str().size() - 1));
    CStr entry = Format1(kAuditHeader, GetUserDisplayText());
    entry.Append(text);
    sample->AddLogEntry(CTimeStamp(), entry);
    return true;
}
