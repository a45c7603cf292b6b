#!/usr/bin/python3
"""Writes the reference values that the BET report kind's tests compare with.

The line comes from scipy.stats.linregress of the same transformed points the report fits, the
interpolated report pressures from scipy's Akima1DInterpolator (Debian's python3-scipy), so the
tests check the report against an independent computation. Run from the project folder:

    /usr/bin/python3 tools/bet_report_reference.py > reporttypes/surface/tests/BETReferenceData.inc
"""
import numpy as np
import scipy.interpolate
import scipy.stats
from reference_header import array, scalar, print_header

AVOGADRO = 6.02214129e23
SIGMA = 0.162  # nm2, nitrogen
rng = np.random.default_rng(20261215)

# A measured isotherm: the BET model of C 80 and Vm 100 with 1 % noise; the sample's fit window
# is 0.05 to 0.3 and its range 0 to 0.99 (the point at 0.995 is outside the range).
C_TRUE, VM_TRUE = 80.0, 100.0
x = np.array([0.02, 0.05, 0.08, 0.11, 0.15, 0.2, 0.25, 0.3, 0.35, 0.45, 0.6, 0.8, 0.995])
q = C_TRUE * VM_TRUE * x / (((C_TRUE - 1.0) * x + 1.0) * (1.0 - x))
q = q * (1.0 + 0.01 * rng.standard_normal(x.size))
fitted = (x >= 0.05) & (x <= 0.3)
fx, fq = x[fitted], q[fitted]
fit = scipy.stats.linregress(fx, fx / ((1.0 - fx) * fq))
s, i = fit.slope, fit.intercept
array("kMeasuredX", x)
array("kMeasuredQ", q)
scalar("kSlope", s)
scalar("kIntercept", i)
scalar("kSlopeError", fit.stderr)
scalar("kInterceptError", fit.intercept_stderr)
scalar("kCorrelation", fit.rvalue)
scalar("kC", (s + i) / i)
scalar("kVm", 1.0 / (s + i))
area = SIGMA * AVOGADRO / ((s + i) * 2.2414e22)
scalar("kArea", area)
scalar("kAreaError", np.hypot(fit.stderr, fit.intercept_stderr) * area / (s + i))

# The report pressures of a reset BET object, interpolated along the measured points.
pressures = np.array([0.05, 0.125, 0.2, 0.275, 0.35])
array("kReportPressures", pressures)
array("kReportQ", scipy.interpolate.Akima1DInterpolator(x, q)(pressures))

print_header("bet_report_reference.py", "betref")
