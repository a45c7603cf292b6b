#pragma once
// What the report pressures dialogs ask of the report options they edit (built above this
// folder, which implements it): the report pressure table whose rows carry each report's bit,
// and whether the collected data's pressures run in the high range (up to 7500 mmHg).

class CPressureTableBase;

class IReportPressureOptions {
public:
    virtual ~IReportPressureOptions() = default;
    // The table's own report list tells the bits apart.
    virtual CPressureTableBase* GetReportPressureTable() = 0;
    virtual bool IsHighRange() const = 0;
};
