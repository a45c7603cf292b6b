/*
 * Keeps the child containers that float over a container, and picks the frame icon and whether the
 * frame is refitted after a view change. Parent and pane are linked both ways: the parent lists
 * the pane in m_panes, and the pane's m_pParent leads up to the shared data and the root. Panes
 * are addressed by their index in that list, which holds only until an earlier pane is removed. A
 * moved parent repositions its panes, while a moved pane records its new offset. A pane object is
 * deleted in PostNcDestroy, after its window is gone.
 */
#include "editor/containers/CContainer.h"

#include "datafiles/CCoordSubset.h"
#include "datafiles/CFileManager.h"
#include "datafiles/CFileSubsystem.h"
#include "datafiles/CSubsetFile.h"
#include "editor/containers/ContainerInternal.h"
#include "editor/containers/CVHEditor.h"
#include "platform/ui/Icon.h"
#include "platform/ui/MdiFrameWindow.h"
#include "platform/ui/Messages.h"

#include <algorithm>

// The panes of a container (child containers floating over it, following it when it moves),
// the frame's icon and the refit decision after a view change.

using namespace container_detail;

namespace {

constexpr ui::Point kPaneOffset{13, 35};

// A frame's top-left corner in its MDI frame's client coordinates.
ui::Point FramePosition(const ui::Window& frame) {
    // The window rectangle is in screen coordinates, but SetWindowPos places a child frame in its
    // parent's client coordinates, so it is mapped before FollowParent adds an offset to it.
    const ui::Rect r = ui::MapWindowPoints(0, frame.GetParentHandle(), frame.GetWindowRect());
    return {r.left, r.top};
}

bool PaneHoldsTemplate(const CContainer& pane, int templateId) {
    const auto& editors = pane.GetEditors();
    return std::any_of(editors.begin(), editors.end(), [&](const CVHEditor* e) { return e->GetTemplateId() == templateId; });
}

} // namespace

// ---- panes ----

CCoordSubset* CContainer::GetEffectiveData() const {
    // The nearest data object wins: a pane with its own stops at once, one without climbs to its
    // parent.
    for (const CContainer* c = this; c; c = c->m_pParent)
        if (c->m_pData) return c->m_pData;
    return nullptr;
}

IEditorContainer* CContainer::GetRootContainer() {
    CContainer* root = this;
    while (root->m_pParent) root = root->m_pParent;
    return root;
}

IEditorContainer* CContainer::FindContainer(ui::HWND child) {
    if (!child) return nullptr;
    if (child == GetHandle()) return this;
    // The search goes down through panes of panes. Only frame handles are compared, so the handle
    // of a control inside a container is not found.
    for (const SPane& pane : m_panes)
        if (IEditorContainer* found = pane.container->FindContainer(child)) return found;
    return nullptr;
}

int CContainer::AddPane(const void* key, CCoordSubset* data) {
    auto* pane = data ? new CContainer(data, this, false) : new CContainer(this);
    if (!pane->CreateChildFrame({})) {
        delete pane;
        return -1;
    }
    // Set only once the frame stands. If it were set earlier, a failed creation could delete the
    // pane in PostNcDestroy and again in the branch above.
    pane->m_deleteWithWindow = true;
    pane->m_titleFromFile = false;
    m_panes.push_back({pane, key});
    return static_cast<int>(m_panes.size()) - 1;
}

int CContainer::FindPane(int templateId) const {
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        if (PaneHoldsTemplate(*m_panes[i].container, templateId)) return static_cast<int>(i);
    return -1;
}

int CContainer::FindPane(const void* key, int templateId) const {
    // The key is compared by address and never dereferenced.
    for (std::size_t i = 0; i < m_panes.size(); ++i)
        if (m_panes[i].key == key && PaneHoldsTemplate(*m_panes[i].container, templateId)) return static_cast<int>(i);
    return -1;
}

CContainer* CContainer::GetPaneWnd(int index) const {
    // An index out of range gives null, so the -1 of a failed FindPane can be passed on and
    // ShowPane, FitPane and DestroyPane then do nothing.
    return index >= 0 && index < static_cast<int>(m_panes.size()) ? m_panes[static_cast<std::size_t>(index)].container
                                                                    : nullptr;
}

void CContainer::ShowPane(int index, int showCommand) {
    CContainer* pane = GetPaneWnd(index);
    if (!pane || !pane->Exists()) return;
    // A minimised pane ignores the requested command: it comes up maximised when this container is
    // maximised, otherwise at normal size.
    if (showCommand != ui::SW_HIDE && ui::IsIconic(pane->GetHandle()))
        showCommand = ui::IsZoomed(GetHandle()) ? ui::SW_SHOWMAXIMIZED : ui::SW_SHOWNORMAL;
    pane->ShowWindow(showCommand);
    if (showCommand == ui::SW_HIDE) return;
    ui::SetWindowPos(pane->GetHandle(), ui::HWND_TOP, 0, 0, 0, 0, ui::SWP_NOMOVE | ui::SWP_NOSIZE);
    // Must follow ShowWindow, because FollowParent leaves a pane alone unless it is shown at
    // normal size.
    pane->FollowParent();
    pane->ShowCurrentEditor(ui::SW_SHOW);
}

void CContainer::FitPane(int index) {
    if (CContainer* pane = GetPaneWnd(index)) pane->LayoutEditors(true);
}

void CContainer::DestroyPane(int index) {
    CContainer* pane = GetPaneWnd(index);
    if (!pane) return;
    // Leaving the list first lets the loop in DestroyPanes end even when the pane has no window.
    // The pane must not be touched after DestroyWindow, which deletes it.
    ForgetPane(pane);
    // The pane's object goes with its window.
    if (pane->Exists()) pane->DestroyWindow();
}

void CContainer::DestroyPanesKeyedBy(const void* key) {
    // Works on a copy, since ForgetPane erases from m_panes during the loop.
    for (const SPane& pane : std::vector<SPane>(m_panes)) {
        if (pane.key != key) continue;
        ForgetPane(pane.container);
        if (pane.container->Exists()) pane.container->DestroyWindow();
    }
}

void CContainer::DestroyPanes() {
    while (!m_panes.empty()) DestroyPane(0);
}

void CContainer::ForgetPane(CContainer* pane) {
    // A pane that is no longer listed is ignored, so the several closing paths may each call this.
    std::erase_if(m_panes, [&](const SPane& p) { return p.container == pane; });
}

void CContainer::FollowParent() {
    if (!m_pParent || !m_pParent->Exists() || !Exists() || ShowState(*this) != ui::SW_SHOWNORMAL) return;
    // An offset still at its default becomes kPaneOffset: a parent at (100, 50) puts the pane at
    // (113, 85).
    if (m_cascadeOffset == ui::Point{}) m_cascadeOffset = kPaneOffset;
    const ui::Point parent = FramePosition(*m_pParent);
    ui::SetWindowPos(GetHandle(), 0, parent.x + m_cascadeOffset.x, parent.y + m_cascadeOffset.y, 0, 0,
                     ui::SWP_NOSIZE | ui::SWP_NOZORDER | ui::SWP_NOACTIVATE);
}

void CContainer::OnMoveFrame(int, int) {
    if (!m_contentBuilt || !Exists()) return;
    if (IsWindowVisible())
        for (const SPane& pane : std::vector<SPane>(m_panes)) pane.container->FollowParent();
    // Where the user put a pane is kept as its offset from the parent.
    if (m_pParent && m_pParent->Exists() && !ui::IsIconic(GetHandle()) && !ui::IsIconic(m_pParent->GetHandle())) {
        // With the pane at (150, 120) and the parent at (100, 50) the offset becomes (50, 70).
        // Minimised frames are left out, as the place of an icon would overwrite it.
        const ui::Point own = FramePosition(*this);
        const ui::Point parent = FramePosition(*m_pParent);
        m_cascadeOffset = {own.x - parent.x, own.y - parent.y};
    }
    if (m_panes.empty()) return;
    // The panes float over their parent.
    ui::MDIPlaceBehind(GetHandle(), m_panes.front().container->GetHandle());
    if (ui::IsIconic(GetHandle())) ShowWindow(ui::SW_RESTORE);
}

void CContainer::OnDestroyFrame() {
    // Covers a pane whose window goes by itself; the parent would otherwise keep a dangling
    // pointer.
    if (m_pParent) m_pParent->ForgetPane(this);
}

CContainer* CContainer::OpenWindow(CCoordSubset& data, bool ownsData) {
    // Owned only once the frame stands: a failed frame leaves the object to the caller.
    auto* container = new CContainer(&data, false);
    if (!container->CreateChildFrame(ui::Rect{})) {
        delete container;  // its window, if any, is gone already
        return nullptr;
    }
    container->m_deleteWithWindow = true;
    container->SetOwnsData(ownsData);
    return container;
}

void CContainer::PostNcDestroy() {
    // The flag is read before the base handler runs, and nothing may use the object after the
    // delete.
    const bool deleteThis = m_deleteWithWindow;
    CVHViewFrame::PostNcDestroy();
    if (deleteThis) delete this;
}

// ---- frame icon ----

unsigned CContainer::ChooseFrameIcon(std::uint32_t typeId, const CStr& application) {
    constexpr unsigned kDefaultIcon = 200;
    if (typeId == 1050 || typeId == 1620) return kDefaultIcon;
    return static_cast<unsigned>(MapKindToResourceId(CFileSubsystem::GetApplicationTag(application)));
}

void CContainer::SetFrameIcon() {
    const CCoordSubset* data = GetEffectiveData();
    CStr application;
    if (const CSubsetFile* file = data ? data->GetSubsetFile() : nullptr) {
        application = file->GetAttribute(kApplicationName);
        if (application.IsEmpty()) application = file->GetAttribute(kCreatingApplication);
    }
    // Without a data object the choice is made with type 0 and an empty application name.
    const ui::HICON icon = ui::LoadIcon(ChooseFrameIcon(data ? data->GetSubsetId() : 0, application));
    SendMessage(ui::WM_SETICON, ui::ICON_BIG, static_cast<ui::LParam>(icon));
}

// ---- refit after a view change ----

bool CContainer::ShouldFitFrame(int view, int previous, const std::optional<ui::Size>& preferred, ui::Size window) {
    // A window of 404 by 304 already fits a preferred 400 by 300, so it is left alone; at 405 by
    // 304 it is refitted.
    if (view != previous && preferred) return preferred->cx != window.cx - 4 || preferred->cy != window.cy - 4;
    // Going from view 2 to 3 keeps the frame, from 3 to 1 or from 1 to 2 refits it.
    return view <= 1 || previous < 2;
}
