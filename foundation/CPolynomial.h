#pragma once

#include "foundation/CNumVector.h"

#include <cstdint>

// A sum of terms coefficient·x^exponent, kept as two parallel arrays of equal count.
class CPolynomial {
public:
    CPolynomial() = default;
    // c0 + c1·x
    CPolynomial(double c0, double c1);
    // coefficients[i]·x^i for every coefficient
    explicit CPolynomial(const CNumVector<double>& coefficients);

    // The coefficient of the first term with exponent e, 0 when there is none.
    double GetCoefficient(std::uint16_t e) const;
    // The largest exponent, 0 without terms.
    std::uint16_t GetDegree() const;
    double Evaluate(double x) const;

    const CNumVector<std::uint16_t>& GetExponents() const { return m_exponents; }
    const CNumVector<double>& GetCoefficients() const { return m_coefficients; }

private:
    CNumVector<std::uint16_t> m_exponents;
    CNumVector<double> m_coefficients;
};
