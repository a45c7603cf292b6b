#pragma once
// What the report options ask of three report kinds built above this folder: the
// Horvath-Kawazoe kind's physical parameters, the summary kind's reactions to old selections and
// to a new adsorptive, and the user-defined kind's pressure range. Those kinds implement these
// beside their report-type base; the report options find them by report id.

class CHKPhysicalParams;
class CPressureRange;

class IHKReportKind {
public:
    virtual CHKPhysicalParams& GetPhysicalParams() = 0;

protected:
    ~IHKReportKind() = default;
};

class ISummaryReportKind {
public:
    // Rebuilds the summary lines from the marks a version-1 record left on the report types.
    virtual void ApplyLegacySelection() = 0;
    virtual void OnAdsorptiveChanged() = 0;

protected:
    ~ISummaryReportKind() = default;
};

class IUserDefinedReportKind {
public:
    // Into each of the kind's range slots.
    virtual void SetPressureRange(const CPressureRange& range) = 0;

protected:
    ~IUserDefinedReportKind() = default;
};
