#pragma once
// One switchable part of a DFT report: a table or graph made from the report's finished
// calculations. The report type owns a list of them and asks each enabled one, in list order,
// to add its item below the previous one.

#include "report/model/CBaseReport.h"
#include "reporttypes/dft/calc/CDFTCalc.h"

#include <memory>
#include <vector>

class CDFTReportType;
class CReportDataItemBase;
class CReportGraphAxis;
class CReportGraphCurve;
class CReportGraphData;
class CReportPageData;
class GADList;

using DFTCalcList = std::vector<std::shared_ptr<const CDFTCalc>>;

class CDFTSubReport : public CBaseReport {
public:
    // A refused version (0, newer than the class's) or a short record leaves it reset.
    bool ReadFromStream(std::istream& in) override;

    // Adds the sub-report's items below `previous` and answers the last one (`previous` when
    // nothing was added). `calcs` is the report type's list, one calculation per data set.
    virtual CReportDataItemBase* AddToReport(CDFTReportType& reportType, GADList& list, const DFTCalcList& calcs,
                                             CReportPageData& page, int argument, CReportDataItemBase* previous) = 0;
    // Whether it draws the other data sets too.
    virtual bool OverlaysDataSets() const { return false; }
};

// The goodness-of-fit graph over a logarithmic or a linear pressure axis (not stored).
class CDFTGoodnessOfFitGraph : public CDFTSubReport {
public:
    explicit CDFTGoodnessOfFitGraph(bool logPressureAxis);
    CReportDataItemBase* AddToReport(CDFTReportType& reportType, GADList& list, const DFTCalcList& calcs,
                                     CReportPageData& page, int argument, CReportDataItemBase* previous) override;
    bool HasLogPressureAxis() const { return m_logPressureAxis; }

private:
    bool m_logPressureAxis;
};

// The fit quality against the smoothing value; drawn by the interactive editors only.
class CDFTGoodnessVsSmoothing : public CDFTSubReport {
public:
    explicit CDFTGoodnessVsSmoothing(CDFTReportType* owner);
    CReportDataItemBase* AddToReport(CDFTReportType& reportType, GADList& list, const DFTCalcList& calcs,
                                     CReportPageData& page, int argument, CReportDataItemBase* previous) override;
    CDFTReportType* GetOwner() const { return m_owner; }

    // Title, a logarithmic smoothing axis fixed at 1e-6 to 10, the deviation and roughness axes,
    // and their two empty curves.
    void SetUpGraph(CReportGraphData& graph) const;
    // The subtitle, the axis titles (when all three axes stand) and both curves refilled.
    void UpdateGraph(CReportGraphData& graph, const DFTCalcList& series) const;
    void SetAxisTitles(CReportGraphAxis* x, CReportGraphAxis* y, CReportGraphAxis* y2) const;
    // Series 2 the fit deviation, 3 the roughness; nothing for 1.
    CReportGraphCurve* AddSeriesCurve(CReportGraphData& graph, int series) const;
    // A point per calculation with a smoothing value; 14 points keep ascending x.
    void FillSeriesCurve(CReportGraphCurve& curve, const DFTCalcList& series, int which) const;

private:
    CDFTReportType* m_owner;
};

class CDFTIsothermTable : public CDFTSubReport {
public:
    CDFTIsothermTable();
    CReportDataItemBase* AddToReport(CDFTReportType& reportType, GADList& list, const DFTCalcList& calcs,
                                     CReportPageData& page, int argument, CReportDataItemBase* previous) override;
};

class CDFTSurfaceEnergyResultTable : public CDFTSubReport {
public:
    CDFTSurfaceEnergyResultTable();
    CReportDataItemBase* AddToReport(CDFTReportType& reportType, GADList& list, const DFTCalcList& calcs,
                                     CReportPageData& page, int argument, CReportDataItemBase* previous) override;
};

// The member tables of the sub-reports, the pore table, the result graph and the pore columns.
void RegisterDFTSubReportDescriptors();
