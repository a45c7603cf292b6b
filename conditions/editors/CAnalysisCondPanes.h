#pragma once
// What the two analysis-conditions editors share: the section pages they open in panes of their
// document window (one pane per template), the adsorptive record's editor pane, loading other
// conditions from a picked file, and the Po and T button's caption.
//
// Close callbacks hold a weak token of this object: a page closing after its opener has gone
// (the opener's own destruction closes its panes) calls nothing.

#include "foundation/CStr.h"

#include <functional>
#include <memory>

class CContainer;
class CFileSelectComboField;
class CGasAdsAnalysisCond;
class CLocalAdsorptiveCombo;
class CVHEditor;

class CAnalysisCondPanes {
public:
    static constexpr int kPoAndTButton = 11512;

    CAnalysisCondPanes(CVHEditor& host, CGasAdsAnalysisCond& conditions);
    ~CAnalysisCondPanes();
    CAnalysisCondPanes(const CAnalysisCondPanes&) = delete;
    CAnalysisCondPanes& operator=(const CAnalysisCondPanes&) = delete;

    using MakePage = std::function<CVHEditor*(CContainer* pane)>;
    // The open pane of `templateId` is shown; else a pane keyed by the host is added, the template
    // measured and the page made in it by `make`. A page made while `kept` is given is
    // remembered there until it closes. Nothing is made without a document window or a template.
    void Open(int templateId, const MakePage& make, CVHEditor** kept);
    // The section pages both editors open alike (templates by the same features); the
    // equilibration page is kept in `kept`, the backfill page takes the caller's template.
    void OpenPreparation();
    void OpenFreeSpace();
    void OpenEquilibration(CVHEditor** kept);
    void OpenBackfill(int templateId);
    // The pane of `templateId`, or null.
    CContainer* FindPane(int templateId) const;
    // Hands the absolute-pressure switch to an open page by its kind: the table and the option
    // pages switch their absolute mode, the Po and T pages their restricted mode.
    static void TellAbsolutePressures(CVHEditor* page, bool absolute);
    // Posts WM_CLOSE to the pane frame of each open page in `pages`.
    static void PostClose(std::initializer_list<CVHEditor*> pages);

    // Loads `conditions` from the file just picked in `combo`; true when loaded. A failure is
    // reported, changes nothing and puts the conditions' own title back into the combo.
    static bool LoadPickedFile(CGasAdsAnalysisCond& conditions, CFileSelectComboField& combo);

    // The analysis adsorptive's editor in its pane (shown again when open); `combo` is disabled
    // while it is open and, when `reenable`, refreshed and enabled again when it closes.
    void OpenAdsorptiveEditor(CLocalAdsorptiveCombo* combo, bool reenable);
    CVHEditor* GetAdsorptiveEditor() const { return m_adsorptiveEditor; }

    // Button 11512's caption: text 6803 with the Po unit's label.
    void CaptionPoButton() const;
    // Status word 4: the free-space type 2 and both Po and T choices 0.
    void ApplyRunStatus();

private:
    void OnAdsorptiveEditorClosed(CLocalAdsorptiveCombo* combo, bool reenable);

    CVHEditor& m_host;
    CGasAdsAnalysisCond& m_conditions;
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
    CVHEditor* m_adsorptiveEditor = nullptr;
    CContainer* m_adsorptivePane = nullptr;
};
