#pragma once
// The BET report's interpolation table: the relative (kind 5) or absolute (kind 4) pressures at
// which the report interpolates, with the row buttons and, for relative pressures, a button that
// adds one of the standard sets of surface-area pressures.

#include "conditions/editors/CPTable.h"

#include <cstdint>

class CVHButtonField;
struct zEvent;

// A standard set of relative pressures: none, 0.3, three points, five points, five low points.
enum EnumSurfaceArea : std::int16_t {
    SurfaceAreaNone = 0,
    SurfaceAreaSinglePoint = 1,
    SurfaceAreaThreePoint = 2,
    SurfaceAreaFivePoint = 3,
    SurfaceAreaFiveLowPoint = 4,
};

class CReportInterpTableSubEditor : public CPTable {
public:
    CReportInterpTableSubEditor(CPressureTableBase* table, CVHFieldContainerBase* parent, EPTableKind kind);

    // The grid, its row buttons and the standard-pressures button follow `enable`; a disabled
    // table is read-only.
    void EnableTable(bool enable);
    // Asks for a set (preset: five points) and merges it into the rising run of the table.
    void AddStandardPressures();
    // The merge of AddStandardPressures, without the question.
    void MergeStandardPressures(EnumSurfaceArea set);

private:
    int OnAddStandard(zEvent*);

    CPressureTableBase* m_pInterpTable;
    CVHButtonField* m_pStandard = nullptr;
};
