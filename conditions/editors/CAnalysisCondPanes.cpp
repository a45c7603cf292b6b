/*
 * Opens the section pages of an analysis-conditions editor in panes of the container its host
 * belongs to, and looks after the adsorptive editor, loading from a picked file and one button
 * caption. The section openers choose a template from the feature set and hand Open a factory;
 * Open shows a pane already there or adds one and has the page made in it. Pages receive pointers
 * into the shared conditions object, so their edits land there directly. The adsorptive editor
 * takes its own route, because it is also listed as modeless with the main frame and has to be
 * taken off that list again.
 */
#include "conditions/editors/CAnalysisCondPanes.h"

#include "conditions/CGasAdsAnalysisCond.h"
#include "conditions/editors/CGasAdsAnalysisBackfEditor.h"
#include "conditions/editors/CGasAdsAnalysisEquilEditor.h"
#include "conditions/editors/CGasAdsAnalysisPrepEditor.h"
#include "conditions/editors/CGasAdsFreespaceEditor.h"
#include "datafiles/CSubsetOptions.h"
#include "conditions/editors/CGasAdsDoseOptEditor.h"
#include "conditions/editors/CGasAdsPressTableEditor.h"
#include "conditions/editors/CGasAdsPressureOptEditor.h"
#include "editor/containers/CContainer.h"
#include "editor/containers/CVHEditor.h"
#include "editor/containers/IContainerHost.h"
#include "editor/lists/CFileSelectComboField.h"
#include "editor/lists/CLocalAdsorptiveCombo.h"
#include "editor/views/DialogFont.h"
#include "foundation/LogDispatch.h"
#include "foundation/MessageFormat.h"
#include "foundation/UnitCatalogue.h"
#include "platform/ui/Messages.h"
#include "platform/ui/Window.h"
#include "resources/ids/ConditionsEditors.h"

#include <boost/format.hpp>

// Both arguments are kept as references, so the host and the conditions must outlive this object.
CAnalysisCondPanes::CAnalysisCondPanes(CVHEditor& host, CGasAdsAnalysisCond& conditions)
    : m_host(host), m_conditions(conditions) {}

CAnalysisCondPanes::~CAnalysisCondPanes() {
    // This is the only lasting strong reference, so dropping it first makes lock() fail in each
    // close callback that a page still holds.
    m_alive.reset();
    // The adsorptive pane outlives this object for a moment (the host's base closes it): the
    // main frame must not keep it listed.
    if (IContainerHost* host = IContainerHost::Get(); host && m_adsorptivePane) host->UnregisterModeless(m_adsorptivePane);
}

void CAnalysisCondPanes::OpenPreparation() {
    const CSubsetOptions& features = m_conditions.GetFeatureSet();
    // Feature 1029 is tested first and wins when 1041 is on as well. The id chosen serves both as
    // the template and as the key under which Open looks for an existing pane.
    const int id = features.IsEnabled(1029) ? res::IDD_PREP_SHORT : features.IsEnabled(1041) ? res::IDD_PREP_HEATING : res::IDD_PREP;
    // Capturing by reference works because Open calls the factory before it returns and does not
    // store it.
    Open(id, [&](CContainer* pane) { return new CGasAdsAnalysisPrepEditor(id, &m_conditions.m_preparation, pane); }, nullptr);
}

void CAnalysisCondPanes::OpenFreeSpace() {
    const CSubsetOptions& features = m_conditions.GetFeatureSet();
    // As with preparation, the order decides: 1031 wins over 1042.
    const int id = features.IsEnabled(1031)   ? res::IDD_FREESPACE_NUMBER
                   : features.IsEnabled(1042) ? res::IDD_FREESPACE_SECOND
                                              : res::IDD_FREESPACE;
    Open(id, [&](CContainer* pane) { return new CGasAdsFreespaceEditor(id, &m_conditions.m_freeSpace, pane); }, nullptr);
}

void CAnalysisCondPanes::OpenEquilibration(CVHEditor** kept) {
    const int id = m_conditions.GetFeatureSet().IsEnabled(1029) ? res::IDD_EQUIL_METHOD : res::IDD_EQUIL_TABLE;
    // The mode is read once, when the page is made. If the pane is already open the factory does
    // not run, so a later switch has to reach the page through TellAbsolutePressures.
    const bool absolute = m_conditions.m_absolutePressures != 0;
    Open(id, [&](CContainer* pane) { return new CGasAdsAnalysisEquilEditor(id, &m_conditions.m_equilibration, pane, absolute); }, kept);
}

void CAnalysisCondPanes::OpenBackfill(int templateId) {
    Open(templateId, [&](CContainer* pane) { return new CGasAdsAnalysisBackfEditor(templateId, &m_conditions.m_backfill, pane); }, nullptr);
}

// Without a container the index becomes -1, so the caller gets null just as for a pane that is not
// open.
CContainer* CAnalysisCondPanes::FindPane(int templateId) const {
    CContainer* container = m_host.GetContainer();
    const int index = container ? container->FindPane(templateId) : -1;
    return index >= 0 ? container->GetPaneWnd(index) : nullptr;
}

void CAnalysisCondPanes::Open(int templateId, const MakePage& make, CVHEditor** kept) {
    CContainer* container = m_host.GetContainer();
    if (!container) return;
    // The early returns, this one included, leave `kept` untouched; a page already open keeps
    // whatever slot it was given when it was made.
    if (const int existing = container->FindPane(templateId); existing >= 0) {
        container->ShowPane(existing, ui::SW_SHOWNORMAL);
        return;
    }
    // The pane has to come before the page, which is created inside it. From here on a failure
    // must destroy the pane, or an empty one would stay behind.
    const int index = container->AddPane(&m_host, nullptr);
    if (index < 0) return;
    if (!MeasureDialogTemplate(static_cast<unsigned>(templateId)).success) {
        container->DestroyPane(index);
        return;
    }
    CVHEditor* page = make(container->GetPaneWnd(index));
    if (!page) {
        container->DestroyPane(index);
        return;
    }
    if (kept) {
        *kept = page;
        // The token is tested before `kept` is read, since the slot may have gone with the opener.
        // Comparing with `page` keeps a late close from clearing a slot that already holds a newer
        // page.
        page->SetEditorCallback([alive = std::weak_ptr<char>(m_alive), kept, page] {
            if (alive.lock() && *kept == page) *kept = nullptr;
        });
    }
    container->FitPane(index);
    container->ShowPane(index, ui::SW_SHOWNORMAL);
}

void CAnalysisCondPanes::TellAbsolutePressures(CVHEditor* page, bool absolute) {
    if (!page) return;
    // The first cast that matches ends the chain, and a page of none of these four kinds gets
    // SetRestricted. A new page kind with an absolute mode needs its own branch before the last
    // one.
    if (auto* table = dynamic_cast<CGasAdsPressTableEditor*>(page)) table->RefreshAbsoluteMode(absolute);
    else if (auto* equilibration = dynamic_cast<CGasAdsAnalysisEquilEditor*>(page)) equilibration->SetAbsoluteMode(absolute);
    else if (auto* dosing = dynamic_cast<CGasAdsDoseOptEditor*>(page)) dosing->SetAbsoluteMode(absolute);
    else if (auto* options = dynamic_cast<CGasAdsPressureOptEditor*>(page)) options->SetAbsoluteMode(absolute);
    else page->SetRestricted(absolute);
}

// The close is posted, not carried out here, so the pages are still there while the loop runs.
// Null entries and pages without a container are skipped.
void CAnalysisCondPanes::PostClose(std::initializer_list<CVHEditor*> pages) {
    for (CVHEditor* page : pages)
        if (page && page->GetContainer()) page->GetContainer()->PostMessage(ui::WM_CLOSE);
}

bool CAnalysisCondPanes::LoadPickedFile(CGasAdsAnalysisCond& conditions, CFileSelectComboField& combo) {
    // Picking writes the line's text into the bound title: the conditions' own stays until a
    // load replaces it.
    const CStr own = conditions.GetComment();
    CFileSpec file;
    const bool picked = combo.GetSelectedFile(file);
    // The title is put back before `picked` is tested, so it is restored even when the combo
    // yields no file.
    conditions.SetComment(own);
    if (!picked) return false;
    int error = 0;
    if (conditions.LoadFromOtherFile(file, error)) return true;
    ReportErrorNumber(error, file.GetFullPath(), 2);
    combo.SetBoundText(own);
    return false;
}

void CAnalysisCondPanes::OpenAdsorptiveEditor(CLocalAdsorptiveCombo* combo, bool reenable) {
    CContainer* container = m_host.GetContainer();
    CAnalysisCondAdsorptiveData& record = m_conditions.GetAnalysisAdsorptive();
    if (!container) return;
    // When the pane is already open, the `combo` and `reenable` of this call are ignored; the
    // close callback keeps those of the call that opened it.
    if (const int existing = container->FindPane(record.GetEditorFormId()); existing >= 0) {
        container->ShowPane(existing, ui::SW_SHOWNORMAL);
        return;
    }
    const int index = container->AddPane(&m_host, &record);
    if (index < 0) return;
    CContainer* pane = container->GetPaneWnd(index);
    // A failed creation leaves the member null, so GetAdsorptiveEditor never reports a page that
    // was not made.
    m_adsorptiveEditor = record.CreateEditor(pane);
    if (!m_adsorptiveEditor) {
        container->DestroyPane(index);
        return;
    }
    m_adsorptivePane = pane;
    if (combo) combo->Enable(false);
    m_adsorptiveEditor->SetTitle(CStr(res::IDS_ANC_ADSORPTIVE_TITLE));
    // The token guards only this object. `combo` is a plain pointer, so it must still exist when
    // the editor closes while this object lives and `reenable` is set.
    m_adsorptiveEditor->SetEditorCallback([this, alive = std::weak_ptr<char>(m_alive), combo, reenable] {
        if (alive.lock()) OnAdsorptiveEditorClosed(combo, reenable);
    });
    container->FitPane(index);
    container->ShowPane(index, ui::SW_SHOWNORMAL);
    // Undone in OnAdsorptiveEditorClosed, or in the destructor if this object goes first.
    if (IContainerHost* host = IContainerHost::Get()) host->RegisterModeless(pane);
}

void CAnalysisCondPanes::OnAdsorptiveEditorClosed(CLocalAdsorptiveCombo* combo, bool reenable) {
    // The first call clears the pointer, so a repeated one does nothing.
    if (!m_adsorptiveEditor) return;
    if (IContainerHost* host = IContainerHost::Get(); host && m_adsorptivePane) host->UnregisterModeless(m_adsorptivePane);
    m_adsorptiveEditor = nullptr;
    m_adsorptivePane = nullptr;
    if (!reenable || !combo) return;
    // Reloaded before it is enabled, so the user never gets a usable combo with the old contents.
    combo->LoadControl();
    combo->Enable(true);
}

void CAnalysisCondPanes::CaptionPoButton() const {
    ui::Window* page = m_host.GetWindow();
    ui::Window* button = page ? page->GetDlgItem(kPoAndTButton) : nullptr;
    if (!button) return;
    const CStr caption(FormatFromResource(res::IDS_ANC_PO_BUTTON) % UT_GasPo().GetLabel());
    button->SetWindowText(caption.Str());
}

// Writes only to the conditions; pages already open are not told.
void CAnalysisCondPanes::ApplyRunStatus() {
    m_conditions.m_freeSpace.m_type = FreeSpaceEntered;
    m_conditions.m_poAndT.m_poOption = static_cast<PoEnum>(0);
    m_conditions.m_poAndT.m_tempOption = static_cast<TempEnum>(0);
}
