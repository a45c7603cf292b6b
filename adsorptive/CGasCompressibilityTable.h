#pragma once
// The tabulated gas model: constants of the gas, per-temperature columns (vapour and
// sublimation pressure, gamma, liquid molar volume) and a grid of Z over pressure rows and
// temperature columns, interpolated bilinearly. An entry of 0 or below is a gap; an entry that a
// damaged table's arrays lack counts as a gap too, so nothing is ever read out of range.

#include "adsorptive/CGasCompressibilityBase.h"
#include "foundation/CFileSpec.h"
#include "foundation/CNumMatrix.h"
#include "foundation/CNumVector.h"

#include <cstdint>
#include <iosfwd>

class CGasCompressibilityTable : public CGasCompressibilityBase {
public:
    enum Column : int { Psat = 0, Psub = 1, Gamma = 2, VLiquid = 3, ColumnCount = 4 };
    // The version Write writes; Read takes every version, reading one above it as it.
    static constexpr std::uint8_t kStreamVersion = 7;

    CGasCompressibilityTable() = default;
    CGasCompressibilityTable(const CGasCompressibilityTable& other) = default;
    CGasCompressibilityTable& operator=(const CGasCompressibilityTable& other) = default;

    double GetCompressibility(double pressure, double temperature) const override;
    bool GetSaturationPressure(double& pressure, double temperature, bool solid) const override;
    bool GetSaturationTemperature(double& temperature, double pressure, bool solid) const override;
    double GetLiquidMolarVolume(double temperature) const override;
    int GetNumberOfAtoms() const override { return numberOfAtoms; }
    double GetMolecularWeight() const override { return molecularWeight; }
    double GetCriticalTemperature() const override { return criticalTemperature; }
    double GetCriticalPressure() const override { return criticalPressure; }
    double GetTriplePointTemperature() const override { return triplePointTemperature; }

    // The constants back to their defaults and the four columns zero-filled to the temperature
    // count; axes and grid stay.
    void Reset();
    bool IsEmpty() const { return pressures.IsEmpty() || temperatures.IsEmpty(); }
    void ResizeColumnToTemperatures(Column column);

    // The binary form; each answers whether the stream is still good. A failed read keeps what
    // it read so far.
    bool Read(std::istream& in);
    bool Write(std::ostream& out) const;

    // Gas property files (GasPropertyFile.cpp); each answers the status it also keeps.
    int ReadTextFile(const CFileSpec& path);
    int WriteTextFile(const CFileSpec& path);
    int ReadText(std::istream& in);
    int WriteText(std::ostream& out);

    int GetTextFileStatus() const { return textFileStatus; }
    const CFileSpec& GetFilePath() const { return filePath; }

    // Fields, in their stored order.
    std::int32_t textFileStatus = 0;
    std::int32_t numberOfAtoms = 1;
    double molecularWeight = 0;
    double mfc = 1.0;
    std::int32_t kalrez = 0;
    double hsd = 0;
    double thermalConductivity = 0;
    double specificHeatCapacity = 1.0;
    double criticalTemperature = 0;
    double criticalPressure = 0;
    double triplePointTemperature = 0;
    double triplePointPressure = 0;
    CNumVector<double> pressures;     // grid rows, strictly increasing
    CNumVector<double> temperatures;  // grid columns, strictly increasing
    CNumVector<double> columns[ColumnCount];
    CNumMatrix z;                     // [pressure][temperature]
    // Intervals of the last GetCompressibility, where the next search starts.
    mutable std::int32_t rowHint = 0;
    mutable std::int32_t columnHint = 0;
    CFileSpec filePath;
};

// The interval [axis[i], axis[i+1]] to use for x, searched from `hint` and clamped to
// 0 … n−2, so that x outside the axis extrapolates from an end interval. At a node x stays in
// the interval the search reaches it from.
std::int32_t LocateInterval(double x, const CNumVector<double>& axis, std::int32_t hint);

// ln p = a + b/T through (T[i], column[i]) and (T[i+1], column[i+1]); false when the interval
// does not exist, a temperature is 0, the temperatures or the pressures are equal, or a
// pressure is not above 0 (a pressure the column lacks counts as 0).
bool FitLogPressureLine(double& a, double& b, std::int32_t i, const CNumVector<double>& column,
                        const CNumVector<double>& temperatures);
