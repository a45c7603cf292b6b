#pragma once
// A DFT kernel: model isotherms over pressures (rows) and a grid of pore widths or energies
// (columns), with what a match to a measured isotherm decided: the measured amount at each
// kernel pressure, the rows inside the measured range and the columns the fit uses.

#include "foundation/CNumMatrix.h"
#include "foundation/CNumVector.h"

#include <cstdint>
#include <vector>

class CDFTModelBase {
public:
    CDFTModelBase() = default;
    CDFTModelBase(const CDFTModelBase&) = default;
    CDFTModelBase& operator=(const CDFTModelBase&) = default;
    virtual ~CDFTModelBase();

    virtual bool IsDual() const = 0;
    virtual std::int32_t GetCategory() const = 0;
    virtual std::int32_t GetGeometry(std::uint32_t column) const = 0;
    virtual bool IsValid() const = 0;

    // Every kernel member; what a derived class adds is left alone.
    void Assign(const CDFTModelBase& other);
    // The kernel value on a pore-volume basis (cm3/g of liquid per unit of the grid's length):
    // 0 for a surface-energy kernel or a cell outside the kernel.
    double GetVolumeKernel(std::uint32_t row, std::uint32_t column) const;

    const CNumVector<double>& GetPressures() const { return m_pressures; }
    const CNumVector<double>& GetAmounts() const { return m_amounts; }
    const CNumVector<double>& GetGrid() const { return m_grid; }
    const CNumMatrix& GetKernel() const { return m_kernel; }
    std::uint32_t GetFirstRow() const { return m_firstRow; }
    std::uint32_t GetLastRow() const { return m_lastRow; }
    std::uint32_t GetRowCount() const { return m_rowCount; }
    const std::vector<unsigned char>& GetRowMask() const { return m_rowMask; }
    std::int32_t GetFirstColumn() const { return m_firstColumn; }
    std::int32_t GetLastColumn() const { return m_lastColumn; }
    std::uint32_t GetUsedColumns() const { return m_usedColumns; }
    const std::vector<unsigned char>& GetColumnMask() const { return m_columnMask; }
    std::uint32_t GetFirstModelRows() const { return m_firstModelRows; }

protected:
    // Columns 0 to m_lastColumn + 2 and the last column take part; columns below m_firstColumn
    // stay in. Sets m_usedColumns.
    void BuildColumnMask(std::uint32_t columns);

    CNumVector<double> m_pressures;
    CNumVector<double> m_amounts;
    CNumVector<double> m_grid;
    CNumMatrix m_kernel;
    std::uint32_t m_firstRow = 0;
    std::uint32_t m_lastRow = 0;
    std::uint32_t m_rowCount = 0;
    std::vector<unsigned char> m_rowMask;
    std::int32_t m_firstColumn = 0;
    std::int32_t m_lastColumn = 0;
    std::uint32_t m_usedColumns = 0;
    std::vector<unsigned char> m_columnMask;
    std::uint32_t m_firstModelRows = 0;
};

// Grid helpers of the distributions and the smoothing rows.
// The logarithmic width of grid point i: 1 past the grid's end or on a one-point grid.
double LogGridStep(const CNumVector<double>& grid, std::uint32_t index);
// The root-mean-square second difference of q over a logarithmic grid: 0 when the sizes differ
// or there are fewer than three points.
double DistributionRoughness(const CNumVector<double>& grid, const CNumVector<double>& values);
// 1.0 when the sizes differ.
double DotProduct(const CNumVector<double>& a, const CNumVector<double>& b);
