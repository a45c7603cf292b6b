#pragma once

#include "foundation/CPolynomialCurve.h"

#include <cstdint>

// A fitted curve handed to a report graph. The two references belong to the creator and are
// only carried; the renderer skips the curve while `shown` is 0.
class CCurveFunction {
public:
    CCurveFunction(std::int32_t kind, void* first, void* second)
        : m_kind(kind), m_first(first), m_second(second)
    {
    }

    void Assign(const CPolynomialCurve& curve) { m_curve = curve; }
    double Evaluate(double x) const { return m_curve.Evaluate(x); }

    double GetValue() const { return m_value; }
    void SetValue(double value) { m_value = value; }

    std::int32_t GetKind() const { return m_kind; }
    const CPolynomialCurve& GetCurve() const { return m_curve; }
    void* GetFirstReference() const { return m_first; }
    void* GetSecondReference() const { return m_second; }

    std::int32_t shown = 1;
    std::int32_t field1 = 0;
    std::int32_t field2 = 0;

private:
    std::int32_t m_kind;
    CPolynomialCurve m_curve;
    double m_value = 0.0;
    void* m_first;
    void* m_second;
};
