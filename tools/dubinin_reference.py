#!/usr/bin/python3
"""Writes the reference values that the Dubinin report kind's tests compare with.

Dubinin-Radushkevich and Dubinin-Astakhov isotherms of a microporous carbon with known micropore
volume W0, characteristic energy E0, exponent n and affinity coefficient beta at 77.35 K, noise
free and with 0.5 % noise. The lines come from scipy.stats.linregress, the exponent from
scipy.optimize.minimize_scalar (bounded on [1, 10]) of the correlation, the gamma function from
scipy.special.gamma and the distribution's integral, maximum and place of the maximum from
scipy.integrate.quad and minimize_scalar (Debian's python3-scipy), so the tests check the kind
against an independent computation. Run from the project folder:

    /usr/bin/python3 tools/dubinin_reference.py > reporttypes/micropore/tests/DubininReferenceData.inc
"""
import numpy as np
import scipy.integrate
import scipy.optimize
import scipy.special
import scipy.stats
from reference_header import array, scalar, print_header

R = 0.00831441          # kJ/(mol K)
T = 77.35
BETA = 0.33
D = 0.0015468           # liquid volume per gas volume at STP
W0 = 0.35               # cm3/g liquid
E0 = 6.5                # kJ/mol (beta E0 is the adsorption energy)
N_DA = 2.6
LOW, HIGH = 1e-5, 0.05
rng = np.random.default_rng(20261216)

p = np.geomspace(2e-6, 0.3, 30)
t = np.log10(1.0 / p)


def isotherm(n):
    a = R * T * np.log(1.0 / p)
    return W0 / D * np.exp(-(a / (BETA * E0)) ** n)


def line(x, y):
    inside = (p >= LOW) & (p <= HIGH)
    return scipy.stats.linregress(x[inside], y[inside])


def best_exponent(y):
    inside = (p >= LOW) & (p <= HIGH)
    r = lambda n: -abs(scipy.stats.linregress(t[inside] ** n, y[inside]).rvalue)
    found = scipy.optimize.minimize_scalar(r, bounds=(1.0, 10.0), method="bounded",
                                           options={"xatol": 1e-7})
    return found.x, -found.fun


def emit(prefix, q, n):
    y = np.log10(q)
    fit = line(t ** n, y)
    array(prefix + "Quantities", q)
    scalar(prefix + "Slope", fit.slope)
    scalar(prefix + "Intercept", fit.intercept)
    scalar(prefix + "SlopeError", fit.stderr)
    scalar(prefix + "InterceptError", fit.intercept_stderr)
    scalar(prefix + "Correlation", abs(fit.rvalue))
    bn, br = best_exponent(y)
    scalar(prefix + "BestExponent", bn)
    scalar(prefix + "BestCorrelation", br)


array("kPressures", p)
scalar("kTemperature", T)
scalar("kBeta", BETA)
scalar("kDensity", D)
scalar("kW0", W0)
scalar("kE0", E0)
scalar("kExponent", N_DA)
scalar("kLow", LOW)
scalar("kHigh", HIGH)
emit("kDR", isotherm(2.0), 2.0)
emit("kDRNoisy", isotherm(2.0) * (1.0 + 0.005 * rng.standard_normal(p.size)), 2.0)
emit("kDA", isotherm(N_DA), N_DA)
emit("kDANoisy", isotherm(N_DA) * (1.0 + 0.005 * rng.standard_normal(p.size)), N_DA)

# Gamma(1 + z) over (0, 1/3].
z = np.linspace(1.0 / 3.0 / 40.0, 1.0 / 3.0, 40)
array("kGammaArguments", z)
array("kGammaValues", scipy.special.gamma(1.0 + z))

# The distribution of W0, E0 and n over the width w (angstrom).
q = E0 / 8969.0
k = (8969.0 / E0) ** N_DA


def distribution(w):
    r = w / 2.0
    return 0.5 * 3 * N_DA * W0 * k * r ** -(3 * N_DA + 1) * np.exp(-k * r ** (-3 * N_DA))


integral = scipy.integrate.quad(distribution, 1e-3, 200.0, limit=400, points=[5, 10, 20])[0]
mode = scipy.optimize.minimize_scalar(lambda w: -distribution(w), bounds=(1.0, 100.0), method="bounded",
                                      options={"xatol": 1e-9})
scalar("kDistributionIntegral", integral)
scalar("kModalWidth", mode.x)
scalar("kDistributionPeak", distribution(mode.x))
scalar("kAreaTimesAverage", 40000.0 * W0)
print_header("dubinin_reference.py", "dubininref")
