/*
 * Builds the summary page: it runs the sample's other report kinds quietly, collects their figures
 * and lays them out as a chain of tables. SummaryRun holds the kinds and remembers the outcome of
 * each run, so every section and pass/fail test can ask for the same kind without running it
 * again. MakeReportPart goes through the groups in page order, and each group makes its table only
 * when it has a row and then hangs it below the last item. Figures that were asked for but failed
 * are gathered on the way and listed with their reasons ahead of the pass/fail table.
 */
#include "reporttypes/summary/CSummaryReportType.h"

#include "datafiles/CSampleInformationBase.h"
#include "foundation/AnalysisQuantityTypes.h"
#include "foundation/CUnitSelection.h"
#include "foundation/MessageFormat.h"
#include "foundation/QuantityTypes.h"
#include "foundation/UnitCatalogue.h"
#include "report/model/CLabelValueTable.h"
#include "report/model/CReportTableData.h"
#include "report/model/CReportPageData.h"
#include "report/model/CReportTextData.h"
#include "report/model/ItemRect.h"
#include "reporttypes/summary/SummarySources.h"
#include "reporttypes/surface/alphas/CAlphaSReportType.h"
#include "reporttypebase/ReportTextHelpers.h"
#include "reporttypes/surface/bet/CBETReportType.h"
#include "reporttypes/surface/freundlich/CFreundlichReportType.h"
#include "reporttypes/surface/langmuir/CLangmuirReportType.h"
#include "reporttypes/surface/temkin/CTemkinReportType.h"
#include "reporttypes/surface/tplot/CTPlotReportType.h"
#include "resources/ids/SummaryReport.h"
#include "sampledocument/CGasAdsSample.h"

#include <boost/format.hpp>

#include <limits>
#include <map>
#include <optional>
#include <vector>

namespace {

// Added to the running item identifier for each table group that counts, up to the DFT items.
constexpr std::int32_t kIdentifierStep = 10;
constexpr std::int32_t kRadiusChoice = 30;

// Slots into kGatheredIds and into the arrays of SummaryRun. The count has to stay last, as it
// gives those arrays their size.
enum EGathered : int {
    kBET, kLangmuir, kTPlot, kBJHAd, kBJHDes, kDHAd, kDHDes, kDubinin, kFreundlich, kTemkin, kAlphaS,
    kDFTPoreSize, kDFTSurfaceEnergy, kHK, kMP, kDFTDualModel, kGatheredCount
};

// In the order of EGathered: slot 5, kDHAd, has id 120. A slot inserted in one list and not at the
// same place in the other would pair kinds with wrong ids.
constexpr ReportID kGatheredIds[kGatheredCount] = {103, 104, 105, 106, 107, 120, 121, 109,
                                                   113, 114, 116, 118, 119, 108, 110, 125};

// A kind of the expected class: the surface kinds by their own class, the later folders' through
// the installed sources.
bool IsExpectedClass(int slot, CReportType* kind) {
    switch (slot) {
    case kBET: return dynamic_cast<CBETReportType*>(kind) != nullptr;
    case kLangmuir: return dynamic_cast<CLangmuirReportType*>(kind) != nullptr;
    case kTPlot: return dynamic_cast<CTPlotReportType*>(kind) != nullptr;
    case kFreundlich: return dynamic_cast<CFreundlichReportType*>(kind) != nullptr;
    case kTemkin: return dynamic_cast<CTemkinReportType*>(kind) != nullptr;
    case kAlphaS: return dynamic_cast<CAlphaSReportType*>(kind) != nullptr;
    default: break;
    }
    // Without an installed check these kinds are refused, and the page then treats them as absent
    // from the sample.
    const auto& check = SummarySources().isExpectedClass;
    return check && check(*kind, kGatheredIds[slot]);
}

CStr Fill(unsigned formatId, std::initializer_list<CStr> arguments) {
    // With the error bits off, a text whose placeholders do not match the arguments in number
    // still gives a label instead of an exception. The arguments fill the placeholders in the
    // order given.
    boost::wformat format = FormatFromResource(formatId);
    format.exceptions(boost::io::no_error_bits);
    for (const CStr& a : arguments) format % a;
    return CStr(format);
}

// A table made on the page when its first row comes, so an empty group leaves nothing behind.
class LazyTable {
public:
    LazyTable(CReportPageData& page, unsigned title) : m_page(page), m_title(title) {}
    // The first call puts the table on the page, so call it only when a row follows.
    CLabelValueTable& Get() {
        if (!m_table) m_table.emplace(&m_page, CTableCellText(CStr(m_title), {}), 75, 775);
        return *m_table;
    }
    bool Shown() const { return m_table.has_value(); }
    // Moves the chain on to this table, or leaves it alone when no row came. Call it once, after
    // the group's rows.
    void Attach(CReportDataItemBase*& chain) {
        if (m_table) chain = m_table->GetItem(chain);
    }

private:
    CReportPageData& m_page;
    unsigned m_title;
    std::optional<CLabelValueTable> m_table;
};

// One page's gathered kinds: each run at most once and quietly, so that each kind's own pages,
// made before or after this one, show what its own run left.
class SummaryRun {
public:
    // Looks up the kinds in the first data set alone. A kind of an unexpected class is left null,
    // just like a missing one, so later code has a single case to test.
    explicit SummaryRun(GADList& list) : m_list(list) {
        const GAD& first = list.GetAt(0);
        for (int slot = 0; slot < kGatheredCount; ++slot) {
            CReportType* kind = first.FindReportType(kGatheredIds[slot]);
            if (!kind || !IsExpectedClass(slot, kind)) continue;
            m_kinds[slot] = kind;
            // The quiet run lasts as long as this object, so the object has to outlive each use
            // the page makes of the kind's results.
            m_quiet[slot].emplace(*kind);
        }
    }
    // Each kind has one quiet run bound to this object's lifetime; a copy would bind a second one
    // to the same kind.
    SummaryRun(const SummaryRun&) = delete;
    SummaryRun& operator=(const SummaryRun&) = delete;

    CReportType* Kind(int slot) const { return m_kinds[slot]; }
    template <class T>
    T* As(int slot) const {
        // Null for an empty slot too, since casting a null pointer gives null.
        return dynamic_cast<T*>(m_kinds[slot]);
    }
    // The kind exists and its calculation succeeded.
    bool Ok(int slot) {
        CReportType* kind = m_kinds[slot];
        if (!kind) return false;
        if (!m_ran[slot]) {
            // Marked whatever the outcome will be, so a failed kind is not run again by the next
            // question about it.
            m_ran[slot] = true;
            // The run's texts are kept for the reason a failed figure gives. The run starts from
            // an empty list (some kinds clear theirs as they start, so a count of what was there
            // before would cut into this run's texts); the quiet run puts the kind's own list
            // back when the page is done.
            kind->ClearErrors();
            kind->SetCollectErrors(true);
            m_ok[slot] = kind->DoPlotReport(m_list, kind->GetSampleCount(m_list));
            kind->SetCollectErrors(false);
            // Copied now, because the kind's own list comes back when the quiet run ends.
            m_texts[slot] = kind->GetErrorTexts();
        }
        return m_ok[slot];
    }
    // Why the kind's calculation failed: the first text of its run that is no notice or heading.
    CStr Reason(int slot) {
        // Makes sure the run has happened, so the texts exist even when no one has asked for the
        // kind before.
        Ok(slot);
        const CStr primary(res::IDS_SUM_KIND_PRIMARY_NOTICE), computed(res::IDS_SUM_KIND_RESULT_NOTICE),
            overlay(res::IDS_SUM_KIND_OVERLAY_NOTICE), overlayPrefix(res::IDS_SUM_KIND_OVERLAY_PREFIX);
        for (const CStr& text : m_texts[slot]) {
            const std::u16string& t = text.Str();
            // The empty test has to stay in front, as back() on an empty string is undefined. A
            // text ending in a colon counts as a heading.
            if (t.empty() || text == primary || text == computed || text == overlay || t.starts_with(overlayPrefix.Str()) ||
                t.back() == u':')
                continue;
            return text;
        }
        // Reached when the run left no text, or only notices and headings.
        return CStr(res::IDS_SUM_NO_RESULT);
    }
    bool PoreFigures(int slot, SSummaryPoreFigures& figures) {
        const auto& source = SummarySources().poreFigures;
        // Ok comes first because it also proves the slot is filled before the pointer is followed.
        // The figures mean something only when the answer is true.
        return Ok(slot) && source && source(*m_kinds[slot], figures);
    }

private:
    GADList& m_list;
    CReportType* m_kinds[kGatheredCount] = {};
    std::optional<CReport::QuietRun> m_quiet[kGatheredCount];
    // Tells "not run yet" from "run and failed", which m_ok alone could not.
    bool m_ran[kGatheredCount] = {};
    bool m_ok[kGatheredCount] = {};
    std::vector<CStr> m_texts[kGatheredCount];
};

// Gives 0 when the sample is of another class or has no information. ComputeNanoparticleSize turns
// that 0 into a size of 0, which the page shows as not available.
double SampleDensity(const GAD& dataSet) {
    const auto* sample = dynamic_cast<const CGasAdsSample*>(dataSet.GetSample());
    const CSampleInformationBase* information = sample ? sample->GetSampleInformation() : nullptr;
    return information ? information->massInfo.density.Get() : 0.0;
}

} // namespace

// Each group follows one pattern: test the include flag, ask the run for figures, add rows or note
// a reason, then attach the table. Testing the flag first keeps kinds outside the fixed list below
// from being run when nobody wants them.
CReportDataItemBase* CSummaryReportType::MakeReportPart(int part, CReportModel& model, CReportPageData& page,
                                                        GADList& list, CReportDataItemBase* previous) {
    (void)part;
    // Figures of an earlier page must never reach this one.
    ClearWorkingResults();
    // Declared ahead of everything that reads a kind, so the kinds keep their results until the
    // page is complete.
    SummaryRun run(list);
    const GAD& first = list.GetAt(0);
    // These seven run whether or not their rows are wanted. Later questions about them are
    // answered from the stored outcome.
    for (int slot : {kBET, kLangmuir, kTPlot, kBJHAd, kBJHDes, kDHAd, kDHDes}) run.Ok(slot);

    CStr dimension = GetUnitSelectionBJHPoreDim()->GetChoiceLabel();
    dimension.MakeLower();
    const CStr relativeUnit = UT_RelativePressure().GetLabel();
    // The report id goes above the low 16 bits, which leaves room there for 6553 steps of 10.
    std::int32_t identifier = static_cast<std::int32_t>(kReportId) * 65536;

    CLabelValueTable header(&page, CTableCellText(CStr(res::IDS_SUM_NAME), {}), 75, 775);
    // Kept apart from the moving chain so that the end of the method can tell whether a group
    // attached anything.
    CReportDataItemBase* const headerItem = header.GetItem(previous);
    CReportDataItemBase* chain = headerItem;

    // These pointers can be set though the run failed. Read figures through them only after the
    // matching Ok flag, which also implies that the pointer is not null.
    auto* bet = run.As<CBETReportType>(kBET);
    auto* langmuir = run.As<CLangmuirReportType>(kLangmuir);
    auto* tplot = run.As<CTPlotReportType>(kTPlot);
    const bool betOk = run.Ok(kBET);
    const bool langmuirOk = run.Ok(kLangmuir);
    // The t-plot's run answers true when its first data set has no line over the range, so that
    // its pages show why: that record's zeros are no figures.
    const auto tplotFitted = [&] {
        const std::int32_t status = tplot->GetCalc(0).m_Status;
        return status == CTPlotCalc::Fitted || status == CTPlotCalc::FittedWithoutTotalArea;
    };
    // The order matters: tplotFitted follows the tplot pointer, which is known to be set only once
    // Ok has answered true.
    const bool tplotOk = run.Ok(kTPlot) && tplotFitted();

    // Without a density factor no amount is a volume: every kind whose figures go through it
    // failed for that, and each row asked of such a kind gives the reason the kinds give rather
    // than vanishing with its table.
    const bool noFactor = !IsUsableDensityFactor(first.densityFactor);
    const auto noFactorRow = [](CLabelValueTable& t, CSummaryPassFail::EPassFailType figure) {
        // The label id is the first text plus the figure's number, so those texts have to stay in
        // the order of EPassFailType.
        t.AddRowById(res::IDS_SUM_KIND_FIRST + figure, GetDensityFactorReason());
        t.AddBlankRow();
    };

    // Figures asked for that no calculation gave, each with the reason its calculation gave;
    // listed after the figures that stand. Rows a failed density factor takes away say why in
    // their own tables and are not listed again.
    std::vector<std::pair<CStr, CStr>> notComputed;
    const auto figureLabel = [](CSummaryPassFail::EPassFailType figure) { return CStr(res::IDS_SUM_KIND_FIRST + figure); };
    // `failed`: the kind's run failed, or gave no figures for the summary's sources to read.
    const auto kindFailed = [&](const CStr& label, int slot, bool failed) {
        // A kind the sample does not hold adds no entry; only one that is present and failed is
        // listed.
        if (run.Kind(slot) && failed) notComputed.emplace_back(label, run.Reason(slot));
    };

    // A pore distribution's row: a heading row, then the window label with the value.
    const auto windowRows = [&](CLabelValueTable& t, unsigned heading, const SSummaryPoreFigures& f,
                                const TFormattedNumeric<double>& value) {
        // The heading stands in a row of its own with a blank value, and the size window becomes
        // the label of the value's row.
        t.AddRowById(heading, CStr(u" "));
        t.AddQuantityRow(Fill(res::IDS_SUM_PORE_WINDOW,
                              {DPoreSize(f.minimumSize).FormatWithUnit(), DPoreSize(f.maximumSize).FormatWithUnit(), dimension}),
                         value, nullptr);
        t.AddBlankRow();
    };
    // Ties one include flag to the kind that gives the figure, the heading of its row and the
    // number that names it among the failures.
    struct SPoreRow {
        std::int16_t flag;
        int slot;
        unsigned heading;
        CSummaryPassFail::EPassFailType figure;
    };
    // A pore distribution's figures, or its reason row when the factor failed it; false when
    // there is neither.
    const auto poreFigures = [&](LazyTable& t, const SPoreRow& row, SSummaryPoreFigures& f) {
        if (row.flag == 0) return false;
        if (run.PoreFigures(row.slot, f)) return true;
        // A missing density factor is told in the group's own table. Any other failure, including
        // a source that gave no figures, goes to the list of figures not computed.
        if (noFactor && run.Kind(row.slot))
            noFactorRow(t.Get(), row.figure);
        else
            kindFailed(figureLabel(row.figure), row.slot, true);
        return false;
    };

    // Surface areas.
    {
        LazyTable t(page, res::IDS_SUM_TABLE_AREA);
        // The call also settles singlePointPressureInUse for the automatic case, which the label
        // below prints.
        if (singlePointArea != 0 && ComputeSinglePointArea(first)) {
            t.Get().AddQuantityRow(Fill(res::IDS_SUM_SINGLE_POINT_AREA_AT,
                                        {relativeUnit, DPressureRel(singlePointPressureInUse).Format()}),
                                   DSurfaceArea(singlePointAreaValue), nullptr);
            t.Get().AddBlankRow();
        } else if (singlePointArea != 0) {
            // The automatic single point is looked for in the BET kind's window alone.
            const bool noWindow = !bet && !(singlePointPressure > 0.0);
            notComputed.emplace_back(figureLabel(CSummaryPassFail::SinglePointArea),
                                     CStr(noWindow ? res::IDS_SUM_NO_BET_WINDOW : res::IDS_SUM_NO_AMOUNT_AT));
        }
        if (betArea != 0 && betOk) {
            t.Get().AddQuantityRowById(res::IDS_SUM_BET_AREA, DSurfaceArea(bet->GetSurfaceArea()), nullptr);
            t.Get().AddBlankRow();
        } else if (betArea != 0) {
            kindFailed(figureLabel(CSummaryPassFail::BetArea), kBET, true);
        }
        if (langmuirArea != 0 && langmuirOk) {
            t.Get().AddQuantityRowById(res::IDS_SUM_LANGMUIR_AREA, DSurfaceArea(langmuir->m_SurfaceArea), nullptr);
            t.Get().AddBlankRow();
        } else if (langmuirArea != 0) {
            kindFailed(figureLabel(CSummaryPassFail::LangmuirArea), kLangmuir, true);
        }
        // Asks for the kind as well, so a sample without a t-plot gets no reason rows.
        if (!tplotOk && noFactor && tplot) {
            if (tPlotMicroporeArea != 0) noFactorRow(t.Get(), CSummaryPassFail::TPlotMicroporeArea);
            if (tPlotExternalArea != 0) noFactorRow(t.Get(), CSummaryPassFail::TPlotExternalArea);
        } else if (!tplotOk) {
            if (tPlotMicroporeArea != 0) kindFailed(figureLabel(CSummaryPassFail::TPlotMicroporeArea), kTPlot, true);
            if (tPlotExternalArea != 0) kindFailed(figureLabel(CSummaryPassFail::TPlotExternalArea), kTPlot, true);
        }
        if (tplotOk) {
            const CTPlotCalc& calc = tplot->GetCalc(0);
            // A negative micropore area is no area; the external area still stands.
            if (tPlotMicroporeArea != 0 && calc.m_MicroporeArea >= 0.0) {
                t.Get().AddQuantityRowById(res::IDS_SUM_TPLOT_MICRO_AREA, DSurfaceArea(calc.m_MicroporeArea), nullptr);
                t.Get().AddBlankRow();
            }
            if (tPlotExternalArea != 0) {
                t.Get().AddQuantityRowById(res::IDS_SUM_TPLOT_EXTERNAL_AREA, DSurfaceArea(calc.m_ExternalArea), nullptr);
                t.Get().AddBlankRow();
            }
        }
        // The order of this list is the order of the rows. The figures are declared inside the
        // loop, so one kind's values cannot carry over to the next.
        for (const SPoreRow& row : {SPoreRow{bjhAdsArea, kBJHAd, res::IDS_SUM_BJH_ADS_AREA, CSummaryPassFail::BjhAdsArea},
                                    SPoreRow{bjhDesArea, kBJHDes, res::IDS_SUM_BJH_DES_AREA, CSummaryPassFail::BjhDesArea},
                                    SPoreRow{dhAdsArea, kDHAd, res::IDS_SUM_DH_ADS_AREA, CSummaryPassFail::DhAdsArea},
                                    SPoreRow{dhDesArea, kDHDes, res::IDS_SUM_DH_DES_AREA, CSummaryPassFail::DhDesArea}}) {
            SSummaryPoreFigures f;
            if (poreFigures(t, row, f)) windowRows(t.Get(), row.heading, f, DSurfaceArea(f.totalArea));
        }
        // An empty group takes no step, so the identifiers of the groups that are shown follow
        // each other without a gap.
        if (t.Shown()) identifier += kIdentifierStep;
        t.Attach(chain);
    }

    // Pore volumes.
    ComputeSinglePointPoreVolumes(list, run.Kind(kBJHAd));
    {
        LazyTable t(page, res::IDS_SUM_TABLE_VOLUME);
        for (int i = 0; i < 2; ++i) {
            const std::size_t b = static_cast<std::size_t>(i);
            const bool include = (i == 0 ? adsTotalPoreVolume : desTotalPoreVolume) != 0;
            const bool valid = i == 0 ? adsVolumeValid : desVolumeValid;
            if (!include) continue;
            // The reasons are tried from the general to the particular: no density factor, then no
            // branch at all, then no amount at the chosen pressure.
            if (!valid || !(poreVolume[b] > 0.0)) {
                const auto figure = i == 0 ? CSummaryPassFail::AdsTotalPoreVolume : CSummaryPassFail::DesTotalPoreVolume;
                if (noFactor)
                    noFactorRow(t.Get(), figure);
                else if ((i == 0 ? first.adsorptionCount : first.desorptionCount) == 0)
                    // No branch at all: no point of it could hold an amount.
                    notComputed.emplace_back(figureLabel(figure), CStr(i == 0 ? res::IDS_SUM_NO_ADSORPTION_BRANCH
                                                                                 : res::IDS_SUM_NO_DESORPTION_BRANCH));
                else
                    notComputed.emplace_back(figureLabel(figure), CStr(res::IDS_SUM_NO_AMOUNT_AT));
                continue;
            }
            // A limit of 0 means no pore size was found; the volume is still shown, with that part
            // of its label marked as not available.
            const double limit = poreVolume[2 + b];
            const CStr limitText = limit > 0.0 ? DPoreSize(limit).FormatWithUnit() : CStr(res::IDS_SUM_NOT_AVAILABLE);
            t.Get().AddRowById(i == 0 ? res::IDS_SUM_ADS_TOTAL_VOLUME : res::IDS_SUM_DES_TOTAL_VOLUME, CStr(u" "));
            t.Get().AddQuantityRow(Fill(res::IDS_SUM_TOTAL_VOLUME_AT,
                                        {limitText, dimension, relativeUnit,
                                         DPressureRel(i == 0 ? adsPressureInUse : desPressureInUse).Format()}),
                                   DPoreVolume(poreVolume[b]), nullptr);
            t.Get().AddBlankRow();
        }
        // Either the figure, the density factor's reason in this table, or an entry in the list of
        // failures.
        if (tPlotMicroporeVolume != 0 && tplotOk) {
            t.Get().AddQuantityRowById(res::IDS_SUM_TPLOT_MICRO_VOLUME, DPoreVolume(tplot->GetCalc(0).m_MicroporeVolume),
                                       nullptr);
            t.Get().AddBlankRow();
        } else if (tPlotMicroporeVolume != 0 && noFactor && tplot) {
            noFactorRow(t.Get(), CSummaryPassFail::TPlotMicroporeVolume);
        } else if (tPlotMicroporeVolume != 0) {
            kindFailed(figureLabel(CSummaryPassFail::TPlotMicroporeVolume), kTPlot, !tplotOk);
        }
        for (const SPoreRow& row : {SPoreRow{bjhAdsVolume, kBJHAd, res::IDS_SUM_BJH_ADS_VOLUME, CSummaryPassFail::BjhAdsVolume},
                                    SPoreRow{bjhDesVolume, kBJHDes, res::IDS_SUM_BJH_DES_VOLUME, CSummaryPassFail::BjhDesVolume},
                                    SPoreRow{dhAdsVolume, kDHAd, res::IDS_SUM_DH_ADS_VOLUME, CSummaryPassFail::DhAdsVolume},
                                    SPoreRow{dhDesVolume, kDHDes, res::IDS_SUM_DH_DES_VOLUME, CSummaryPassFail::DhDesVolume}}) {
            SSummaryPoreFigures f;
            if (poreFigures(t, row, f)) windowRows(t.Get(), row.heading, f, DPoreVolume(f.totalVolume));
        }
        if (t.Shown()) identifier += kIdentifierStep;
        t.Attach(chain);
    }

    // Pore sizes.
    if (averagePoreWidth != 0) ComputeAveragePoreWidth(list, betOk ? bet : nullptr, nullptr, langmuirOk ? langmuir : nullptr);
    {
        LazyTable t(page, res::IDS_SUM_TABLE_SIZE);
        // For a radius the same ratio is written 2V/A, half of 4V/A. Only the label is chosen
        // here; the member holds 4V/A.
        const CStr w(GetUnitSelectionBJHPoreDim()->GetCurrent() == kRadiusChoice ? res::IDS_SUM_TWO_V_A
                                                                                  : res::IDS_SUM_FOUR_V_A);
        // Both branches share the area but each needs its own volume, so one width can be shown
        // without the other.
        const bool adsWidth = averagePoreWidth != 0 && adsWidthValid && poreVolume[0] > 0.0;
        const bool desWidth = averagePoreWidth != 0 && desWidthValid && poreVolume[1] > 0.0;
        if (adsWidth) {
            t.Get().AddQuantityRow(Fill(res::IDS_SUM_ADS_AVERAGE_WIDTH, {basisText}), DPoreWidth3(adsAverageWidth), nullptr);
            t.Get().AddBlankRow();
        }
        if (desWidth) {
            t.Get().AddQuantityRow(Fill(res::IDS_SUM_DES_AVERAGE_WIDTH, {basisText}), DPoreWidth3(desAverageWidth), nullptr);
            t.Get().AddBlankRow();
        }
        // 4V/A takes the single-point volumes, which the factor makes.
        if (averagePoreWidth != 0 && noFactor)
            noFactorRow(t.Get(), CSummaryPassFail::AveragePoreWidth);
        else if (averagePoreWidth != 0 && !adsWidth && !desWidth)
            notComputed.emplace_back(figureLabel(CSummaryPassFail::AveragePoreWidth), CStr(res::IDS_SUM_NO_WIDTH));
        for (const SPoreRow& row : {SPoreRow{bjhAdsPoreSize, kBJHAd, res::IDS_SUM_BJH_ADS_SIZE, CSummaryPassFail::BjhAdsPoreSize},
                                    SPoreRow{bjhDesPoreSize, kBJHDes, res::IDS_SUM_BJH_DES_SIZE, CSummaryPassFail::BjhDesPoreSize},
                                    SPoreRow{dhAdsPoreSize, kDHAd, res::IDS_SUM_DH_ADS_SIZE, CSummaryPassFail::DhAdsPoreSize},
                                    SPoreRow{dhDesPoreSize, kDHDes, res::IDS_SUM_DH_DES_SIZE, CSummaryPassFail::DhDesPoreSize}}) {
            SSummaryPoreFigures f;
            if (!poreFigures(t, row, f)) continue;
            // An average size has no window row; its label names the dimension and the ratio
            // instead.
            t.Get().AddQuantityRow(Fill(row.heading, {dimension, w}), DPoreWidth3(f.averageSize), nullptr);
            t.Get().AddBlankRow();
        }
        if (t.Shown()) identifier += kIdentifierStep;
        t.Attach(chain);
    }

    // The alpha-s rows describe the first data set's line, whichever data set the run computed
    // last; without that line its record holds zeros, no figures.
    const auto alphaSFitted = [&] {
        auto* kind = run.As<CAlphaSReportType>(kAlphaS);
        // Ok goes first, as it proves the kind exists. The switch to data set 0 has to precede the
        // rows below, which read the kind's fit.
        return run.Ok(kAlphaS) && kind->UseDataSet(list, 0).fit.valid != 0;
    };
    // The flag is tested first, so the kind is not run when its rows are not wanted.
    const bool alphaSOk = alphaS != 0 && alphaSFitted();
    // Asking for the outcome here is what runs the kind; the rows below then reuse the stored
    // answer.
    if (freundlich != 0) kindFailed(CStr(res::IDS_SUM_FREUNDLICH), kFreundlich, !run.Ok(kFreundlich));
    if (temkin != 0) kindFailed(CStr(res::IDS_SUM_TEMKIN), kTemkin, !run.Ok(kTemkin));
    if (alphaS != 0) kindFailed(CStr(res::IDS_SUM_ALPHA_S), kAlphaS, !alphaSOk);
    if (freundlich != 0 && run.Ok(kFreundlich)) {
        // The kind's own rows: K is in display units already and must not be converted again.
        LazyTable t(page, res::IDS_SUM_TABLE_FREUNDLICH);
        run.As<CFreundlichReportType>(kFreundlich)->AddSummaryRows(t.Get(), list);
        // Advances for the kind as a whole, without looking at whether it added rows.
        identifier += kIdentifierStep;
        t.Attach(chain);
    }
    if (temkin != 0 && run.Ok(kTemkin)) {
        LazyTable t(page, res::IDS_SUM_TABLE_TEMKIN);
        run.As<CTemkinReportType>(kTemkin)->AddSummaryRows(t.Get(), list);
        identifier += kIdentifierStep;
        t.Attach(chain);
    }
    if (alphaSOk) {
        const auto* kind = run.As<CAlphaSReportType>(kAlphaS);
        LazyTable t(page, res::IDS_SUM_TABLE_ALPHA_S);
        // Without a reference area the row is left out. With one, a failed calculation keeps the
        // row and shows a text in place of the figure.
        if (kind->m_ReferenceArea.Get() > 0.0) {
            DSurfaceArea0 area;
            t.Get().AddRowById(8153, kind->ComputeSurfaceArea(area) ? area.FormatWithUnit() : CStr(8155u));
        }
        // The intercept is an amount of gas, so it needs the density factor to become a liquid
        // volume, like the total pore volumes.
        if (CReportType::IsUsableDensityFactor(first.densityFactor))
            t.Get().AddQuantityRowById(8154, DPoreVolume(kind->GetFit().intercept * first.densityFactor), nullptr);
        else
            t.Get().AddRowById(8154, CReportType::GetDensityFactorReason());
        identifier += kIdentifierStep;
        t.Attach(chain);
    }

    // The DFT kinds lay out their own summary items.
    const auto& dftWanted = SummarySources().dftSummaryWanted;
    const auto& dftItems = SummarySources().dftSummaryItems;
    for (const auto& [flag, slot] : {std::pair{dftPoreSize, int(kDFTPoreSize)}, std::pair{dftSurfaceEnergy, int(kDFTSurfaceEnergy)},
                                     std::pair{dftDualModel, int(kDFTDualModel)}}) {
        // A DFT run answers true when its first data set did not compute (its pages say why):
        // the summary names the figures it has not either.
        if (flag != 0 && run.Kind(slot))
            kindFailed(CStr(slot == kDFTPoreSize         ? res::IDS_SUM_DFT_PORE_SIZE
                            : slot == kDFTSurfaceEnergy ? res::IDS_SUM_DFT_SURFACE_ENERGY
                                                        : res::IDS_SUM_DFT_DUAL_MODEL),
                       slot, !run.Ok(slot) || (dftWanted && !dftWanted(*run.Kind(slot))));
        // Ok stands before the last test because that one follows the kind's pointer. Either
        // source may be uninstalled, and then the items are skipped.
        if (flag == 0 || !dftWanted || !dftItems || !run.Ok(slot) || !dftWanted(*run.Kind(slot))) continue;
        // The item source gets a copy of the next number. The first two kinds also move the shared
        // identifier on; the dual model, last in the list, does not.
        std::int32_t passed = identifier + kIdentifierStep;
        if (slot != kDFTDualModel) identifier = passed;
        // A null answer leaves the chain where it was, so the next group still has an item to hang
        // below.
        if (CReportDataItemBase* last = dftItems(*run.Kind(slot), page, model, passed, list, chain)) chain = last;
    }

    if (nanoparticleSize != 0) kindFailed(figureLabel(CSummaryPassFail::NanoparticleSize), kBET, !betOk);
    if (nanoparticleSize != 0 && betOk) {
        // This group and those after it no longer advance the identifier.
        LazyTable t(page, res::IDS_SUM_KIND_FIRST + CSummaryPassFail::NanoparticleSize);
        // A size of 0 is the answer without a sample density: no size, as the pass/fail test says.
        const double size = ComputeNanoparticleSize(bet->GetSurfaceArea(), SampleDensity(first));
        if (size > 0.0)
            t.Get().AddQuantityRowById(res::IDS_SUM_PARTICLE_SIZE, DNanoparticleSize(size), nullptr);
        else
            t.Get().AddRowById(res::IDS_SUM_PARTICLE_SIZE, CStr(res::IDS_SUM_NOT_AVAILABLE));
        t.Get().AddBlankRow();
        t.Attach(chain);
    }

    const auto& hkSource = SummarySources().hkFigures;
    SSummaryHKFigures hk;
    // Fills hk as a side effect, so the figures may be read only after a true answer. The
    // pass/fail tests call it again for figures the page did not show.
    const auto hkOk = [&] { return run.Ok(kHK) && hkSource && hkSource(*run.Kind(kHK), hk); };
    if ((hkPoreVolume != 0 || hkPoreWidth != 0) && hkOk()) {
        LazyTable t(page, res::IDS_SUM_TABLE_HK);
        if (hkPoreVolume != 0) {
            // A heading row, then the pressure beside the volume, as the windowed rows: one label
            // of both did not fit its column and broke the pressure away under the volume.
            t.Get().AddRowById(res::IDS_SUM_HK_VOLUME, CStr(u" "));
            t.Get().AddQuantityRow(Fill(res::IDS_SUM_HK_VOLUME_AT, {relativeUnit, DPressureRel(hk.relativePressure).Format()}),
                                   DPoreVolume(hk.poreVolume), nullptr);
            t.Get().AddBlankRow();
        }
        if (hkPoreWidth != 0) {
            t.Get().AddQuantityRowById(res::IDS_SUM_HK_WIDTH, DPoreWidth3(hk.poreWidth), nullptr);
            t.Get().AddBlankRow();
        }
        t.Attach(chain);
    } else if ((hkPoreVolume != 0 || hkPoreWidth != 0) && noFactor && run.Kind(kHK)) {
        LazyTable t(page, res::IDS_SUM_TABLE_HK);
        if (hkPoreVolume != 0) noFactorRow(t.Get(), CSummaryPassFail::HkPoreVolume);
        if (hkPoreWidth != 0) noFactorRow(t.Get(), CSummaryPassFail::HkPoreWidth);
        t.Attach(chain);
    } else {
        // Also true when the run succeeded but its source is missing or gave no figures, so such a
        // figure does not vanish unmentioned.
        if (hkPoreVolume != 0) kindFailed(figureLabel(CSummaryPassFail::HkPoreVolume), kHK, !hkOk());
        if (hkPoreWidth != 0) kindFailed(figureLabel(CSummaryPassFail::HkPoreWidth), kHK, !hkOk());
    }

    const auto& dubininSource = SummarySources().dubininFigures;
    SSummaryDubininFigures dub;
    // Works as hkOk does: it runs the kind on first use and fills dub, which the rows and the
    // pass/fail tests then read.
    const auto dubininOk = [&] { return run.Ok(kDubinin) && dubininSource && dubininSource(*run.Kind(kDubinin), dub); };
    const bool dubininWanted = drMicroporeArea != 0 || drMonolayerCapacity != 0 || daMicroporeArea != 0 || daMicroporeVolume != 0;
    const bool dubininFigures = dubininWanted && dubininOk();
    // The source reads the method switches whatever the run did.
    const bool dubininReason = dubininWanted && !dubininFigures && noFactor && run.Kind(kDubinin) && dubininSource
                               && dubininSource(*run.Kind(kDubinin), dub);
    if (dubininWanted && !dubininFigures && !dubininReason) {
        const std::pair<std::int16_t, CSummaryPassFail::EPassFailType> wanted[] = {
            {drMicroporeArea, CSummaryPassFail::DrMicroporeArea}, {drMonolayerCapacity, CSummaryPassFail::DrMonolayerCapacity},
            {daMicroporeArea, CSummaryPassFail::DaMicroporeArea}, {daMicroporeVolume, CSummaryPassFail::DaMicroporeVolume}};
        for (const auto& [flag, figure] : wanted)
            if (flag != 0) kindFailed(figureLabel(figure), kDubinin, !run.Ok(kDubinin));
    }
    if (dubininFigures || dubininReason) {
        // Lets both cases share one layout: the value is passed each time but dropped when the
        // reason is shown instead.
        const auto row = [&](LazyTable& t, unsigned label, const TFormattedNumeric<double>& value,
                             CSummaryPassFail::EPassFailType figure) {
            if (dubininReason) {
                noFactorRow(t.Get(), figure);
                return;
            }
            t.Get().AddQuantityRowById(label, value, nullptr);
            t.Get().AddBlankRow();
        };
        // A method switched off in the kind has no table, even when its figures are asked for in
        // the summary.
        if (dub.radushkevichEnabled && (drMicroporeArea != 0 || drMonolayerCapacity != 0)) {
            LazyTable t(page, res::IDS_SUM_TABLE_RADUSHKEVICH);
            if (drMicroporeArea != 0)
                row(t, res::IDS_SUM_MICROPORE_AREA, DSurfaceArea(dub.radushkevichArea), CSummaryPassFail::DrMicroporeArea);
            if (drMonolayerCapacity != 0)
                row(t, res::IDS_SUM_MONOLAYER_CAPACITY, DPoreVolume(dub.radushkevichCapacity),
                    CSummaryPassFail::DrMonolayerCapacity);
            t.Attach(chain);
        }
        if (dub.astakhovEnabled && (daMicroporeArea != 0 || daMicroporeVolume != 0)) {
            LazyTable t(page, res::IDS_SUM_TABLE_ASTAKHOV);
            if (daMicroporeArea != 0)
                row(t, res::IDS_SUM_MICROPORE_AREA, DSurfaceArea(dub.astakhovArea), CSummaryPassFail::DaMicroporeArea);
            if (daMicroporeVolume != 0)
                row(t, res::IDS_SUM_MICROPORE_VOLUME, DPoreVolume(dub.astakhovVolume), CSummaryPassFail::DaMicroporeVolume);
            t.Attach(chain);
        }
    }

    const auto& mpSource = SummarySources().mpFigures;
    SSummaryMPFigures mp;
    // Fills mp on success, under the same rule as hkOk: ask first, then read.
    const auto mpOk = [&] { return run.Ok(kMP) && mpSource && mpSource(*run.Kind(kMP), mp); };
    if ((mpSurfaceArea != 0 || mpPoreVolume != 0 || mpPoreLength != 0) && mpOk()) {
        LazyTable t(page, res::IDS_SUM_TABLE_MP);
        // Area and volume belong to this thickness window and use it as their label; the length
        // row further down goes without it.
        const CStr window = Fill(res::IDS_SUM_MP_WINDOW, {DLength(mp.secondBound).FormatWithUnit(), DLength(mp.firstBound).FormatWithUnit()});
        if (mpSurfaceArea != 0) {
            t.Get().AddRowById(res::IDS_SUM_MP_AREA, CStr(u" "));
            t.Get().AddQuantityRow(window, DSurfaceArea(mp.surfaceArea), nullptr);
            t.Get().AddBlankRow();
        }
        if (mpPoreVolume != 0) {
            t.Get().AddRowById(res::IDS_SUM_MP_VOLUME, CStr(u" "));
            t.Get().AddQuantityRow(window, DPoreVolume(mp.poreVolume), nullptr);
            t.Get().AddBlankRow();
        }
        if (mpPoreLength != 0) {
            t.Get().AddQuantityRowById(res::IDS_SUM_MP_LENGTH, DLength(mp.poreLength), nullptr);
            t.Get().AddBlankRow();
        }
        t.Attach(chain);
    } else if ((mpSurfaceArea != 0 || mpPoreVolume != 0 || mpPoreLength != 0) && noFactor && run.Kind(kMP)) {
        LazyTable t(page, res::IDS_SUM_TABLE_MP);
        if (mpSurfaceArea != 0) noFactorRow(t.Get(), CSummaryPassFail::MpSurfaceArea);
        if (mpPoreVolume != 0) noFactorRow(t.Get(), CSummaryPassFail::MpPoreVolume);
        if (mpPoreLength != 0) noFactorRow(t.Get(), CSummaryPassFail::MpPoreLength);
        t.Attach(chain);
    } else {
        // The MP run answers true though its first data set failed: the missing figures tell.
        if (mpSurfaceArea != 0) kindFailed(figureLabel(CSummaryPassFail::MpSurfaceArea), kMP, !mpOk());
        if (mpPoreVolume != 0) kindFailed(figureLabel(CSummaryPassFail::MpPoreVolume), kMP, !mpOk());
        if (mpPoreLength != 0) kindFailed(figureLabel(CSummaryPassFail::MpPoreLength), kMP, !mpOk());
    }

    // Placed after the last group that can add an entry, and before the pass/fail tests, which add
    // none.
    if (!notComputed.empty()) {
        LazyTable t(page, res::IDS_SUM_NOT_COMPUTED);
        for (const auto& [label, reason] : notComputed) t.Get().AddRow(LabelWithColon(label), reason);
        t.Attach(chain);
    }

    // Pass/fail: a missing or failed source leaves its test without a value, which reads as not
    // available; tested as 0 it would pass every maximum.
    {
        LazyTable t(page, res::IDS_SUM_PASS_FAIL);
        for (CSummaryPassFail& test : passFail) {
            if (test.enabled == 0) continue;
            CStr label = test.GetDescription();
            double v = std::numeric_limits<double>::quiet_NaN();
            SSummaryPoreFigures f;
            // The member pointer chooses the figure. When the kind gives none, v keeps its NaN.
            const auto pore = [&](int slot, double SSummaryPoreFigures::*member) {
                if (run.PoreFigures(slot, f)) v = f.*member;
            };
            switch (test.kind) {
            case CSummaryPassFail::SinglePointArea:
                // Computed again, because the page skips this area when its include flag is off,
                // while the test may still be enabled.
                if (bet && ComputeSinglePointArea(first)) v = singlePointAreaValue;
                break;
            case CSummaryPassFail::BetArea:
                if (betOk) v = bet->GetSurfaceArea();
                break;
            case CSummaryPassFail::LangmuirArea:
                if (langmuirOk) v = langmuir->m_SurfaceArea;
                break;
            case CSummaryPassFail::TPlotMicroporeArea:
                if (tplotOk) v = tplot->GetCalc(0).m_MicroporeArea;
                break;
            case CSummaryPassFail::TPlotExternalArea:
                if (tplotOk) v = tplot->GetCalc(0).m_ExternalArea;
                break;
            case CSummaryPassFail::TPlotMicroporeVolume:
                if (tplotOk) v = tplot->GetCalc(0).m_MicroporeVolume;
                break;
            case CSummaryPassFail::BjhAdsArea: pore(kBJHAd, &SSummaryPoreFigures::totalArea); break;
            case CSummaryPassFail::BjhDesArea: pore(kBJHDes, &SSummaryPoreFigures::totalArea); break;
            case CSummaryPassFail::BjhAdsVolume: pore(kBJHAd, &SSummaryPoreFigures::totalVolume); break;
            case CSummaryPassFail::BjhDesVolume: pore(kBJHDes, &SSummaryPoreFigures::totalVolume); break;
            case CSummaryPassFail::BjhAdsPoreSize: pore(kBJHAd, &SSummaryPoreFigures::averageSize); break;
            case CSummaryPassFail::BjhDesPoreSize: pore(kBJHDes, &SSummaryPoreFigures::averageSize); break;
            case CSummaryPassFail::DhAdsArea: pore(kDHAd, &SSummaryPoreFigures::totalArea); break;
            case CSummaryPassFail::DhDesArea: pore(kDHDes, &SSummaryPoreFigures::totalArea); break;
            case CSummaryPassFail::DhAdsVolume: pore(kDHAd, &SSummaryPoreFigures::totalVolume); break;
            case CSummaryPassFail::DhDesVolume: pore(kDHDes, &SSummaryPoreFigures::totalVolume); break;
            case CSummaryPassFail::DhAdsPoreSize: pore(kDHAd, &SSummaryPoreFigures::averageSize); break;
            case CSummaryPassFail::DhDesPoreSize: pore(kDHDes, &SSummaryPoreFigures::averageSize); break;
            case CSummaryPassFail::AdsTotalPoreVolume:
            case CSummaryPassFail::DesTotalPoreVolume: {
                const int branch = test.kind == CSummaryPassFail::AdsTotalPoreVolume ? 0 : 1;
                // The test has its own pressure, which can differ from the page's; that is why it
                // calls TotalPoreVolumeAt and shows the pressure in the label.
                const double pressure = branch == 0 ? test.adsPressure : test.desPressure;
                label += Fill(res::IDS_SUM_AT_PRESSURE, {DPressureRel(pressure).Format()});
                if (bet) v = TotalPoreVolumeAt(first, branch, pressure);
                break;
            }
            case CSummaryPassFail::AveragePoreWidth:
                // The BJH kind is passed this time, which lets the method make missing volumes
                // itself. The page may have skipped the widths altogether when their flag was off.
                ComputeAveragePoreWidth(list, betOk ? bet : nullptr, run.Kind(kBJHAd), langmuirOk ? langmuir : nullptr);
                // One value is tested: the adsorption width if there is one, otherwise the
                // desorption width.
                if (adsWidthValid || desWidthValid) v = adsWidthValid ? adsAverageWidth : desAverageWidth;
                break;
            case CSummaryPassFail::NanoparticleSize:
                // A size of 0 is the answer without a density: no size at all.
                if (betOk) {
                    const double size = ComputeNanoparticleSize(bet->GetSurfaceArea(), SampleDensity(first));
                    if (size > 0.0) v = size;
                }
                break;
            case CSummaryPassFail::DaMicroporeArea:
            case CSummaryPassFail::DaMicroporeVolume:
            case CSummaryPassFail::DrMicroporeArea:
            case CSummaryPassFail::DrMonolayerCapacity:
                // Starts from cleared switches, so those an earlier call left cannot decide which
                // figure is read.
                dub = SSummaryDubininFigures{};
                if (dubininOk()) {
                    // With the method switched off v stays NaN, and the test reads as not
                    // available.
                    if (test.kind == CSummaryPassFail::DaMicroporeArea && dub.astakhovEnabled) v = dub.astakhovArea;
                    if (test.kind == CSummaryPassFail::DaMicroporeVolume && dub.astakhovEnabled) v = dub.astakhovVolume;
                    if (test.kind == CSummaryPassFail::DrMicroporeArea && dub.radushkevichEnabled) v = dub.radushkevichArea;
                    if (test.kind == CSummaryPassFail::DrMonolayerCapacity && dub.radushkevichEnabled)
                        v = dub.radushkevichCapacity;
                }
                break;
            case CSummaryPassFail::MpSurfaceArea:
                if (mpOk()) v = mp.surfaceArea;
                break;
            case CSummaryPassFail::MpPoreVolume:
                if (mpOk()) v = mp.poreVolume;
                break;
            case CSummaryPassFail::MpPoreLength:
                if (mpOk()) v = mp.poreLength;
                break;
            case CSummaryPassFail::HkPoreVolume:
                if (hkOk()) v = hk.poreVolume;
                break;
            case CSummaryPassFail::HkPoreWidth:
                if (hkOk()) v = hk.poreWidth;
                break;
            default: break;
            }
            // One test can give several rows, all going into the shared table.
            for (const CSummaryPassFail::Row& row : test.Evaluate(v, label)) t.Get().AddRow(row.first, row.second);
        }
        t.Attach(chain);
    }

    // The chain moves only when an item is attached, so an unchanged one means the page has
    // nothing below its header. A failed figure has its own table and therefore does not lead
    // here.
    if (chain == headerItem) {
        CReportTextData* text = page.AddTextItem();
        text->SetText(CTableCellText(CStr(res::IDS_SUM_NOTHING_SELECTED), {}));
        text->SetRect(MakeItemRect(75, 0, 775, 25), true);
        if (headerItem)
            text->PlaceBelow(headerItem, 12);
        else
            text->ResetPlacement();
        // Returned as the last item, so what follows is placed below the notice and not below the
        // header.
        return text;
    }
    return chain;
}
