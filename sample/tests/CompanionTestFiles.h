/*
 * Stands in for an instrument's gas properties and files, so that tests need no recorded data.
 * CompanionFileWriter::Make turns CompanionPort and CompanionDose values into one string through
 * the fixed-width writers below it. The layout depends on the version: below 5 it ends after the
 * header, and from 7 on it carries wider tables and the extra dose values. The writers append in
 * call order without names or offsets, so moving or resizing one call shifts the fields after it.
 */
#pragma once
// Older instruments' data files and companion helium files written byte by byte for tests, and
// a gas model with a fixed saturation pressure.

#include "adsorptive/CGasCompressibilityBase.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

// Z = 1 - beta P / T; Psat 500 mmHg below the critical temperature.
class CompanionFakeGas : public CGasCompressibilityBase {
public:
    // A beta of 0 makes Z exactly 1, an ideal gas. With beta 0.001, pressure 300 and temperature
    // 300, Z is 1 - 0.3 / 300 = 0.999. The temperature passed to GetCompressibility must not be 0.
    explicit CompanionFakeGas(double beta, double critical = 400.0) : m_beta(beta), m_critical(critical) {}
    double GetCompressibility(double pressure, double temperature) const override {
        return 1.0 - m_beta * pressure / temperature;
    }
    // The temperature and the flag are not read, so 500 comes back at any temperature.
    bool GetSaturationPressure(double& pressure, double, bool) const override {
        pressure = 500.0;
        return true;
    }
    bool GetSaturationTemperature(double&, double, bool) const override { return false; }
    double GetLiquidMolarVolume(double) const override { return 0.0; }
    int GetNumberOfAtoms() const override { return 2; }
    double GetMolecularWeight() const override { return 28.0; }
    double GetCriticalTemperature() const override { return m_critical; }
    double GetCriticalPressure() const override { return 0.0; }
    double GetTriplePointTemperature() const override { return 0.0; }

private:
    double m_beta;
    double m_critical;
};

struct CompanionDose {
    std::vector<double> x;  // 13
    std::vector<double> e;  // 4
};

struct CompanionPort {
    std::int16_t t1 = 20, t2 = 25;
    std::string time = "10:5:0";
    std::string gas = "N2";
    float volumeC = 10.0f, volumeD = 12.0f;
    // Zero or more is written as it stands, so a test can declare a count that differs from the
    // doses that follow.
    std::int32_t doseCount = -1;  // -1: the doses' number
    std::vector<CompanionDose> doses;
};

class CompanionFileWriter {
public:
    std::string bytes;
    // Takes the first two bytes in memory, which on a little-endian host are the low 16 bits of
    // `v`.
    void U16(unsigned v) { Raw(&v, 2); }
    void I32(std::int32_t v) { Raw(&v, 4); }
    void F32(float v) { Raw(&v, 4); }
    void F64(double v) { Raw(&v, 8); }
    // Cuts a long text to `n` bytes and fills a short one with zeros. A text of `n` bytes or more
    // gets no terminator.
    void Text(const std::string& s, std::size_t n) {
        std::string field = s.substr(0, n);
        field.resize(n, '\0');
        bytes += field;
    }
    void Zeros(std::size_t n) { bytes.append(n, '\0'); }

    // A whole file of format version `v`.
    static std::string Make(int v, std::int16_t portCount, const std::vector<CompanionPort>& ports,
                            const std::string& date = "3-14-2015") {
        CompanionFileWriter w;
        w.U16(1);
        w.Text("A", 32);
        w.Text("Header B", 32);
        w.Text(std::to_string(v) + ".0", 10);
        w.Text(date, 12);
        w.Zeros(16 + 4 + 4);
        w.F32(1.5f);
        w.Zeros(12 + 238);
        // The header is 366 bytes here, and it is the whole file for these versions.
        if (v < 5) return w.bytes;
        w.Text("Sample one", 32);
        w.Text("The remark", 32);
        w.Text("three", 32);
        w.Text("four", 32);
        w.F32(0.25f);
        w.Zeros(3 * 132);
        const std::size_t n = v < 7 ? 15 : 19;
        w.Zeros(n * 12 + n * 8);
        // The count is independent of ports.size(), so the two can disagree on purpose; -1 goes
        // out as 0xFFFF.
        w.U16(static_cast<std::uint16_t>(portCount));
        for (const CompanionPort& p : ports) {
            const std::size_t start = w.bytes.size();
            w.U16(static_cast<std::uint16_t>(p.t1));
            w.Zeros(428);
            w.Text(p.time, 10);
            w.Text(p.gas, 40);
            w.Zeros(1 + 1 + 204);
            w.U16(static_cast<std::uint16_t>(p.t2));
            w.Zeros(14);
            w.F32(7.0f);
            w.Zeros(12);
            w.F32(8.0f);
            w.Zeros(12);
            w.F32(p.volumeC);
            w.F32(p.volumeD);
            w.Zeros(20);
            // Guards the size of the fixed part of a port. EXPECT is used since ASSERT cannot
            // return from a function with a result.
            EXPECT_EQ(w.bytes.size() - start, 762u);
            w.I32(p.doseCount >= 0 ? p.doseCount : static_cast<std::int32_t>(p.doses.size()));
            for (const CompanionDose& d : p.doses) {
                for (int r = 0; r < 4; ++r) {
                    w.U16(0);
                    w.U16(0);
                    // Only the first of four rounds carries the x values. A round takes 4 + 13 * 8
                    // = 108 bytes, or 140 with the four e values, so a dose takes 432 or 560
                    // bytes.
                    for (double x : d.x) w.F64(r == 0 ? x : 0.0);
                    if (v >= 7)
                        for (double e : d.e) w.F64(e);
                }
            }
        }
        return w.bytes;
    }

private:
    void Raw(const void* p, std::size_t n) { bytes.append(static_cast<const char*>(p), n); }
};

const CompanionDose kHeliumDose1{{0, 1.2, 0.01, 20.0, 0.02, 21.0, 1.1, 22.0, 0.6, 23.0, 0.5, 24.0, 0},
                                 {0.55, 0.45, 296.0, 25.0}};
const CompanionDose kHeliumDose2{{0, 0, 0.01, 20.0, 0.02, 21.0, 1.5, 22.0, 0.9, 23.0, 0.8, 24.0, 0},
                                 {0.85, 0.7, 0.0, 26.0}};
// Some readings differ from the helium doses, such as 1.3 against 1.2, so a test can tell which
// file a value came from.
const CompanionDose kDataDose1{{0, 1.3, 0.02, 20.0, 0.03, 21.0, 1.2, 22.0, 0.7, 23.0, 0.6, 24.0, 0}, {0, 0, 0, 0}};
const CompanionDose kDataDose2{{0, 0, 0.02, 20.0, 0.03, 21.0, 1.6, 22.0, 1.0, 23.0, 0.9, 24.0, 0}, {0, 0, 0, 0}};
