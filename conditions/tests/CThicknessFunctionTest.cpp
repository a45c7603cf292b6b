#include "conditions/CThicknessFunction.h"

#include "ConditionsReferenceData.inc"

#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

namespace {

using T = CThicknessFunction;

CNumVector<double> Vec(std::initializer_list<double> values)
{
    return CNumVector<double>(static_cast<std::uint32_t>(values.size()), std::data(values));
}

} // namespace

// Every closed form on a grid against the formulas evaluated by numpy, Broekhoff-de Boer
// against scipy.optimize.brentq (tools/conditions_reference.py).
TEST(CThicknessFunctionTest, EquationsMatchReference)
{
    using namespace condref;
    struct SCase {
        T::EType Type;
        const double* Expected;
        double Tolerance;
    };
    const SCase cases[] = {
        {T::Halsey, kHalsey, 1e-13},
        {T::HarkinsJura, kHarkinsJura, 1e-13},
        {T::CarbonBlack, kCarbonBlack, 1e-13},
        {T::KrukJaroniecSayari, kKrukJaroniecSayari, 1e-13},
        {T::BroekhoffDeBoer, kBroekhoffDeBoer, 1e-7},
    };
    for (const SCase& c : cases) {
        const T f(c.Type);
        for (std::size_t i = 0; i < std::size(kThicknessX); ++i) {
            SCOPED_TRACE(testing::Message() << "type " << c.Type << " at x = " << kThicknessX[i]);
            EXPECT_NEAR(f.Thickness(kThicknessX[i]), c.Expected[i], c.Tolerance * c.Expected[i]);
        }
    }
}

// The values at x = 0.5 that the thickness tables print, and the domain edges.
TEST(CThicknessFunctionTest, KnownValuesAndDomain)
{
    struct SCase {
        T::EType Type;
        double X;
        double Expected;
        double Tolerance;
    };
    const SCase cases[] = {
        {T::Halsey, 0.5, 6.8354, 1e-4},
        {T::HarkinsJura, 0.5, 6.4620, 1e-4},
        {T::KrukJaroniecSayari, 0.5, 7.8990, 1e-4},
        {T::CarbonBlack, 0.5, 6.425, 1e-12},
        {T::BroekhoffDeBoer, 0.5, 6.4995, 1e-4},
        // The first start runs off to a negative root or to infinity near saturation; the
        // second finds the film.
        {T::BroekhoffDeBoer, 0.995, 85.834, 1e-3},
        {T::BroekhoffDeBoer, 1.0, -1.0, 0.0},
        {T::BroekhoffDeBoer, 1.5, -1.0, 0.0},
        {T::Halsey, 0.0, 0.0, 0.0},
        {T::Halsey, 9e-11, 0.0, 0.0},
        {T::HarkinsJura, 0.0, 0.0, 0.0},
        {T::KrukJaroniecSayari, std::nan(""), 0.0, 0.0},
        {T::CarbonBlack, 0.0, 2.98, 0.0},
        {static_cast<T::EType>(6), 0.5, 0.0, 0.0},
    };
    for (const SCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.Type << " at x = " << c.X);
        EXPECT_NEAR(T(c.Type).Thickness(c.X), c.Expected, c.Tolerance);
    }
    // Just past saturation the closed forms are not numbers or infinite; no range takes them.
    EXPECT_FALSE(std::isfinite(T(T::Halsey).Thickness(1.0001)));
    EXPECT_FALSE(std::isfinite(T(T::HarkinsJura).Thickness(1.1)));
    EXPECT_EQ(T::SolveBroekhoffDeBoer(0.5, 16.11, 0.1682, -0.1137), -1.0);  // -A below 0
}

TEST(CThicknessFunctionTest, UserTableAndValidity)
{
    T user(T::UserTable);
    EXPECT_FALSE(user.IsValid());
    EXPECT_EQ(user.Thickness(0.3), -1.0);

    user.SetTable(Vec({0.1, 0.3, 0.5, 0.7}), Vec({3.5, 4.6, 6.4, 8.9}));
    ASSERT_TRUE(user.IsValid());
    struct SCase {
        double X, Expected;
    };
    const SCase cases[] = {
        {0.1, 3.5}, {0.5, 6.4}, {0.7, 8.9},
        {0.1 - 0.9e-7, 3.5}, {0.7 + 0.9e-7, 8.9},  // inside the 1e-7 margin: the end values
        {0.1 - 1.1e-7, -1.0}, {0.7 + 1.1e-7, -1.0}, {0.0, -1.0}, {0.95, -1.0},
    };
    for (const SCase& c : cases) EXPECT_DOUBLE_EQ(user.Thickness(c.X), c.Expected) << c.X;
    const double between = user.Thickness(0.4);
    EXPECT_GT(between, 4.6);
    EXPECT_LT(between, 6.4);

    // One point is no spline: the function is no longer usable, and nothing of the old table
    // answers.
    user.SetTable(Vec({0.2}), Vec({4.0}));
    EXPECT_FALSE(user.IsValid());
    EXPECT_EQ(user.Thickness(0.5), -1.0);

    for (int type = 0; type <= 5; ++type) {
        if (type != T::UserTable) {
            EXPECT_TRUE(T(static_cast<T::EType>(type)).IsValid()) << type;
        }
    }
    EXPECT_FALSE(T(static_cast<T::EType>(6)).IsValid());
    EXPECT_FALSE(T(static_cast<T::EType>(-1)).IsValid());
}
