#pragma once
// The statistical thickness t of the adsorbed film (angstrom) at a relative pressure x, by one
// of six equations with their coefficients A, B and p, or along a spline through a user table.

#include "foundation/CInterpolationTable.h"
#include "foundation/CNumVector.h"

#include <cstdint>

class CThicknessFunction {
public:
    enum EType : std::int16_t {
        Halsey = 0,
        HarkinsJura = 1,
        CarbonBlack = 2,
        BroekhoffDeBoer = 3,
        UserTable = 4,
        KrukJaroniecSayari = 5,
    };

    // The three coefficients as the equations' owners name them: c0 = A, c1 = B, c2 = p.
    enum EField : int { Constant0 = 0, Constant1 = 1, Constant2 = 2 };

    // The type's default coefficients and an empty table. A type above 5 thickens nothing.
    explicit CThicknessFunction(EType type);
    virtual ~CThicknessFunction() = default;

    // Halsey, Harkins-Jura and Kruk-Jaroniec-Sayari give 0 below x = 1e-10 (and for a NaN);
    // Broekhoff-de Boer and the user table give -1 where they have no value; a type above 5
    // gives 0. Past x = 1 the closed forms answer what the formula yields (NaN or infinite).
    double Thickness(double x) const;

    // Replaces the user table. The spline stands only while the table holds two or more
    // points; fewer leave the function without one (IsValid false for the user table).
    void SetTable(const CNumVector<double>& xs, const CNumVector<double>& ys);
    bool IsValid() const;

    EType GetType() const { return m_type; }
    double GetA() const { return m_a; }
    double GetB() const { return m_b; }
    double GetP() const { return m_p; }
    void SetCoefficients(double a, double b, double p);
    // A field outside the three reads 0 and writes nothing.
    double GetConstant(EField field) const;
    void SetConstant(EField field, double value);
    // The constant itself, for an editor field bound to it; null outside the three.
    double* ConstantData(EField field);
    // The type's default coefficients; the user table instead rebuilds its spline from the
    // table it holds (never clearing it).
    void SetDefaults();
    // The kind only: coefficients and table stay.
    void SetType(EType type) { m_type = type; }
    const CNumVector<double>& GetTableX() const { return m_tableX; }
    const CNumVector<double>& GetTableY() const { return m_tableY; }

    // The film thickness solving (log10 x - B e^(p t)) t^2 - A = 0 by Newton's method: from
    // 5 A, then from 1000 A; -1 when neither start ends on a finite positive root.
    static double SolveBroekhoffDeBoer(double x, double a, double b, double p);

private:
    void RebuildSpline();

    double m_a = 0.0;
    double m_b = 0.0;
    double m_p = 0.0;
    CNumVector<double> m_tableX;
    CNumVector<double> m_tableY;
    EType m_type;
    // The spline prepares itself on its first evaluation; that changes no result.
    mutable CInterpolationTable m_spline{CInterpolationTable::Spline};
    bool m_hasSpline = false;
};
