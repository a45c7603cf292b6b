#pragma once
// The summary report kind (id 100): the headline results the other kinds of the same sample
// compute, each shown when its flag asks for it, a few figures computed here (single-point area
// and pore volumes, 4V/A, nanoparticle size), and four pass/fail tests against the lab's limits.

#include "reporttypebase/CReportType.h"
#include "reporttypes/summary/CSummaryPassFail.h"
#include "sample/ReportOptionsKinds.h"

#include <array>
#include <cstdint>

class CBETReportType;
class CLabelValueTable;
class CLangmuirReportType;

class CSummaryReportType : public CReportType, public ISummaryReportKind {
public:
    static constexpr ReportID kReportId = 100;
    static constexpr std::uint16_t kSubsetId = 306;
    static constexpr std::uint8_t kVersion = 10;
    static constexpr int kTestCount = 4;
    static constexpr int kFlagCount = 37;
    static constexpr double kDefaultPoreVolumePressure = 0.95;
    // Above it no pore-size limit is asked of the BJH kind.
    static constexpr double kPoreSizePressureLimit = 0.9998;

    CSummaryReportType(const CFileSpec& spec, std::int32_t access);
    explicit CSummaryReportType(CCoordSubset* owner);
    ~CSummaryReportType() override;

    // reportEnabled to 1, then ResetSettings.
    void Reset() override;
    // Every flag to 1, the pressures to their defaults, the tests reset; reportEnabled kept.
    void ResetSettings();
    void SetAllIncluded(bool included);
    // The flags of the nine legacy kinds from the legacy summary table.
    void ApplyLegacySummaryFlags();
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, newer) resets the record as a short body does.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    std::uint16_t GetSubsetId() const override { return kSubsetId; }
    std::uint16_t GetOptionsDialogId() const override { return 5260; }
    ReportID GetReportId() const override { return kReportId; }
    CStr GetInteractiveCaptionText() const override;
    CReportTypeBase* Clone(CCoordSubset* owner) const override;
    CStr GetClassName() const override { return u"CSummaryReportType"; }
    CStr GetReportName() const override;
    std::uint16_t GetPartCount() const override { return reportEnabled != 0 ? 1 : 0; }
    bool CreateOptionsEditor(ui::Window* parent) override;
    std::unique_ptr<COldReportConverter> CreateOldConverter() override;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;
    CReportDataItemBase* MakeReportPart(int part, CReportModel& model, CReportPageData& page, GADList& list,
                                        CReportDataItemBase* previous) override;
    bool Validate(GADList& list) override;
    // The summary draws no graph: nothing to prepare.
    bool DoPlotReport(GADList& list, std::int32_t sampleCount) override;

    // ISummaryReportKind.
    void ApplyLegacySelection() override { ApplyLegacySummaryFlags(); }
    void OnAdsorptiveChanged() override { ResetSinglePointPressure(); }

    // Calculations on the first data set.
    bool ComputeSinglePointArea(const GAD& dataSet);
    bool ComputeSinglePointPoreVolumes(GADList& list, const CReportType* bjhAdsorption);
    bool ComputeAveragePoreWidth(GADList& list, const CBETReportType* bet, const CReportType* bjhAdsorption,
                                 const CLangmuirReportType* langmuir);
    static double ComputeNanoparticleSize(double surfaceArea, double density);
    // The total pore volume of a branch (0 adsorption, 1 desorption) at a relative pressure,
    // leaving the working results alone; NaN when none can be found.
    static double TotalPoreVolumeAt(const GAD& dataSet, int branch, double pressure);
    // 1 desorption, 2 single point, else adsorption.
    double GetPressureInUse(int selection) const;
    void SetIncludeFlag(int selection, std::int16_t flag);
    void SetPressure(int selection, double value);
    void ResetSinglePointPressure();
    void AppendSinglePointTable(CLabelValueTable& table, GADList& list);
    // The working results back to nothing.
    void ClearWorkingResults();

    // The flag that shows the same result as a pass/fail kind; null above 30.
    std::int16_t* FlagOfKind(std::uint16_t kind);
    std::array<std::int16_t*, kFlagCount> AllFlags();

    // Stored settings.
    std::int16_t reportEnabled = 0;
    std::int16_t singlePointArea = 1;
    double singlePointPressure = 0.0;
    std::int16_t betArea = 1;
    std::int16_t langmuirArea = 1;
    std::int16_t tPlotMicroporeArea = 1;
    std::int16_t tPlotExternalArea = 1;
    std::int16_t bjhAdsArea = 1;
    std::int16_t bjhDesArea = 1;
    std::int16_t dhAdsArea = 1;
    std::int16_t dhDesArea = 1;
    std::int16_t adsTotalPoreVolume = 1;
    double adsPoreVolumePressure = kDefaultPoreVolumePressure;
    std::int16_t desTotalPoreVolume = 1;
    double desPoreVolumePressure = kDefaultPoreVolumePressure;
    std::int16_t tPlotMicroporeVolume = 1;
    std::int16_t bjhAdsVolume = 1;
    std::int16_t bjhDesVolume = 1;
    std::int16_t dhAdsVolume = 1;
    std::int16_t dhDesVolume = 1;
    std::int16_t averagePoreWidth = 1;
    std::int16_t bjhAdsPoreSize = 1;
    std::int16_t bjhDesPoreSize = 1;
    std::int16_t dhAdsPoreSize = 1;
    std::int16_t dhDesPoreSize = 1;
    std::int16_t freundlich = 1;
    std::int16_t temkin = 1;
    std::int16_t alphaS = 1;
    std::int16_t dftPoreSize = 1;
    std::int16_t dftSurfaceEnergy = 1;
    std::int16_t nanoparticleSize = 1;
    std::int16_t dftDualModel = 1;
    std::int16_t hkPoreVolume = 1;
    std::int16_t hkPoreWidth = 1;
    std::int16_t drMicroporeArea = 1;
    std::int16_t drMonolayerCapacity = 1;
    std::int16_t daMicroporeArea = 1;
    std::int16_t daMicroporeVolume = 1;
    std::int16_t mpSurfaceArea = 1;
    std::int16_t mpPoreVolume = 1;
    std::int16_t mpPoreLength = 1;
    std::array<CSummaryPassFail, kTestCount> passFail;

    // Working results of the calculations; never stored.
    CStr basisText;
    double singlePointPressureInUse = 0.0;
    double adsPressureInUse = 0.0;
    double desPressureInUse = 0.0;
    bool singlePointAreaValid = false;
    double singlePointAreaValue = 0.0;
    bool adsVolumeValid = false;
    bool desVolumeValid = false;
    std::array<double, 4> poreVolume{};
    bool adsWidthValid = false;
    bool desWidthValid = false;
    double adsAverageWidth = 0.0;
    double desAverageWidth = 0.0;
};

// Fills a summary from an older instrument's report record. Construction clears the flags
// such records never carried.
class COldSummaryReportConverter : public COldReportConverter {
public:
    explicit COldSummaryReportConverter(CSummaryReportType& summary);
    bool ConvertSampleRecord(const std::uint8_t* record, std::size_t length) override;
    bool ConvertGasdatmRecord(const std::uint8_t*, std::size_t) override { return true; }
    bool ConvertGasdatRecord(const std::uint8_t*, std::size_t) override { return true; }

private:
    CSummaryReportType& m_summary;
};

// The member table (class label 3400); registers the pass/fail table too.
void RegisterSummaryReportTypeDescriptor();
