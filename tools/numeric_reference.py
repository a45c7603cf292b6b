#!/usr/bin/python3
"""Writes the reference values that the numeric library's tests compare with.

Everything comes from numpy and scipy (Debian's python3-numpy and python3-scipy), so the
tests check our code against an independent implementation. Run from the project folder:

    /usr/bin/python3 tools/numeric_reference.py > foundation/tests/NumericReferenceData.inc

The random matrices of the NNLS cases are not stored: both sides draw them from the same
generator (NnlsProblems.h), which the values of the first draws pin.
"""
import sys

import numpy as np
import scipy
import scipy.interpolate
import scipy.optimize
import scipy.stats

from nnls_problems import Lcg, random_problem
from reference_header import out, array, scalar, integer, print_header


rng = np.random.default_rng(20261214)

# Running statistics: numpy's population forms.
stats = rng.normal(10.0, 3.0, 57)
array("kStatsData", stats)
scalar("kStatsMean", np.mean(stats))
scalar("kStatsStd", np.std(stats))
scalar("kStatsCv", np.std(stats) / np.mean(stats))
scalar("kStatsMin", np.min(stats))
scalar("kStatsMax", np.max(stats))

# Straight line with intercept.
x = np.sort(rng.uniform(0.0, 5.0, 31))
y = 2.5 * x - 1.25 + rng.normal(0.0, 0.3, x.size)
fit = scipy.stats.linregress(x, y)
array("kLineX", x)
array("kLineY", y)
scalar("kLineSlope", fit.slope)
scalar("kLineIntercept", fit.intercept)
scalar("kLineR", fit.rvalue)
scalar("kLineSlopeStderr", fit.stderr)
scalar("kLineInterceptStderr", fit.intercept_stderr)
scalar("kLineCovariance", np.cov(x, y, ddof=0)[0, 1])
resid = y - (fit.intercept + fit.slope * x)
scalar("kLineResidualRms", np.sqrt(np.mean(resid ** 2)))

# Line through the origin by least squares.
y0 = 0.8 * x + rng.normal(0.0, 0.2, x.size)
coef, res, _, _ = np.linalg.lstsq(x[:, None], y0, rcond=None)
array("kOriginY", y0)
scalar("kOriginSlope", coef[0])
scalar("kOriginResidualRms", np.sqrt(res[0] / x.size))

# Histograms. numpy counts a value equal to the upper edge in the last bin; ours counts it as
# overflow, so the data hold exactly one such value and the test moves it.
lo, hi, bins = 2.0, 18.0, 12
h = np.concatenate([rng.uniform(0.0, 20.0, 300), [hi, lo]])
counts, _ = np.histogram(h, bins=bins, range=(lo, hi))
array("kHistData", h)
scalar("kHistLower", lo)
scalar("kHistUpper", hi)
integer("kHistBins", bins)
array("kHistCounts", counts)
integer("kHistBelow", np.sum(h < lo))
integer("kHistAtOrAbove", np.sum(h >= hi))
# Logarithmic bins: numpy's histogram of the logarithms.
llo, lhi, lbins = 0.01, 100.0, 8
lh = 10.0 ** rng.uniform(-3.0, 2.5, 200)
lcounts, _ = np.histogram(np.log(lh), bins=lbins, range=(np.log(llo), np.log(lhi)))
array("kLogHistData", lh)
scalar("kLogHistLower", llo)
scalar("kLogHistUpper", lhi)
integer("kLogHistBins", lbins)
array("kLogHistCounts", lcounts)
integer("kLogHistAtOrAbove", np.sum(lh >= lhi))

# Linear interpolation inside the range.
ix = np.sort(rng.uniform(-3.0, 7.0, 20))
iy = np.sin(ix) + 0.1 * ix
iq = rng.uniform(ix[0], ix[-1], 40)
array("kInterpX", ix)
array("kInterpY", iy)
array("kInterpQuery", iq)
array("kInterpValue", np.interp(iq, ix, iy))

# Akima on the interior segments (those whose derivatives do not involve the end slopes),
# clamped to each segment's end values as our curve is.
ax = np.cumsum(rng.uniform(0.2, 1.0, 16))
ay = np.cos(ax) * 3.0 + ax
ak = scipy.interpolate.Akima1DInterpolator(ax, ay)
aq, av = [], []
for k in range(2, ax.size - 3):
    for f in (0.1, 0.35, 0.5, 0.8):
        q = ax[k] + f * (ax[k + 1] - ax[k])
        v = float(ak(q))
        v = min(max(v, min(ay[k], ay[k + 1])), max(ay[k], ay[k + 1]))
        aq.append(q)
        av.append(v)
array("kAkimaX", ax)
array("kAkimaY", ay)
array("kAkimaQuery", aq)
array("kAkimaValue", av)

# NNLS on random problems from the shared generator, one of them past 256 variables.
g = Lcg(7)
array("kLcgFirstDraws", [g.uniform() for _ in range(4)])
cases = [(20, 10, 1), (60, 40, 2), (90, 90, 3), (600, 300, 4)]
out.append("struct NnlsCase { int m; int n; unsigned long long seed; const double* x; };")
for m, n, seed in cases:
    a, b = random_problem(m, n, seed)
    xs, _ = scipy.optimize.nnls(a, b, maxiter=50 * n)
    array(f"kNnlsX{seed}", xs)
out.append("inline constexpr NnlsCase kNnlsCases[] = {"
           + ", ".join(f"{{{m}, {n}, {seed}ull, kNnlsX{seed}}}" for m, n, seed in cases) + "};")

print_header("numeric_reference.py", "numref")
