#!/usr/bin/python3
"""Writes the reference values that the Langmuir report kind's and the thickness equations'
tests compare with.

The Langmuir line comes from scipy.stats.linregress of P/Q on P over the fit window, the
interpolated report pressures and the smoother from scipy's PchipInterpolator, and the
Broekhoff-de Boer thickness from scipy.optimize.brentq (Debian's python3-scipy), so the tests
check the code against an independent computation. Run from the project folder:

    /usr/bin/python3 tools/langmuir_thickness_reference.py > reporttypes/surface/tests/LangmuirReferenceData.inc
"""
import numpy as np
import scipy.interpolate
import scipy.optimize
import scipy.stats
from reference_header import array, scalar, print_header

AVOGADRO = 6.02214129e23
SIGMA = 0.162  # nm2, nitrogen
rng = np.random.default_rng(20261216)

# A measured isotherm (absolute pressures in mmHg): the Langmuir model of Vm 120 cm3/g and
# b 0.02 /mmHg with 1 % noise; the sample's fit window is 20 to 400 mmHg.
VM_TRUE, B_TRUE = 120.0, 0.02
LOWER, UPPER = 20.0, 400.0
p = np.array([5.0, 12.0, 20.0, 45.0, 80.0, 120.0, 170.0, 230.0, 300.0, 400.0, 520.0, 650.0])
q = VM_TRUE * B_TRUE * p / (1.0 + B_TRUE * p)
q = q * (1.0 + 0.01 * rng.standard_normal(p.size))
array("kMeasuredP", p)
array("kMeasuredQ", q)


def langmuir(px, qx, prefix):
    inside = (px >= LOWER) & (px <= UPPER)
    fit = scipy.stats.linregress(px[inside], px[inside] / qx[inside])
    s, i = fit.slope, fit.intercept
    area = SIGMA * AVOGADRO / (s * 2.2414e22)
    scalar(prefix + "Slope", s)
    scalar(prefix + "Intercept", i)
    scalar(prefix + "SlopeError", fit.stderr)
    scalar(prefix + "InterceptError", fit.intercept_stderr)
    scalar(prefix + "Correlation", fit.rvalue)
    scalar(prefix + "Area", area)
    scalar(prefix + "AreaError", fit.stderr * area / s)
    scalar(prefix + "Vm", 1.0 / s)
    scalar(prefix + "B", s / i)
    b, vm = s / i, 1.0 / s
    array(prefix + "Model", b * vm * p / (b * p + 1.0))


langmuir(p, q, "k")

# The report pressures of a reset Langmuir object, interpolated along the measured points; the
# window then holds those inside 20 to 400 mmHg.
pressures = np.array([38.0, 76.0, 114.0, 152.0, 190.0, 228.0])
rq = scipy.interpolate.PchipInterpolator(p, q)(pressures)
array("kReportQ", rq)
langmuir(pressures, rq, "kInterpolated")

# The smoother's knot decimation: 6,000 points (k = 5999 // 2500 + 1 = 3) and the values at a
# few pressures, outside the knots' span the end values.
dense = np.linspace(1.0, 700.0, 6000)
dense_q = VM_TRUE * B_TRUE * dense / (1.0 + B_TRUE * dense) * (1.0 + 0.002 * np.sin(dense))
knots = dense[::3]
at = np.array([0.5, 1.0, 3.7, 100.123, 350.5, 699.9, 700.0, 800.0])
values = scipy.interpolate.PchipInterpolator(knots, dense_q[::3], extrapolate=False)(at)
values = np.where(at <= knots[0], dense_q[0], values)
values = np.where(at >= knots[-1], dense_q[::3][-1], values)
array("kSmootherAt", at)
array("kSmootherValues", values)

# The thickness equations at P/Po 0.5 with their default constants.
x = 0.5
halsey = 3.54 * (-5.0 / np.log(x)) ** 0.333
harkins = (13.99 / (0.034 - np.log10(x))) ** 0.5
carbon = 0.88 * x * x + 6.45 * x + 2.98
kjs = (60.65 / (0.03071 - np.log10(x))) ** 0.3968
bdb = scipy.optimize.brentq(lambda t: -16.11 / t**2 + 0.1682 * np.exp(-0.1137 * t) - np.log10(x), 1.0, 100.0)
array("kThicknessAtHalf", [halsey, harkins, carbon, bdb, kjs])

print_header("langmuir_thickness_reference.py", "langmuirref")
