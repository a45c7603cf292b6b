/*
 * Answers the gas questions of the base interface from tables: Z bilinearly over the grid,
 * saturation pressures and temperatures from a line of ln p against 1/T, and liquid volume
 * linearly over its column. The Z and saturation lookups first choose an interval with
 * LocateInterval and then test its entries for gaps. GetCompressibility stores its intervals as
 * hints for the next call, so even this const method writes to the object. Read and Write must
 * keep one field order, and Read sizes the columns only once the temperatures are known.
 */
#include "adsorptive/CGasCompressibilityTable.h"

#include "foundation/BinaryStream.h"
#include "foundation/CInterpolationTable.h"
#include "foundation/CStr.h"
#include "foundation/NumArrayStream.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

namespace {

// An element the array lacks reads as a gap.
double At(const CNumVector<double>& values, std::int64_t i)
{
    return i >= 0 && i < std::int64_t{values.GetCount()} ? values[static_cast<std::size_t>(i)] : 0.0;
}

double At(const CNumMatrix& grid, std::int64_t row, std::int64_t column)
{
    if (row < 0 || row >= std::int64_t{grid.GetRowCount()}) return 0.0;
    return At(grid[static_cast<std::size_t>(row)], column);
}

// One grid row at T, leaving out a neighbour that is a gap; −1 when both are.
double InterpolateRow(const CGasCompressibilityTable& t, std::int32_t row, std::int32_t j, double temperature)
{
    const double a = At(t.z, row, j);
    const double b = At(t.z, row, j + 1);
    // With 0.9 at 70 K and 1.0 at 80 K, 75 K gives 0.95. If the 80 K entry is a gap, the result is
    // 0.9, unscaled.
    if (a > 0 && b > 0) {
        const double t0 = t.temperatures[j], t1 = t.temperatures[j + 1];
        return a + (b - a) * (temperature - t0) / (t1 - t0);
    }
    if (a > 0) return a;
    if (b > 0) return b;
    return -1.0;
}

} // namespace

// Walks down and then up from the hint, so nearby successive lookups take few steps. On the axis
// 10, 20, 30 a value of 35 ends in interval 1, while 20 gives 0 from hint 0 and 1 from hint 1.
std::int32_t LocateInterval(double x, const CNumVector<double>& axis, std::int32_t hint)
{
    const std::int64_t n = axis.GetCount();
    std::int64_t i = hint;
    // A hint may come from a longer axis; one that names no interval here restarts at 0.
    if (i < 0 || n < i + 2) i = 0;
    while (i > 0 && x < axis[i]) --i;
    // Already the last interval, or an axis of fewer than two values, which gives 0. Returning
    // here keeps axis[i + 1] below in range.
    if (i + 2 >= n) return static_cast<std::int32_t>(i);
    while (x > axis[i + 1]) {
        ++i;
        if (i == n - 2) break;
    }
    return static_cast<std::int32_t>(i);
}

bool FitLogPressureLine(double& a, double& b, std::int32_t i, const CNumVector<double>& column,
                        const CNumVector<double>& temperatures)
{
    if (i < 0 || std::int64_t{i} + 1 >= std::int64_t{temperatures.GetCount()}) return false;
    const double t0 = temperatures[i], t1 = temperatures[i + 1];
    if (t0 == 0 || t1 == 0 || t0 == t1) return false;
    const double p0 = At(column, i), p1 = At(column, std::int64_t{i} + 1);
    if (!(p0 > 0) || !(p1 > 0) || p0 == p1) return false;
    // The line is straight in 1/T, not in T. For p = 1 at 100 K and p = e at 200 K, b = 1 / (0.005
    // - 0.01) = -200 and a = 0 + 200 / 100 = 2. Both outputs stay untouched on refusal.
    b = (std::log(p1) - std::log(p0)) / (1.0 / t1 - 1.0 / t0);
    a = std::log(p0) - b / t0;
    return true;
}

double CGasCompressibilityTable::GetCompressibility(double pressure, double temperature) const
{
    // Without an interval on both axes there is nothing to interpolate, and the gas counts as
    // ideal.
    if (pressures.GetCount() < 2 || temperatures.GetCount() < 2) return 1.0;
    const std::int32_t i = LocateInterval(pressure, pressures, rowHint);
    const std::int32_t j = LocateInterval(temperature, temperatures, columnHint);
    rowHint = i;
    columnHint = j;
    const double r1 = InterpolateRow(*this, i, j, temperature);
    const double r2 = InterpolateRow(*this, i + 1, j, temperature);
    // A row without a value is left out and the other row's Z is used unscaled; -1 tells the
    // caller that all four corners are gaps.
    if (r1 <= 0) return r2 > 0 ? r2 : -1.0;
    if (r2 <= 0) return r1;
    return r1 + (pressure - pressures[i]) * (r2 - r1) / (pressures[i + 1] - pressures[i]);
}

bool CGasCompressibilityTable::GetSaturationPressure(double& pressure, double temperature, bool solid) const
{
    // A critical temperature still at its default of 0 refuses every positive temperature, so the
    // constants must be set before the curve can answer.
    if (IsEmpty() || temperature > criticalTemperature || temperature <= 0) return false;
    const std::int32_t i = LocateInterval(temperature, temperatures, 0);
    double a = 0, b = 0;
    if (!FitLogPressureLine(a, b, i, columns[solid ? Psub : Psat], temperatures)) return false;
    pressure = std::exp(a + b / temperature);
    return true;
}

bool CGasCompressibilityTable::GetSaturationTemperature(double& temperature, double pressure, bool solid) const
{
    if (IsEmpty() || pressure > criticalPressure || pressure <= 0) return false;
    const CNumVector<double>* column = &columns[Psat];
    std::int32_t i = 0;
    bool found = false;
    if (solid) {
        i = LocateInterval(pressure, columns[Psub], 0);
        // The sublimation column serves only when both ends of the interval are filled. Otherwise
        // the vapour column answers, even though the solid curve was asked for.
        found = At(columns[Psub], i) != 0 && At(columns[Psub], std::int64_t{i} + 1) != 0;
        if (found) column = &columns[Psub];
    }
    if (!found) i = LocateInterval(pressure, columns[Psat], 0);
    double a = 0, b = 0;
    if (!FitLogPressureLine(a, b, i, *column, temperatures)) return false;
    // The fitted line solved for T: T = b / (ln p - a). With a = 2, b = -200 and ln p = 1 this is
    // -200 / -1 = 200 K. A difference of 0 would divide by zero, so the ice point stands in.
    const double d = std::log(pressure) - a;
    temperature = d == 0 ? kIcePointKelvin : b / d;
    return true;
}

double CGasCompressibilityTable::GetLiquidMolarVolume(double temperature) const
{
    const CNumVector<double>& v = columns[VLiquid];
    const std::uint32_t n = std::min(v.GetCount(), temperatures.GetCount());
    std::uint32_t first = 0;
    while (first < n && !(v[first] > 0)) ++first;
    // Only the first unbroken run of positive volumes is used: in 0, 34, 35, 0, 36 it is 34 and
    // 35, and the 36 after the gap is ignored.
    std::uint32_t end = first;
    while (end < n && v[end] > 0) ++end;
    // The empty run is tested first because end may be 0 there, which would index before the first
    // temperature.
    if (end == first || temperature > temperatures[end - 1]) return 0.0;
    CInterpolationTable table(end - first, temperatures.data() + first, v.data() + first, CInterpolationTable::Linear);
    return table.Evaluate(temperature);
}

// The text file status, the file path and the search hints also keep their values.
void CGasCompressibilityTable::Reset()
{
    numberOfAtoms = 1;
    molecularWeight = 0;
    mfc = 1.0;
    kalrez = 0;
    hsd = 0;
    thermalConductivity = 0;
    specificHeatCapacity = 1.0;
    criticalTemperature = criticalPressure = triplePointTemperature = triplePointPressure = 0;
    for (int c = 0; c < ColumnCount; ++c) ResizeColumnToTemperatures(static_cast<Column>(c));
}

void CGasCompressibilityTable::ResizeColumnToTemperatures(Column column)
{
    CNumVector<double>& v = columns[column];
    const std::uint32_t n = temperatures.GetCount();
    // Old values need not survive, since the whole column is refilled with 0.
    if (v.GetCapacity() < n || n == 0) v.FreeArrayBuffer();
    v.Resize(n);
    v.Fill(0.0);
}

bool CGasCompressibilityTable::Read(std::istream& in)
{
    std::uint8_t version = 0;
    Reset();
    if (!ReadLE(in, version)) {
        in.setstate(std::ios_base::failbit);
        return false;
    }
    // A newer record is read by the version 7 layout.
    if (version > kStreamVersion) version = kStreamVersion;
    // These tests follow the order of the fields in the stream, not of the versions; moving one
    // would shift every later field. A field the version lacks keeps its default from Reset.
    if (version >= 7) ReadLE(in, numberOfAtoms);
    if (version >= 3) ReadLE(in, molecularWeight);
    if (version >= 4) ReadLE(in, mfc);
    if (version >= 5) ReadLE(in, kalrez);
    if (version >= 3) ReadLE(in, hsd);
    if (version >= 6) ReadLE(in, thermalConductivity);
    if (version >= 7) ReadLE(in, specificHeatCapacity);
    if (version >= 3) {
        ReadLE(in, criticalTemperature);
        ReadLE(in, criticalPressure);
        ReadLE(in, triplePointTemperature);
        ReadLE(in, triplePointPressure);
    }
    // A header cut short stops here, before the axes and the grid are replaced.
    if (!in.good()) return false;
    if (!ReadDoubleArray(in, pressures) || !ReadDoubleArray(in, temperatures) || !ReadNumMatrix(in, z)) return false;
    // Version 2 holds a string between the grid and the columns; it is read only to move past it.
    if (version == 2) {
        CStr dropped;
        dropped.Read(in);
        if (!in.good()) return false;
    }
    // Reset sized the columns by the old temperatures, so they are sized again for the new ones.
    // Columns the version does not hold stay 0 and count as gaps: all four below version 2, Psub
    // in version 2.
    for (int c = 0; c < ColumnCount; ++c) ResizeColumnToTemperatures(static_cast<Column>(c));
    if (version >= 2 && !ReadDoubleArray(in, columns[Psat])) return false;
    if (version >= 3 && !ReadDoubleArray(in, columns[Psub])) return false;
    if (version >= 2 && !ReadDoubleArray(in, columns[Gamma])) return false;
    if (version >= 2 && !ReadDoubleArray(in, columns[VLiquid])) return false;
    return in.good();
}

bool CGasCompressibilityTable::Write(std::ostream& out) const
{
    // The order below must match Read's path for this version. A change of layout needs a higher
    // kStreamVersion and a matching test in Read.
    WriteLE(out, kStreamVersion);
    WriteLE(out, numberOfAtoms);
    WriteLE(out, molecularWeight);
    WriteLE(out, mfc);
    WriteLE(out, kalrez);
    WriteLE(out, hsd);
    WriteLE(out, thermalConductivity);
    WriteLE(out, specificHeatCapacity);
    WriteLE(out, criticalTemperature);
    WriteLE(out, criticalPressure);
    WriteLE(out, triplePointTemperature);
    WriteLE(out, triplePointPressure);
    WriteDoubleArray(out, pressures);
    WriteDoubleArray(out, temperatures);
    // A grid without columns holds no values; its rows are written as none, since a reader
    // charges each row a byte of what follows and would refuse a shorter record than it read.
    if (z.GetColumnCount() == 0)
        WriteNumMatrix(out, CNumMatrix());
    else
        WriteNumMatrix(out, z);
    WriteDoubleArray(out, columns[Psat]);
    WriteDoubleArray(out, columns[Psub]);
    WriteDoubleArray(out, columns[Gamma]);
    WriteDoubleArray(out, columns[VLiquid]);
    return out.good();
}
