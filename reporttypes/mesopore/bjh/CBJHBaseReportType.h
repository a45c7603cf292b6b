#pragma once
// The settings of the Kelvin-equation pore-size distribution kinds (BJH adsorption and
// desorption, Dollimore-Heal adsorption and desorption): pore-size window, thickness equation,
// Kelvin-radius correction, adsorptive constants, report parts, six plots and six table
// columns. The leaves answer the identity and the two branch switches; one stream body serves
// all four, with each method's own history of older layouts.

#include "reporttypes/mesopore/bjh/BJHColumnArray.h"
#include "reporttypes/mesopore/bjh/BJHEnums.h"
#include "reporttypes/mesopore/bjh/CBJHCalc.h"
#include "reporttypes/mesopore/bjh/CBJHPlotData.h"
#include "reporttypes/surface/base/AdsParameters.h"
#include "reporttypes/surface/base/CFixedPoreTable.h"
#include "reporttypes/surface/base/CReportType.h"
#include "reporttypes/surface/thickness/Equation.h"
#include "reporttypes/surface/thickness/UserDefinedEquation.h"

#include <array>
#include <cstdint>

class CLabelValueTable;
class CUnits;

class CBJHBaseReportType : public CReportType {
public:
    static constexpr std::uint8_t kVersion = 8;
    static constexpr int kPlotCount = 6;
    static constexpr int kPartCount = 8;
    static constexpr ReportID kBJHAdsorptionId = 106;
    static constexpr ReportID kBJHDesorptionId = 107;
    static constexpr ReportID kDHAdsorptionId = 120;
    static constexpr ReportID kDHDesorptionId = 121;
    static constexpr std::uint16_t kBJHOptionsDialogId = 5114;
    static constexpr std::uint16_t kDHOptionsDialogId = 5220;

    // Neither constructor resets: the scalars take their first values (thicknessType 0) and the
    // leaves then load the object (Reload), which resets it when the load fails.
    CBJHBaseReportType(const CFileSpec& spec, std::int32_t access, int constructionValue);
    CBJHBaseReportType(CCoordSubset* owner, int constructionValue);
    ~CBJHBaseReportType() override;

    void Reset() override;
    std::uint8_t GetVersion() const override { return kVersion; }
    bool AcceptVersion(std::uint8_t) const override { return false; }
    // A refused version (0, above 8) or a short body resets the settings.
    bool ReadFromStream(std::istream& in) override;
    bool ReadBody(std::istream& in) override;
    bool WriteBody(std::ostream& out) const override;

    virtual bool IsAdsorptionBranch() const = 0;
    virtual bool IsBJHMethod() const = 0;

    std::uint16_t GetOptionsDialogId() const override;
    CReportDataItemBase* AppendOptionsItems(CReportPageData* page, std::int32_t value, const CBaseReport* context,
                                            CReportDataItemBase* previous) override;

    // The equation thicknessType chooses; null outside 0 to 5.
    Equation* SelectedEquation();
    const Equation* SelectedEquation() const;
    // plots[index]; an index past the six answers a spare record in its defaults.
    CBJHPlotData& GetPlot(std::uint16_t index);
    // Stored unchecked (the interactive editor drags the window).
    void SetPoreSizeWindow(double minimum, double maximum);

    // One plot's options table below `previous`: the axis rows, then the overlay choice.
    static CReportDataItemBase* DescribePlotOptions(const CBJHPlotData& plot, CReportPageData* page,
                                                    CReportDataItemBase* previous, const CUnits& xUnit,
                                                    const CUnits& yUnit, const CStr& heading, bool showLabels);
    // The rows of the six tabular columns; a code above 11 adds none.
    static void DescribeColumns(const BJHColumnArray& columns, CLabelValueTable& table);

    std::array<std::uint16_t, kPartCount> reportParts{};
    std::array<CBJHPlotData, kPlotCount> plots;
    // CThicknessFunction::EType values, stored as their low 16 bits.
    std::int32_t thicknessType = 0;
    HalseyEquation halsey;
    HarkinsEquation harkinsJura;
    CCarbonEquation carbonBlack;
    BroekhoffDeBoerEquation broekhoffDeBoer;
    UserDefinedEquation userDefined;
    KrukJaroniecSayariEquation krukJaroniecSayari;
    double minPoreSize = 17.0;
    double maxPoreSize = 3000.0;
    double openEndFraction = 0.0;
    std::uint16_t tabularMode = eBJHTabularIntervals;
    CFixedPoreTable fixedPores;
    BJHColumnArray columns;
    AdsParameters adsParameters;
    std::uint16_t smoothDerivatives = 0;
    std::uint16_t cumulativeDirection = 0;
    // Stored as its low 16 bits.
    CBJHCalc::ECorrection correction = CBJHCalc::eBJHMeasuredThinning;

private:
    bool ReadOldPlotKinds(std::istream& in);

    CBJHPlotData m_sparePlot;
};

// The Y unit of a plot quantity in the settings listing; the invalid units outside 2 to 7.
const CUnits& BJHPlotYUnits(std::uint16_t plotKind);
