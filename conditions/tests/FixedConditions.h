#pragma once
// A Po and temperature source for tests: Po by elapsed time from a short table (the value of
// the last entry at or before the time), fixed temperatures.

#include "conditions/CPoAndT.h"

#include <cstdint>
#include <iterator>
#include <map>

class CFixedConditions : public CPoAndT {
public:
    CFixedConditions(double ambient, double analysis, std::map<std::uint32_t, double> po = {{0, 760.0}})
        : m_ambient(ambient), m_analysis(analysis), m_po(std::move(po)) {}

    double GetPoAt(const std::uint32_t& elapsed) const override {
        auto it = m_po.upper_bound(elapsed);
        return it == m_po.begin() ? 0.0 : std::prev(it)->second;
    }
    double GetPo() const override { return m_po.empty() ? 0.0 : m_po.begin()->second; }
    double GetAmbientTemperature() const override { return m_ambient; }
    double GetAnalysisTemperature() const override { return m_analysis; }

private:
    double m_ambient;
    double m_analysis;
    std::map<std::uint32_t, double> m_po;
};
