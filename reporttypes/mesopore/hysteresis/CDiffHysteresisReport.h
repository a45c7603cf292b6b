#pragma once
// The difference-hysteresis report (report 128): one DFT fit per hysteresis scan of the first
// data set (the adsorption branch below the scan's lowest pressure followed by the scan), the
// loop difference of neighbouring scans, and its parts: the totals and model sentences, the
// density and difference maps over (pore width, scan upper width), and the scan distributions.
// Stored as record version 1: four part flags, the smoothing and the model choice.

#include "reporttypebase/CReportType.h"
#include "reporttypes/dft/calc/CDFTCalc.h"
#include "reporttypes/dft/models/CDFTModelSpec.h"
#include "reporttypes/dft/models/CDFTRegularization.h"
#include "reporttypes/mesopore/hysteresis/CDFTZandroviCalc.h"

#include <cstdint>
#include <memory>
#include <vector>

class CLabelValueTable;
class CReportGraphData;

// The map of a loop difference into a graph's series block (made by SetupDensityGraph): x the
// distinct bin upper edges, one value column a bin list (density for mode 1, difference for 2)
// placed at the list's scan upper width, and the totals as the subtitle when the loop is done.
void FillDensityBlock(CReportGraphData& graph, const CDFTZandroviCalc& loop, int mode);

class CDiffHysteresisReport : public CReportType {
public:
    static constexpr ReportID kReportId = 128;
    static constexpr std::uint16_t kSubsetId = 345;
    static constexpr std::uint8_t kVersion = 1;

    enum EPartKind : int { ePartSummary = 0, ePartDensity = 1, ePartDifference = 2, ePartScans = 3 };
    enum EMapMode : int { eMapDensity = 1, eMapDifference = 2 };

    CDiffHysteresisReport(const CFileSpec& spec, std::int32_t access);
    explicit CDiffHysteresisReport(CCoordSubset* owner);
    ~CDiffHysteresisReport() override;

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override;
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    CStr GetClassName() const override { return u"CDiffHysteresisReport"; }
    CStr GetReportName() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override { return new CDiffHysteresisReport(owner); }

    // The options page (5103) in the report options, the interactive editor (5104) in the
    // report window, and the options dialog over it (true for OK).
    bool CreateOptionsEditor(ui::Window* parent) override;
    bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                 int editorIndex) override;
    bool RunOptionsDialog(CVHEditorBase* callingEditor);
    bool RunInteractiveDialog(ui::Window* parent, int argument) override;

    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;
    std::uint16_t GetPartCount() const override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    CStr GetPartTitle(int part) const override;
    // The kind of part `part` (the part-th set flag); kind 0 for an index past them.
    int GetPartKind(int part) const;
    bool Validate(GADList&) override { return false; }

    // Fits every scan of the first data set, then compares them.
    bool DoPlotReport(GADList& list, std::int32_t count) override;
    // The composite isotherm of scan `scan` with the options of the data set's own report of
    // this kind; an empty input without one.
    void BuildScanInput(CDFTCalcInput& input, const GAD& dataSet, std::uint32_t scan) const;
    // Fewer than two scan fits, or more than one of them failed.
    bool HasCalcFailure() const;

    void AddSummaryRows(CLabelValueTable& table) const;
    void AddModelRows(CLabelValueTable& table) const;
    void SetupDensityGraph(CReportGraphData& graph, int mode) const;
    void FillDensityData(CReportGraphData& graph, int mode) const;
    void SetupScanGraph(CReportGraphData& graph) const;
    // Every scan for `scan` -1; else scans `scan` - 1 and `scan` and the scan's density.
    void AddScanCurves(CReportGraphData& graph, int scan) const;

    const std::vector<std::shared_ptr<const CDFTCalc>>& GetScanCalcs() const { return m_scanCalcs; }
    const CDFTZandroviCalc& GetLoopCalc() const { return *m_loopCalc; }

    CDFTRegularization m_regularization;
    CDFTModelSpec m_model;
    bool m_showSummary = true;
    bool m_showDensityGraph = true;
    bool m_showDifferenceGraph = true;
    bool m_showScanGraph = true;

private:
    std::vector<std::shared_ptr<const CDFTCalc>> m_scanCalcs;
    std::shared_ptr<const CDFTZandroviCalc> m_loopCalc;
};
