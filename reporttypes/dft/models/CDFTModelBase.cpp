#include "reporttypes/dft/models/CDFTModelBase.h"

#include <cmath>

CDFTModelBase::~CDFTModelBase() = default;

void CDFTModelBase::Assign(const CDFTModelBase& other) {
    if (this == &other) return;
    CDFTModelBase::operator=(other);
}

double CDFTModelBase::GetVolumeKernel(std::uint32_t row, std::uint32_t column) const {
    if (GetCategory() != 0) return 0.0;
    if (row >= m_pressures.GetCount() || column >= m_grid.GetCount()) return 0.0;
    // A kernel whose sizes disagree with its pressures or grid (a file that failed) has no cell.
    if (row >= m_kernel.GetRowCount() || column >= m_kernel.GetColumnCount()) return 0.0;
    const double factor = GetGeometry(column) == 1 ? 4.0 : 2.0;
    // cm3 STP of gas per unit width to cm3 of liquid: 1e8 / 22414 / 1e4.
    return m_kernel(row, column) / m_grid[column] * 100000000.0 / 22414.0 / 10000.0 * factor;
}

void CDFTModelBase::BuildColumnMask(std::uint32_t columns) {
    m_columnMask.assign(columns, 0);
    m_usedColumns = 0;
    for (std::uint32_t j = 0; j < columns; ++j) {
        if (static_cast<std::int64_t>(j) <= std::int64_t{m_lastColumn} + 2 || j + 1 == columns) {
            m_columnMask[j] = 1;
            ++m_usedColumns;
        }
    }
}

namespace {

// log10 of a ratio, or 1e-9 where the ratio is not above 0 (NaN included).
double LogRatio(double numerator, double denominator) {
    const double ratio = numerator / denominator;
    return ratio > 0.0 ? std::log10(ratio) : 1e-9;
}

} // namespace

double LogGridStep(const CNumVector<double>& grid, std::uint32_t index) {
    const std::uint32_t n = grid.GetCount();
    // One point has no neighbour to measure against.
    if (n < 2 || index >= n) return 1.0;
    if (index == 0) return LogRatio(grid[1], grid[0]);
    if (index == n - 1) return LogRatio(grid[index], grid[index - 1]);
    return 0.5 * LogRatio(grid[index + 1], grid[index - 1]);
}

double DistributionRoughness(const CNumVector<double>& grid, const CNumVector<double>& values) {
    const std::uint32_t n = grid.GetCount();
    if (values.GetCount() != n) return 0.0;
    // Without an interior point there is no second difference (and n - 2 would divide by 0).
    if (n < 3) return 0.0;
    const double b = LogRatio(grid[n - 2], grid[0]) / (n - 2);
    double sum = 0.0;
    for (std::uint32_t i = 1; i + 1 < n; ++i) {
        const double d = LogRatio(grid[i], grid[i - 1]) / b;
        const double e = LogRatio(grid[i + 1], grid[i]) / b;
        const double u = (d + e) / 2.0;
        const double s = values[i - 1] / (LogGridStep(grid, i - 1) / b * d * u)
                         - 2.0 * values[i] / (LogGridStep(grid, i) / b * e * d)
                         + values[i + 1] / (LogGridStep(grid, i + 1) / b * e * u);
        sum += s * s;
    }
    return std::sqrt(sum / (n - 2));
}

double DotProduct(const CNumVector<double>& a, const CNumVector<double>& b) {
    if (a.GetCount() != b.GetCount()) return 1.0;
    double sum = 0.0;
    for (std::uint32_t i = 0; i < a.GetCount(); ++i) sum += a[i] * b[i];
    return sum;
}
