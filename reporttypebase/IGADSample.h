#pragma once
// What a data set and the report kinds read of the sample they belong to. The sample document
// implements it; this library knows no sample class.

#include "foundation/CFileSpec.h"
#include "foundation/CStr.h"
#include "report/model/SReportResults.h"

class CCoordSubset;
class CGasCompressibilityBase;
class CPressureTable;
class CReportListBase;
class GAD;

class IGADSample {
public:
    virtual ~IGADSample() = default;

    // The report-options section of the sample: a report kind whose owner it is belongs to
    // this sample.
    virtual const CCoordSubset* GetReportOptionsSection() const = 0;
    // Every report kind of the sample, one of each, in registration order.
    virtual const CReportListBase& GetReportKinds() const = 0;
    // Whether the report id is in the sample's generation list.
    virtual bool IsReportSelected(ReportID id) const = 0;
    // Adds the report id to the generation list or takes it out; false when the sample cannot.
    virtual bool SetReportSelected(ReportID /*id*/, bool /*selected*/) { return false; }
    // The status word of the sample's file record; 0 for a sample that keeps none.
    virtual int GetSampleStatus() const { return 0; }
    // The collected pressure table; null while the sample has no collected data.
    virtual CPressureTable* GetCollectedPressureTable() = 0;
    virtual const CPressureTable* GetCollectedPressureTable() const = 0;
    virtual CFileSpec GetSampleFileSpec() const = 0;
    // The comment of the sample's information section.
    virtual CStr GetSampleComment() const = 0;
    // The gas model of the collected data; null when there is none.
    virtual const CGasCompressibilityBase* GetGasModel() const = 0;
    // Fills the data set from the collected data (adsorptive values, counts, gas name, letter,
    // points and cycles); 0, or the collected data's failure code.
    virtual int FillDataSet(GAD& dataSet) = 0;
    // Whether the collected data's kind is the fluid-properties library's (its pressures then
    // run in the high range); a sample that cannot tell answers false.
    virtual bool IsFluidLibraryDataKind() const { return false; }
};
