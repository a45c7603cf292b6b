#!/usr/bin/python3
"""Writes the reference values that the Freundlich and Temkin report kinds' tests compare with.

Isotherms of known constants with 1 % noise, and scipy.stats.linregress (Debian's python3-scipy)
of the transformed points the reports fit: log10 V against log10 P (Freundlich), V against ln P
(Temkin), at 77.35 K with R = 0.00831441 kJ/(mol K). Run from the project folder:

    /usr/bin/python3 tools/freundlich_temkin_reference.py > reporttypes/surface/tests/FreundlichTemkinReferenceData.inc
"""
import numpy as np
import scipy.stats
from reference_header import array, scalar, print_header

R = 0.00831441
T = 77.35
rng = np.random.default_rng(20261216)

# Absolute pressures in mmHg, the internal unit; quantities in the internal amount unit.
p = np.array([2.0, 5.0, 10.0, 20.0, 40.0, 80.0, 150.0, 300.0, 500.0, 700.0])
array("kPressures", p)
scalar("kTemperature", T)

# Freundlich V = K P^(1/n), K 3.5, n 2.5.
vf = 3.5 * p ** (1.0 / 2.5) * (1.0 + 0.01 * rng.standard_normal(p.size))
fit = scipy.stats.linregress(np.log10(p), np.log10(vf))
s = fit.slope
array("kFreundlichV", vf)
scalar("kFreundlichN", 1.0 / s)
scalar("kFreundlichNError", fit.stderr / s ** 2)
k = 10.0 ** fit.intercept
scalar("kFreundlichK", k)
scalar("kFreundlichKError", fit.intercept_stderr * k)
scalar("kFreundlichR", fit.rvalue)

# Temkin V = B ln P + A, B 12, A 40.
vt = (12.0 * np.log(p) + 40.0) * (1.0 + 0.01 * rng.standard_normal(p.size))
fit = scipy.stats.linregress(np.log(p), vt)
b, a, sb, sa = fit.slope, fit.intercept, fit.stderr, fit.intercept_stderr
rt = R * T
array("kTemkinV", vt)
scalar("kTemkinH", rt / b)
scalar("kTemkinHError", rt * sb / b ** 2)
kt = np.exp(a / b)
scalar("kTemkinK", kt)
scalar("kTemkinKError", np.sqrt((kt * a / b ** 2 * sb) ** 2 + (kt / b * sa) ** 2))
scalar("kTemkinR", fit.rvalue)

print_header("freundlich_temkin_reference.py", "ftref")
