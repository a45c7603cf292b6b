/*
 * Holds the window work shared by the Po and T pages: putting the unit's name into titles and
 * texts, and opening panes in the page's container. Both open functions look for an existing pane
 * first and show it, so a second request makes no duplicate. A new pane is added, filled with its
 * editor, fitted and then shown. The adsorptive pane is also registered as modeless, and
 * ReleaseAdsorptiveEditorPane must undo that when its editor closes.
 */
#include "conditions/editors/PoAndTPages.h"

#include "adsorptive/CGasAdsAdsorptiveData.h"
#include "adsorptive/editors/PSatTableEditor.h"
#include "conditions/PoAndTChoices.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "editor/containers/IContainerHost.h"
#include "foundation/MessageFormat.h"
#include "platform/ui/Window.h"
#include "resources/ids/AdsorptiveEditors.h"
#include "resources/ids/ConditionsEditors.h"

#include <boost/format.hpp>

void ShowPoUnitTitle(CVHEditor& page) {
    const CStr title(FormatFromResource(res::IDS_POT_TITLE) % PoUnitName());
    page.SetTitle(title);
    // The caption is set only when the page has a window and that window has a parent; the page
    // title is set regardless.
    if (ui::Window* window = page.GetWindow())
        if (ui::Window* host = window->GetParent()) host->SetWindowText(title.Str());
}

void ReplaceInChildTexts(ui::Window* page, const CStr& from, const CStr& to) {
    if (!page || from.IsEmpty() || to.IsEmpty() || from.Compare(to) == 0) return;
    const std::u16string& needle = from.Str();
    for (ui::HWND child : page->GetChildren()) {
        ui::Window* window = ui::FromHandle(child);
        if (!window) continue;
        std::u16string text = window->GetWindowText();
        bool changed = false;
        // The search resumes after the inserted text, so a replacement containing the needle
        // cannot loop forever. Turning "p" into "pp" in "ap" matches at 1, gives "app" and resumes
        // at 3, the end.
        for (std::size_t at = text.find(needle); at != std::u16string::npos; at = text.find(needle, at + to.Str().size())) {
            text.replace(at, needle.size(), to.Str());
            changed = true;
        }
        if (changed) window->SetWindowText(text);
    }
}

bool OpenPsatTablePane(CVHEditor& page, CPsatVsTDC& table, const CStr& title) {
    CContainer* container = page.GetContainer();
    if (!container) return false;
    // The pane is found by the table's dialog id, so an open table is shown as it is and the
    // `table` and `title` passed in are not used.
    const int existing = container->FindPane(static_cast<int>(res::IDD_PSAT_TABLE));
    if (existing >= 0) {
        container->ShowPane(existing, ui::SW_SHOW);
        return true;
    }
    const int index = container->AddPane(&page, nullptr);
    if (index < 0) return false;
    new PSatTableEditor(&table, container->GetPaneWnd(index), title, page.GetFileKey().file);
    container->FitPane(index);
    container->ShowPane(index, ui::SW_SHOW);
    return true;
}

CVHEditor* OpenAdsorptiveEditorPane(CVHEditor& page, CGasAdsAdsorptiveData& record, CContainer*& pane) {
    CContainer* container = page.GetContainer();
    if (!container) return nullptr;
    const int existing = container->FindPane(record.GetEditorFormId());
    if (existing >= 0) {
        container->ShowPane(existing, ui::SW_SHOW);
        return nullptr;
    }
    const int index = container->AddPane(&page, &record);
    if (index < 0) return nullptr;
    CContainer* made = container->GetPaneWnd(index);
    CVHEditor* editor = record.CreateEditor(made);
    // Without an editor the new pane would stay behind empty, so it is removed and `pane` keeps
    // the caller's value.
    if (!editor) {
        container->DestroyPane(index);
        return nullptr;
    }
    pane = made;
    editor->SetTitle(CStr(res::IDS_POT_TUBE_EDITOR_CAPTION));
    container->FitPane(index);
    container->ShowPane(index, ui::SW_SHOW);
    if (IContainerHost* host = IContainerHost::Get()) host->RegisterModeless(made);
    return editor;
}

// Drops the registration only and does not destroy the pane; a null pane is ignored.
void ReleaseAdsorptiveEditorPane(CContainer* pane) {
    if (IContainerHost* host = IContainerHost::Get(); host && pane) host->UnregisterModeless(pane);
}
