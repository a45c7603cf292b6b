#pragma once
// The part of every interactive report editor that shows the sample's isotherm with the edited
// kind's pressure range and point exclusions, and writes what the user drags or clicks there
// back into the kind and the sample's collected data before the editor recomputes.

#include "reporttypebase/GAD.h"
#include "reportwindows/interactive/CInteractive.h"

#include <cstdint>
#include <functional>
#include <memory>

class CContainer;
class CInteractiveSize;
class CPressureRange;
class CReportType;
class GADList;

class CInteractiveReport : public CInteractive {
public:
    enum : unsigned {
        kCmdUseAllSamples = 34025,
        kCmdGenerate = 34026,
        kCmdOverlays = 34027,
        kCmdImportPoreData = 34028,
        kCmdShowImported = 34029,
        kCmdEditImported = 34030,
        kCmdParameters = 34031,
    };
    // The range window's notification id.
    static constexpr int kIsothermWindowId = 0;

    // `frame` keeps the window size; it may be null.
    CInteractiveReport(CVHFormView* host, CContainer* frame, CReportType* kind, CReportType* isothermKind,
                       std::shared_ptr<GADList> list);
    ~CInteractiveReport() override;

    // Draws the isotherm and applies the kind's range once; `rangeLive` lets plain range
    // notifications through afterwards.
    void Recalculate(bool rangeLive);
    void RangeSelectionChanged(int slot, bool force, double low, double high, const SPointMask* mask) override;
    // A range chosen on the isotherm graph, applied: into the kind's pressure range here; editors
    // that keep another range, or draw markers from it, fill this in.
    virtual void ApplyGraphRange(double low, double high, const SPointMask* mask);
    // Limits in display units; the flags go into the first data set's current branch.
    void ApplyRangeToReport(CPressureRange& target, double low, double high, const SPointMask* mask);
    void OnUpdate() override;
    void SetInteractive(bool on);

    int AddMenuItems(ui::Menu* popup, int position) override;
    bool HandleCommand(unsigned id, ui::LParam lParam) override;
    void OnUnitSelectionChanged() override;
    ui::Window* GetFourthWindow() override;

    CReportGraphData* GetGraphItem() const { return m_graph.get(); }
    CReportGraphRangeWin* GetRangeWindow() const { return m_rangeWindow.get(); }
    CReportType* GetIsothermKind() const { return m_isothermKind; }
    CReportType* GetReportKind() const { return m_kind; }
    const std::shared_ptr<GADList>& GetDataSets() const { return m_list; }
    const GADFlagVector& GetExclusionFlagVector() const { return m_flags; }
    bool IsPoreDistributionKind() const;
    bool IsSampleStatus2() const;
    bool IsDataBehind() const;
    bool IsRangeLive() const { return m_rangeLive != 0; }
    bool UsesAbsolutePressures() const { return m_absolute != 0; }
    bool ReadsDesorption() const { return m_desorption != 0; }
    CInteractiveSize* GetSizeKeeper() const { return m_size.get(); }

    // What the sample document and the pore-distribution editors install: the choice of the
    // sample's overlay files (true when it changed; the new count out), and the import and
    // editing of imported pore data (34028, 34030; true on success or confirmation).
    using OverlayChooser = std::function<bool(IGADSample& sample, int& overlayCount)>;
    using PoreDataCommand = std::function<bool(CInteractiveReport& editor, unsigned command)>;
    static void SetOverlayChooser(OverlayChooser chooser);
    static void SetPoreDataCommand(PoreDataCommand command);

private:
    GAD* FirstDataSet() const;
    // The kind's range in display units.
    void RangeForDisplay(double& low, double& high) const;
    void MarkModified();

    CReportType* m_kind;
    CReportType* m_isothermKind;
    std::shared_ptr<GADList> m_list;
    GADFlagVector m_flags;
    std::uint8_t m_rangeLive = 0;
    std::uint8_t m_desorption = 0;
    std::uint8_t m_absolute = 0;
    std::shared_ptr<CReportGraphData> m_graph;
    std::shared_ptr<CReportGraphRangeWin> m_rangeWindow;
    std::unique_ptr<CInteractiveSize> m_size;
};
