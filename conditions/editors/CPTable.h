#pragma once
// The grid of one pressure table, for three owners told apart by the table kind: the analysis
// pressure table (targets with their ranges, dose increments and intervals), and the report
// pressure dialogs' interpolation tables. Edits are stored before they are checked, so a
// refused cell stays stored and marked, and the page refuses OK until it is corrected. A change
// of the pressure unit rebuilds the grid.

#include "editor/grid/CVHGridSubEditor.h"
#include "foundation/CUnitSelectionChangeNotify.h"
#include "foundation/TFormattedNumeric.h"

#include <cstdint>
#include <memory>

#include "platform/ui/Types.h"

namespace ui {
class Menu;
}

class CPressureTableBase;

enum EPTableKind : std::int32_t {
    PTableRelative = 0,         // the analysis pressure table without analysis conditions
    PTableReportPoints = 1,     // the report pressures' point selection
    PTableAbsoluteInterp = 4,   // interpolation, absolute range
    PTableRelativeInterp = 5,   // interpolation, relative range
    PTableAnalysis = 6,         // the analysis pressure table: five columns
};

class CPTable : public CVHGridSubEditor, public CUnitSelectionChangeNotify {
public:
    static constexpr int kMaxTableRows = 2000;

    // `useOption`: the free order follows option flag 3; `highRange`: absolute pressures up to
    // 7500 mmHg instead of 1000.
    CPTable(CVHFieldContainerBase* parent, int gridId, EPTableKind kind, CPressureTableBase* table, bool useOption,
            bool highRange);

    void FillGrid() override;
    bool ValidateCell(int row, int column, const CStr& text) override;
    void StoreCell(int row, int column, const CStr& text) override;
    bool InsertRow(int row) override;
    bool DeleteRow(int row) override;
    void ClearRows() override;
    bool AppendRow() override;
    bool HandlesUnitChanges() override { return true; }
    // Kind 6: the context menu of the increment, dose and interval columns.
    void OnRightButtonDown(unsigned flags, int x, int y) override;
    void OnGridCommand(unsigned command) override;
    // Writes `text` into `column` of every row (else of the row clicked last), then reloads.
    void ApplyColumnValue(int column, const CStr& text, bool allRows);
    // The context menu's popup while it is up (0 when none was opened).
    ui::HMENU GetShownMenu() const { return m_hShownMenu; }
    void OnUnitSelectionChanged() override;
    // Report check columns: sets the row's assignment bit from "1".
    virtual void StoreCheckCell(int row, int column, const CStr& text);

    // Absolute mode: the relative slots hold mmHg / 1000, shown and typed as absolute pressures.
    void SetAbsoluteMode(bool absolute);
    bool IsAbsoluteMode() const { return m_bAbsolute; }
    void SetShowRangeColumns(bool show) { m_bShowRangeColumns = show; }
    // Kind 1: the width of a report's check column in width units (0 hides it).
    void ShowReportColumn(std::uint16_t reportId, int widthUnits);
    // Kind 1: the report's bit in every row, then a reload.
    void SetReportForAllRows(std::uint16_t reportId, bool on);
    int GetFirstReportColumn() const { return m_nFirstReportColumn; }
    void SetFreeOrder(bool on) { m_bFreeOrder = on; }
    EPTableKind GetKind() const { return m_nKind; }

    // A stored pressure of the kind as its column shows it and reads it back.
    double Snap(double stored) const;

private:
    bool IsRelativeKind() const { return m_nKind == PTableRelative || m_nKind == PTableRelativeInterp || m_nKind == PTableAnalysis; }
    bool ShowsAbsolute() const { return m_nKind == PTableAbsoluteInterp || m_bAbsolute; }
    // Display factor of the relative slots: 1000 in absolute mode.
    double Factor() const { return IsRelativeKind() && m_bAbsolute ? 1000.0 : 1.0; }
    const TNumericDesc<double>& AbsoluteDesc() const;
    const TNumericDesc<double>& PressureDesc() const;
    std::uint32_t PressureSlot() const { return m_nKind == PTableAbsoluteInterp ? 3u : 1u; }
    double PressureOf(int row) const;
    void SetPressureOf(int row, double stored);
    void LowerUpper(double& lower, double& upper) const;
    bool ParseForStoring(const CStr& text, double& stored) const;
    double ParseForChecking(const CStr& text) const;
    void BuildColumns();
    void AddPressureColumn(int index, unsigned heading);
    void WriteRow(int row);
    // Stores a cell's text into the row; true when a value was stored.
    bool StoreValue(int row, int column, const CStr& text);

    CPressureTableBase* m_pTable;
    EPTableKind m_nKind;
    bool m_bAbsolute = false;
    bool m_bFreeOrder = false;
    bool m_bHighRange;
    bool m_bShowRangeColumns = true;
    bool m_bColumnsBuilt = false;
    bool m_bHasReportColumns = false;
    std::shared_ptr<ui::Menu> m_pMenu;  // the context menu while it is up
    ui::HMENU m_hShownMenu = 0;
    int m_nMenuRow = -1;
    int m_nMenuColumn = -1;
    int m_nFirstReportColumn = 0;  // data index of the first check column
};
