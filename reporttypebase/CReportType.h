#pragma once
// The base of every gas-adsorption report kind: its settings are a section of a sample's report
// options (or, for the prototypes, of the template file), and given the data sets of a report
// request it computes its results (DoPlotReport) and lays out its parts on report pages for
// the report generator, the report windows and the interactive editors.

#include "report/model/CPressureRange.h"
#include "report/model/CReportTypeBase.h"
#include "reporttypebase/COldReportConverter.h"
#include "reporttypebase/CReportLegacyImporter.h"
#include "reporttypebase/GADList.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

class CDataArchive;
class CFileSpec;
class CPressureTableBase;
class CReportGraphCurve;
class CReportGraphData;
class CReportModel;
class CVHEditorBase;

// What a run remembers of its data sets: the failure byte of the last DoPlotReport and one
// flag a data set for the first 26. A data set past them still fails the run, but has no flag.
struct SDataSetFailures {
    static constexpr std::size_t kFlagCount = 26;

    void Clear();
    void MarkFailed(std::size_t index);
    // False past the flags.
    bool IsFailed(std::size_t index) const { return index < kFlagCount && perIndex[index] != 0; }

    std::uint8_t failed = 0;
    std::array<std::uint8_t, kFlagCount> perIndex{};
};

// What the report-pressures dialogs get: the editor's window, the owning sample's data set
// (null outside a sample), the kind, its range and, for the BET form, the second container
// (the report pressure table) and its switch.
struct SReportPressuresRequest {
    ui::Window* parent = nullptr;
    GAD* dataSet = nullptr;
    ReportID reportId = 0;
    CStr reportName;
    CPressureRange* range = nullptr;
    CDataContainer* second = nullptr;
    std::uint16_t* value = nullptr;
};

class CReportType : public CReportTypeBase {
public:
    // The file-level form (prototypes): the section in the file of `spec`. The most derived
    // constructor calls Reload once its object is whole.
    CReportType(const CFileSpec& spec, std::int32_t access, int constructionValue);
    // A section of `owner`'s document (a sample's report options).
    CReportType(CCoordSubset* owner, int constructionValue);
    ~CReportType() override;

    // Measures the options template first (a template that cannot be made creates nothing).
    virtual bool CreateOptionsEditor(ui::Window* parent);
    bool OpenOptionsEditor(ui::Window* parent) { return CreateOptionsEditor(parent); }
    // The kind's settings as report rows for the options report, below `previous`.
    virtual CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                                    CReportDataItemBase* previous);
    // The settings-listing slot of every data object is this kind's options listing.
    CReportDataItemBase* AddReportRows(CReportPageData* page, std::int32_t id, const CBaseReport* reportData,
                                       CReportDataItemBase* resultItem) final;

    // The kind's own operations, in the order the report generator and the editors meet them.
    virtual CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                                CReportDataItemBase* previous);
    virtual std::int32_t GetSampleCount(const GADList& list) const;
    virtual bool OverlaysSamples() const { return false; }
    virtual CStr GetPartTitle(int part) const;
    // What the user changes so that the kind, with no part to print, prints one: by default
    // tick one of its parts on its options page.
    virtual CStr GetNothingToPrintAdvice() const;
    virtual void SetUseAllSamples(bool on) { m_useAllSamples = on ? 1 : 0; }
    virtual void SetShowImportedOverlays(bool on) { m_showImportedOverlays = on ? 1 : 0; }
    virtual bool CreateInteractiveEditor(ui::Window* parent, CReportType* isothermKind, std::shared_ptr<GADList> list,
                                         int editorIndex);
    virtual CReportDataItemBase* AppendValidationDetails(CReportPageData& page, CReportModel& model, GADList& list,
                                                         CReportDataItemBase* previous);
    virtual bool HasValidation() const { return false; }
    // True when a check failed.
    virtual bool Validate(GADList& list) = 0;
    // Validate for another page (the validation report's, the notice above a part): whatever
    // calculation the checks run leaves the kind's error texts as its own run left them.
    bool ValidateQuietly(GADList& list);
    virtual void MarkSelectedForSummary(bool selected);
    void MarkSelectedInLegacyOptions(bool selected) override { MarkSelectedForSummary(selected); }
    virtual std::unique_ptr<COldReportConverter> CreateOldConverter();
    // The kind's importer of older instruments' settings; most kinds keep none.
    virtual std::unique_ptr<CReportLegacyImporter> CreateLegacyImporter() { return nullptr; }
    virtual bool DoPlotReport(GADList& list, std::int32_t sampleCount) = 0;

    std::uint16_t HasOptions() const override { return 1; }

    // The isotherm kind's live isotherm, drawn by the interactive editors' controller; other
    // kinds draw none. Each answers its curves.
    virtual int BuildSimpleInteractiveGraph(CReportGraphData& /*graph*/, const GADList& /*list*/, bool /*adsorptionFirst*/,
                                            bool /*relative*/, bool /*allSamples*/) {
        return 0;
    }
    virtual int UpdateSimpleInteractiveGraph(CReportGraphData& /*graph*/, const GADList& /*list*/, bool /*absolute*/,
                                             int /*count*/, bool /*adsorptionFirst*/) const {
        return 0;
    }

    // One styled curve of data set `series`: palette colour and marker, optionally a fit line
    // (coefficients set later) and a companion curve for the points left out of the fit.
    CReportGraphCurve* AddGraphCurve(CReportGraphData& graph, const CStr& title, std::int32_t xColumn,
                                     std::int32_t yColumn, std::uint16_t series, int companion, bool withLine,
                                     std::uint16_t variant) const;
    // The "%s not generated." notice when DoPlotReport fails; else `previous`.
    CReportDataItemBase* AddNotGeneratedNotice(GADList& list, CReportPageData& page, CReportDataItemBase* previous);
    // The validation notice when the validation report covers the kind and a check failed.
    CReportDataItemBase* AppendExtraItem(GADList& list, CReportPageData& page, CReportDataItemBase* previous);
    bool IsCheckedByValidation(const GADList& list) const;
    // The report-pressures dialog on the kind's range and exclusions (and, given, a second
    // container and its switch); Cancel puts back what the dialog changed.
    void EditReportPressures(CVHEditorBase* editor, CDataContainer* second, std::uint16_t* value);
    // The snapshot form: the record, then the kind's exclusion flag of every collected row.
    void SerializeWithExclusions(CDataArchive& archive);
    // A new data set of the sample that owns this kind's report options; null outside one.
    std::unique_ptr<GAD> GetOwnerDataSet() const;

    // A density conversion factor that turns amounts into liquid volumes, and the reason given
    // when one does not.
    static bool IsUsableDensityFactor(double factor) { return factor > 0.0 && std::isfinite(factor); }
    static CStr GetDensityFactorReason();

    static std::vector<bool> CollectExclusionFlags(const CPressureTableBase& table, ReportID reportId);
    static void ApplyExclusionFlags(CPressureTableBase& table, ReportID reportId, const std::vector<bool>& flags);

    CPressureRange* GetPressureRange() override { return &range; }

    bool UsesAllSamples() const { return m_useAllSamples != 0; }
    bool ShowsImportedOverlays() const { return m_showImportedOverlays != 0; }

    // The validation kind's check setting for a report id; false until that kind installs it.
    using ValidationCheck = std::function<bool(const CReportTypeBase& validationKind, ReportID reportId)>;
    static void SetValidationCheck(ValidationCheck check);
    // Runs a report-pressures dialog; true when confirmed. Installed with the kinds' editors;
    // until then the request is cancelled.
    using ReportPressuresDialog = std::function<bool(SReportPressuresRequest& request)>;
    static void SetReportPressuresDialog(ReportPressuresDialog dialog);

    CPressureRange range;

protected:
    // Whether the dialog template can be made (measured under the main window); a template that
    // cannot logs 1771. Every editor of a kind asks this before it creates anything.
    static bool CanCreateTemplate(unsigned templateId);

    // The run over a report's data sets (DoPlotReport of the kinds that compute one data set
    // after another). What one data set came to:
    enum class EDataSetOutcome : std::uint8_t {
        Usable,
        // The data set gets its flag; a failed primary data set fails the run.
        Failed,
        // As Failed, without a flag of its own.
        FailedUnflagged,
        // Flagged, and the run goes on even when it is the primary data set.
        FailedGoesOn,
    };
    // False, with the no-sample-data error, for a run of no data sets or of more than `limit`.
    bool AcceptsDataSetCount(std::int32_t count, std::int32_t limit = 65535);
    // Calls `compute(dataSet, index)` for the first `count` data sets of `list` in order and keeps
    // what failed: `failed` for any, `flags` one a data set (a data set past them sets `failed`
    // alone); both are cleared first. False when the primary data set fails the run, which then
    // ends there.
    template <class Compute>
    static bool RunDataSets(GADList& list, std::int32_t count, std::uint8_t& failed, std::span<std::uint8_t> flags,
                            Compute&& compute);
    template <class Compute>
    static bool RunDataSets(GADList& list, std::int32_t count, SDataSetFailures& failures, Compute&& compute) {
        return RunDataSets(list, count, failures.failed, failures.perIndex, std::forward<Compute>(compute));
    }
    // The heading before a data set's messages in the error list: the primary data set's text,
    // or an overlay's announcement and its sample file's path. This form adds it every run.
    void AddDataSetHeading(const GAD& dataSet, std::size_t index);
    // This form adds a heading once for the object's life: `primaryNotice` and `overlayNotices`
    // keep what went in (an overlay heading past their places goes in every run).
    void AddDataSetHeading(const GAD& dataSet, std::size_t index, CStr& primaryNotice, std::span<CStr> overlayNotices);
    // The notice after a data set computed: every run, or with its store once for the object's life.
    void AddResultNotice();
    void AddResultNotice(CStr& resultNotice);
    // Whether the data set's density conversion factor (liquid volume per cm³ STP) turns amounts
    // into volumes: a finite value above 0. When it does not, the reason the BJH and DH kinds
    // give goes to the error list and the answer is false.
    bool AcceptsDensityFactor(const GAD& dataSet);

private:
    void BindSerializer();

    std::uint8_t m_useAllSamples = 1;
    std::uint8_t m_showImportedOverlays = 1;
};

template <class Compute>
bool CReportType::RunDataSets(GADList& list, std::int32_t count, std::uint8_t& failed, std::span<std::uint8_t> flags,
                              Compute&& compute) {
    failed = 0;
    for (std::uint8_t& flag : flags) flag = 0;
    for (std::int32_t i = 0; i < count; ++i) {
        const auto index = static_cast<std::size_t>(i);
        const EDataSetOutcome outcome = compute(list.GetAt(static_cast<std::uint16_t>(i)), index);
        if (outcome == EDataSetOutcome::Usable) continue;
        failed = 1;
        if (outcome != EDataSetOutcome::FailedUnflagged && index < flags.size()) flags[index] = 1;
        if (index == 0 && outcome != EDataSetOutcome::FailedGoesOn) return false;
    }
    return true;
}

// The title resource of a report id, 0 for an id without one; the sample log's follows the
// user-rights option at the call.
unsigned GetReportKindTitleId(ReportID reportId);
