#pragma once
// The DFT kinds' interactive editors: the options beside the isotherm with its fit range, the
// distribution of the first data set and the fit against the smoothing value, whose marker picks
// the smoothing. Fits are long, so the editor computes one at once and queues a job that computes
// one more per idle pass, refreshing the graphs after each.

#include "datafiles/CInteruptFunc.h"
#include "report/model/CReportGraphData.h"
#include "reporttypebase/CInteractiveReport.h"
#include "reporttypes/dft/editors/CDFTReportEditor.h"
#include "reportwindows/graph/CReportGraphPointWin.h"

#include <cstdint>
#include <memory>

class CDFTCalculationInterupt;
class CPressureRange;
class CReportGraphCurve;
class CVHRadioField;
class GADList;
struct SInterruptQueue;

class CDFTInteractiveBase : public CDFTReportEditor, public CInteractiveReport, public CReportGraphPointWinNotify {
public:
    ~CDFTInteractiveBase() override;

    // Restarts the job when both calculation lists are empty, then refreshes.
    virtual void Recalculate();
    virtual void SetUpIsothermGraph() = 0;
    virtual void RefreshResults();

    void OnModelSpecChanged() override { Recalculate(); }
    void OnUserSmoothingChanged() override;
    void OnSmoothingChoiceChanged() override { RefreshResults(); }
    // The report window's update request.
    void OnUpdate() override { Recalculate(); }
    void OnUnitSelectionChanged() override { CInteractiveReport::OnUnitSelectionChanged(); }
    void OnSizeHook(unsigned, int cx, int cy) override { LayoutWindows(cx, cy); }
    void PointMoved(int marker, bool final, double value) override;
    void OnPointChanged(int marker, double value);

    // Called by the job when it ends by itself: the handle must not outlive it.
    void OnJobEnded(CDFTCalculationInterupt* job);

    CDFTCalculationInterupt* GetCalcJob() const { return m_calcJob; }
    CReportGraphData& GetResultGraph() { return m_resultGraph; }
    CReportGraphData& GetSmoothingGraph() { return m_smoothingGraph; }
    CReportGraphWin& GetResultWindow() { return *m_resultWindow; }
    CReportGraphPointWin& GetSmoothingWindow() { return *m_smoothingWindow; }
    const std::shared_ptr<GADList>& GetEditedDataSets() const { return m_dataSets; }
    // "RestrictUser": drags, marker moves and exclusions show but store nothing.
    bool IsDisplayOnly() const { return m_displayOnly; }

protected:
    CDFTInteractiveBase(int templateId, CDFTReportType* reportType, std::shared_ptr<GADList> list, CContainer* container,
                        ui::Window* host);
    // The rest of the construction, once the derived part stands (it calls SetUpIsothermGraph).
    void FinishConstruction();

    void SetUpWindows();
    void PrepareIsothermGraph();
    void BuildIsothermCurves();
    void LoadExcludedFlags();
    void LayoutWindows(int cx, int cy);
    void StartCalculation();
    void RemoveQueuedJob();
    // Marks the points of `curve` inside [low, high] that `flags` leave in (null: all).
    void MarkUsedPoints(std::size_t curve, double low, double high, const GADFlagVector* flags);
    // The range window shows [low, high] with `flags` as its mask.
    void ShowRange(double low, double high, const GADFlagVector& flags);
    // The branch's flags buffer.
    GADFlagVector& BranchFlags();
    GAD* FirstDataSet() const;
    bool IsIsothermReady() const;

    // The isotherm report, whose points the isotherm graph shows.
    static constexpr ReportID kIsothermReportId = 102;
    // The range window's point mask as a branch's flags and back.
    static SPointMask MaskOf(const GADFlagVector& flags);
    static GADFlagVector FlagsOf(const SPointMask& mask);
    // A branch of the data set as the isotherm report reads it, in internal units (the axes convert).
    static void FillBranch(CReportGraphCurve& curve, const GAD& dataSet, int branch, const CPressureRange& range);
    // The window redraws its graph's new ranges.
    static void Notify(CReportGraphWin& window);

    CDFTReportType* m_dftReportType;
    std::shared_ptr<GADList> m_dataSets;
    CDFTCalculationInterupt* m_calcJob = nullptr;
    CReportGraphData m_resultGraph;
    std::shared_ptr<CReportGraphWin> m_resultWindow;
    CReportGraphData m_smoothingGraph;
    std::shared_ptr<CReportGraphPointWin> m_smoothingWindow;
    GADFlagVector m_adsorptionFlags;
    GADFlagVector m_desorptionFlags;
    bool m_displayOnly = false;
    bool m_constructed = false;
};

// The pore-size and surface-energy kinds (template 5457).
class CDFTSingleInteractiveEditor : public CDFTInteractiveBase {
public:
    CDFTSingleInteractiveEditor(CDFTReportType* reportType, std::shared_ptr<GADList> list, CContainer* container,
                                ui::Window* host = nullptr);

    void SetUpIsothermGraph() override;
    void RefreshResults() override;
    void RangeSelectionChanged(int slot, bool final, double low, double high, const SPointMask* mask) override;
    void OnRangeChanged(bool accepted, double low, double high, const SPointMask* mask);
    void SetPressureRange(double low, double high, const SPointMask* mask);

private:
    void MarkIsothermCurves(double low, double high);
};

// The dual-model kind (template 5469): the range of either isotherm, only data set 0 fitted.
class CDFTDualInteractiveEditor : public CDFTInteractiveBase {
public:
    enum EIsothermSelection : std::uint16_t { eIsothermFirst = 0, eIsothermSecond = 1 };

    CDFTDualInteractiveEditor(CDFTReportType* reportType, std::shared_ptr<GADList> list, CContainer* container,
                              ui::Window* host = nullptr);

    void SetUpIsothermGraph() override;
    void RefreshResults() override;
    void RangeSelectionChanged(int slot, bool final, double low, double high, const SPointMask* mask) override;
    void OnRangeChanged(bool accepted, double low, double high, const SPointMask* mask);
    void SetPressureRange(double low, double high, const SPointMask* mask);
    int OnIsothermSelectionChanged(zEvent* event);

    std::uint16_t GetIsothermSelection() const { return m_isothermSelection; }

private:
    void FillFirstPoints(CReportGraphCurve& curve) const;
    void FillSecondPoints(CReportGraphCurve& curve) const;

    std::uint16_t m_isothermSelection = eIsothermFirst;
    CVHRadioField* m_selectionField = nullptr;
};

// One idle step: the next calculation of the editor's report, then the editor's refresh.
class CDFTCalculationInterupt : public CInteruptFunc {
public:
    CDFTCalculationInterupt(CDFTInteractiveBase* editor, CDFTReportType* reportType, std::shared_ptr<GADList> list)
        : m_editor(editor), m_reportType(reportType), m_list(std::move(list)) {}
    ~CDFTCalculationInterupt() override;

    CInteruptFunc* RunStep() override;
    // The editor is going: the job must not call it any more.
    void Detach() { m_editor = nullptr; }

private:
    // Tells the editor (when there still is one) and deletes the job.
    CInteruptFunc* End();

    CDFTInteractiveBase* m_editor;
    CDFTReportType* m_reportType;
    std::shared_ptr<GADList> m_list;
};

// The idle queue the editors' jobs go into; null outside the program.
SInterruptQueue* DFTIdleQueue();
