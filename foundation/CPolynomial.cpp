/*
 * Builds polynomials from coefficients and evaluates them term by term. Exponents and coefficients
 * are matched by index, and the searches scan all terms, so nothing here relies on their order.
 */
#include "foundation/CPolynomial.h"

#include <cmath>

CPolynomial::CPolynomial(double c0, double c1) : m_exponents(2), m_coefficients(2)
{
    m_exponents[0] = 0;
    m_exponents[1] = 1;
    m_coefficients[0] = c0;
    m_coefficients[1] = c1;
}

CPolynomial::CPolynomial(const CNumVector<double>& coefficients)
    : m_exponents(coefficients.GetCount()), m_coefficients(coefficients)
{
    // The index becomes the exponent: coefficients 2, 0, 3 stand for 2 + 3x², with the zero term
    // kept.
    for (std::uint32_t i = 0; i < m_exponents.GetCount(); ++i)
        m_exponents[i] = static_cast<std::uint16_t>(i);
}

double CPolynomial::GetCoefficient(std::uint16_t e) const
{
    for (std::uint32_t i = 0; i < m_exponents.GetCount(); ++i)
        if (m_exponents[i] == e) return m_coefficients[i];
    return 0.0;
}

std::uint16_t CPolynomial::GetDegree() const
{
    std::uint16_t degree = 0;
    for (std::uint16_t e : m_exponents)
        if (e > degree) degree = e;
    return degree;
}

double CPolynomial::Evaluate(double x) const
{
    // With no terms the sum stays 0. Coefficients 2 and 3 for exponents 0 and 1 give 2 + 3·4 = 14
    // at x = 4.
    double sum = 0.0;
    for (std::uint32_t i = 0; i < m_exponents.GetCount(); ++i) {
        // A constant term adds its coefficient as it is: pow(0, 0) and pow(NaN, 0) are not
        // asked for.
        if (m_exponents[i] == 0)
            sum += m_coefficients[i];
        else
            sum += m_coefficients[i] * std::pow(x, static_cast<double>(m_exponents[i]));
    }
    return sum;
}
