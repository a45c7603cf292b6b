#pragma once
// What the report options ask of report kinds built above this folder: the Horvath-Kawazoe
// kind's physical parameters, the summary kind's reactions to old selections and to a new
// adsorptive, the user-defined kind's pressure range, and the isotherm and Langmuir kinds'
// settings from an older instrument's companion import. Those kinds implement these beside
// their report-type base; the report options find them by report id.

class CHKPhysicalParams;
class CompanionImport;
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

class ICompanionSettingsKind {
public:
    // The kind's settings from one port's import of an older data file.
    virtual void TakeCompanionSettings(const CompanionImport& companion) = 0;

protected:
    ~ICompanionSettingsKind() = default;
};
