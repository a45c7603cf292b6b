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
