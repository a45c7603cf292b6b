#pragma once
// Saturation pressure against temperature as a short list of points (pressure in mmHg,
// temperature in K), evaluated through the least-squares curve
//   ln P = c0 + c1/T + c2·ln T + c3·T + c4·T²
// of the first k = min(points, 5) terms. The owner keeps the points in ascending order; the
// list never sorts them.

#include <cstdint>
#include <vector>

namespace NPsatVsT {

struct SElement {
    double Pressure = 0;
    double Temperature = 0;
};

// Registers SElement's member table (pressure, temperature) with the type registry.
void RegisterDescriptors();

} // namespace NPsatVsT

// The fitted curve: its first Terms coefficients.
struct SPsatCurve {
    int Terms = 0;
    double C[5] = {};

    double LogPressure(double temperature) const;
    double Pressure(double temperature) const;
};

// Fits the curve through the points; false (all coefficients 0) when the least-squares problem
// has no rank or the coefficients are not finite.
bool FitPsatCurve(const std::vector<NPsatVsT::SElement>& points, SPsatCurve& curve);

class CPsatVsT {
public:
    static constexpr std::size_t kMaxPoints = 10;

    CPsatVsT() { m_points.reserve(kMaxPoints); }
    virtual ~CPsatVsT() = default;
    CPsatVsT(const CPsatVsT&) = default;
    CPsatVsT& operator=(const CPsatVsT&) = default;

    // Ignored when the list is full.
    void Add(double pressure, double temperature);
    // Before `index`; index = count appends. Ignored when full or index > count.
    void InsertAt(std::size_t index, double pressure, double temperature);
    void RemoveAt(std::size_t index);
    void Clear() { m_points.clear(); }

    std::size_t GetCount() const { return m_points.size(); }
    // 0 past the end.
    double GetPressure(std::size_t index) const;
    double GetTemperature(std::size_t index) const;
    // Ignored past the end; answer the count.
    std::size_t SetPressure(std::size_t index, double pressure);
    std::size_t SetTemperature(std::size_t index, double temperature);
    double GetLastPressure() const { return m_points.empty() ? 0.0 : m_points.back().Pressure; }
    double GetLastTemperature() const { return m_points.empty() ? 0.0 : m_points.back().Temperature; }

    // True when T lies within the points' temperatures (ends included) and P came from the
    // curve. Otherwise P is still set: 0 without points, the end point's pressure beyond the
    // range or where the curve has no finite value.
    bool PsatAtTemperature(double& pressure, double temperature) const;
    // True when P lies within the points' pressures and T was found on the curve to a relative
    // 1e-5 in pressure. Otherwise T is still set as above, with temperatures.
    bool TemperatureAtPsat(double& temperature, double pressure) const;

    const std::vector<NPsatVsT::SElement>& GetPoints() const { return m_points; }

private:
    std::vector<NPsatVsT::SElement> m_points;
};
