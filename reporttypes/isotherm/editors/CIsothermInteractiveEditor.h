#pragma once
// The isotherm kind's interactive editor: the sample's isotherm live in two point graphs (the
// main and the second view of the plotted pressure), a marker on them that picks the pressure of
// one of the summary's single-point results, the sample mass, the Po and temperature page and
// the point imports. It is also the free-space page of the sample's collected data and listens
// to that data, so every edit redraws the graphs at once.

#include "conditions/editors/CGasCollFreespaceEditor.h"
#include "foundation/QuantityTypes.h"
#include "reporttypebase/CInteractiveReport.h"
#include "reportwindows/graph/CReportGraphPointWin.h"
#include "sampledocument/CGasAdsCollectedData.h"

#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>

class CGasAdsSample;
class CIsothermReportType;
class CReportGraphData;
class CSummaryReportType;
class CVHButtonField;
class CVHNumericEditField;
class CVHRadioField;

class CIsothermInteractiveEditor : public CGasCollFreespaceEditor,
                                   public ICollectedDataListener,
                                   public CInteractiveReport,
                                   public CReportGraphPointWinNotify {
public:
    static constexpr double kMarkerFactor = 0.6366197730950255;  // where the marker sits unpicked
    static constexpr std::int32_t kImportSampleStatus = 4;

    CIsothermInteractiveEditor(CIsothermReportType* isotherm, CSummaryReportType* summary, CGasAdsSample* sample,
                               std::shared_ptr<GADList> list, CContainer* container);
    ~CIsothermInteractiveEditor() override;

    // Reruns both kinds and refills both graphs and the text page.
    void Redraw();
    // Marks the editor modified, rebuilds the isotherm and redraws.
    void Apply();
    // Points from a "*.TXT" file / the clipboard into the collected data; see the Part's rules
    // for what each answers.
    bool OnImportFile();
    int OnImportClipboard();
    // The points of `in` (narrow text); the number imported.
    int ImportPoints(std::istream& in, const CFileSpec* source);
    // The collected data's Po and temperature page in a pane (brought forward when it exists).
    bool OnPoEditor();
    void OnMassChanged();
    // A final pick puts the summary's pressure at the nearest point or the automatic position.
    void PointMoved(int marker, bool final, double value) override;
    void OnCollectedDataChanged(CGasAdsCollectedData& data) override;
    void OnUpdate() override { Redraw(); }
    void FillTopTable(CLabelValueTable& table) override;
    void OnUnitSelectionChanged() override;
    void OnSizeHook(unsigned type, int cx, int cy) override;

    int GetSummarySelection() const { return m_selection; }
    double GetAutomaticMarker() const { return m_autoMarker; }
    int GetIsothermStatus() const { return m_status; }
    CReportGraphData* GetGraph(int which) const { return m_graphs[which].get(); }
    CReportGraphPointWin* GetPointWindow(int which) const { return m_windows[which].get(); }
    CIsothermReportType* GetIsothermReport() const { return m_isotherm; }

private:
    // Feature 8206 on a sample still collecting (kind 2): its entered free spaces (mode 2), Po
    // and bath temperature go to the collected data on opening; Apply writes the free spaces
    // typed here back.
    bool IsCollectingSample() const;
    void TakeCollectingSampleConditions();
    int OnPlotChanged(zEvent*);
    int OnSelectionChanged(zEvent*);
    int OnPoClicked(zEvent*);
    int OnImportFileClicked(zEvent*);
    int OnImportClipboardClicked(zEvent*);
    int OnMassEdited(zEvent*);
    void RebuildStatus();
    void RefreshTextPage();
    void PlaceMarkers();

    CIsothermReportType* m_isotherm;
    CSummaryReportType* m_summary;
    CGasAdsSample* m_sample;
    CGasAdsCollectedData* m_collected;
    std::shared_ptr<GADList> m_list;
    CVHRadioField* m_pPlot = nullptr;
    CVHRadioField* m_pSelection = nullptr;
    CVHButtonField* m_pPoButton = nullptr;
    CVHButtonField* m_pImportFile = nullptr;
    CVHButtonField* m_pImportClipboard = nullptr;
    CVHNumericEditField* m_pMass = nullptr;
    std::int32_t m_selection = 0;
    double m_autoMarker = 0.0;
    int m_status = 0;
    DSampleMass m_mass;
    std::array<std::shared_ptr<CReportGraphData>, 2> m_graphs;
    std::array<std::shared_ptr<CReportGraphPointWin>, 2> m_windows;
};
