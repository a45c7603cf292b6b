#!/usr/bin/python3
"""Writes the reference values that the analysis-condition kernels' tests compare with.

Everything comes from numpy and scipy (Debian's python3-numpy and python3-scipy), so the tests
check the kernels against an independent implementation. Run from the project folder:

    /usr/bin/python3 tools/conditions_reference.py > conditions/tests/ConditionsReferenceData.inc
"""
import numpy as np
import scipy
import scipy.interpolate
import scipy.optimize
import scipy.signal
import scipy.stats
from reference_header import array, scalar, flag, flags16, print_header


rng = np.random.default_rng(20261227)
AVOGADRO = 6.02214129e23
SIGMA = 0.162  # nm2, nitrogen

# BET: x / ((1 - x) q) against x by linregress over the fitted group; C, Qm and the area from
# slope and intercept; the Rouquerol criteria on the fitted group.
def bet_case(name, x, q, fitted):
    used = np.ones_like(x, dtype=bool)
    flags = np.where(fitted, 6, 2)
    fx, fq = x[fitted], q[fitted]
    transform = fx / ((1.0 - fx) * fq)
    fit = scipy.stats.linregress(fx, transform)
    s, i = fit.slope, fit.intercept
    c = (s + i) / i
    qm = 1.0 / (s + i)
    area = SIGMA * AVOGADRO / ((s + i) * 2.2414e22)
    area_err = np.hypot(fit.stderr, fit.intercept_stderr) * area / (s + i)
    model = c * qm * x / (((c - 1.0) * x + 1.0) * (1.0 - x))
    consistency = (1.0 - fx) * fq
    rising = bool(np.all(np.diff(consistency) > 0))
    monolayer_x = 1.0 / (np.sqrt(c) + 1.0) if c > 0 else float("nan")
    inside = bool(c > 0 and fx.min() <= monolayer_x <= fx.max())
    array(f"k{name}X", x)
    array(f"k{name}Q", q)
    flags16(f"k{name}Flags", flags)
    scalar(f"k{name}Slope", s)
    scalar(f"k{name}Intercept", i)
    scalar(f"k{name}SlopeError", fit.stderr)
    scalar(f"k{name}InterceptError", fit.intercept_stderr)
    scalar(f"k{name}R", fit.rvalue)
    scalar(f"k{name}C", c)
    scalar(f"k{name}Qm", qm)
    scalar(f"k{name}Area", area)
    scalar(f"k{name}AreaError", area_err)
    array(f"k{name}Model", model)
    flag(f"k{name}ConsistencyRises", rising)
    flag(f"k{name}CPositive", c > 0)
    flag(f"k{name}MonolayerInside", inside)
    assert used.all()


bx = np.array([0.01, 0.03, 0.05, 0.08, 0.11, 0.14, 0.17, 0.20, 0.24, 0.28, 0.32, 0.40, 0.55])
bet_fitted = (bx >= 0.05) & (bx <= 0.28)
c_true, qm_true = 120.0, 45.0
bq = c_true * qm_true * bx / (((c_true - 1.0) * bx + 1.0) * (1.0 - bx))
bq *= 1.0 + rng.normal(0.0, 0.0015, bx.size)
bet_case("Bet", bx, bq, bet_fitted)

# A Langmuir-like isotherm: saturates early, so (1 - x) q falls over the BET range.
lq = 60.0 * 400.0 * bx / (1.0 + 400.0 * bx) * (1.0 + rng.normal(0.0, 0.002, bx.size))
bet_case("Langmuir", bx, lq, bet_fitted)


# Thickness equations.
def harkins_jura(x):
    return np.sqrt(13.99 / (0.034 - np.log10(x)))


def broekhoff_de_boer(x):
    c = np.log10(x)
    f = lambda t: (c - 0.1682 * np.exp(-0.1137 * t)) * t * t + 16.11
    return scipy.optimize.brentq(f, 1e-3, 1e5, xtol=1e-13, rtol=1e-15)


grid = np.concatenate([np.arange(0.05, 0.951, 0.05), [0.98, 0.9909, 0.991, 0.995]])
array("kThicknessX", grid)
array("kHalsey", 3.54 * (-5.0 / np.log(grid)) ** 0.333)
array("kHarkinsJura", harkins_jura(grid))
array("kCarbonBlack", 0.88 * grid ** 2 + 6.45 * grid + 2.98)
array("kKrukJaroniecSayari", (60.65 / (0.03071 - np.log10(grid))) ** 0.3968)
array("kBroekhoffDeBoer", [broekhoff_de_boer(x) for x in grid])

# t-plot: q = a + b t + noise with t by Harkins-Jura; linregress over the points in range.
tx = np.linspace(0.06, 0.85, 24)
tt = harkins_jura(tx)
tq = 38.0 + 9.5 * tt + rng.normal(0.0, 0.4, tx.size)
t_low, t_high = 4.0, 8.0
inside = (tt >= t_low) & (tt <= t_high)
tfit = scipy.stats.linregress(tt[inside], tq[inside])
array("kTPlotX", tx)
array("kTPlotQ", tq)
scalar("kTPlotLow", t_low)
scalar("kTPlotHigh", t_high)
scalar("kTPlotSlope", tfit.slope)
scalar("kTPlotIntercept", tfit.intercept)
scalar("kTPlotSlopeError", tfit.stderr)
scalar("kTPlotInterceptError", tfit.intercept_stderr)
scalar("kTPlotR", tfit.rvalue)

# Smoothed derivative on the log axis: the curve resampled on 200 points along scipy's Akima
# spline (clamped to each segment's end values, as ours is), the 9-point Savitzky-Golay
# derivative with the odd reflection at both ends, then Akima again through the derivative.
# scipy extends the upper end of the slopes linearly where ours repeats the last slope, so the
# queries keep clear of the last three data segments and the last grid segments.
def clamped_akima(xs, ys):
    spline = scipy.interpolate.Akima1DInterpolator(xs, ys)

    def evaluate(q):
        q = np.atleast_1d(q)
        v = spline(np.clip(q, xs[0], xs[-1]))
        k = np.clip(np.searchsorted(xs, q, side="left") - 1, 0, xs.size - 2)
        lo = np.minimum(ys[k], ys[k + 1])
        hi = np.maximum(ys[k], ys[k + 1])
        return np.clip(v, lo, hi)

    return evaluate


dx = np.sort(10.0 ** rng.uniform(np.log10(17.0), np.log10(3000.0), 30))
dy = 0.4 / (1.0 + np.exp(-(np.log10(dx) - 2.0) * 4.0)) + 0.02 * np.log10(dx)
u = np.log10(dx)
h = (u[-1] - u[0]) / 199
g = u[0] + np.arange(200) * h
s = clamped_akima(u, dy)(g)
coeffs = scipy.signal.savgol_coeffs(9, 2, deriv=1, use="dot")
padded = np.pad(s, 4, mode="reflect", reflect_type="odd")
d = np.array([np.dot(coeffs, padded[k:k + 9]) for k in range(200)])
d_log = d / h
d_lin = d / (10.0 ** g * np.log(10.0) * h)
safe_end = u[-4] - 5 * h
dz = 10.0 ** rng.uniform(u[0], safe_end, 25)
array("kDerivX", dx)
array("kDerivY", dy)
array("kDerivZ", dz)
array("kDerivPerLog", clamped_akima(g, d_log)(np.log10(dz)))
array("kDerivPerX", clamped_akima(g, d_lin)(np.log10(dz)))

# Measured Po: numpy.interp over whole minutes.
minutes = np.cumsum(rng.integers(1, 30, 12))
po = 760.0 + np.cumsum(rng.normal(0.0, 1.5, minutes.size))
queries = np.sort(rng.integers(0, (minutes[-1] + 20) * 60000, 40))
array("kPoMinutes", minutes)
array("kPoValues", po)
array("kPoQueryMs", queries)
array("kPoExpected", np.interp(queries // 60000, minutes, po))

# Free-space type 3: amounts adsorbed corrected by the free-space point table. The entered free
# space (no tube attached) and the empty own tube's zone volumes at the analysis temperature, each
# with the port volume; the table point is the first whose minutes are not below the point's
# (the last one past the end), minutes saturating at 65535; a table pressure of 0 gives 0.
K = np.float64(np.float32(273.15))


def cold_zone(warm, cold, tw, ta):
    if abs(ta - tw) < 1e-6:
        return cold
    f = (cold - warm) / (1.0 - ta / tw)
    f = cold if not f <= cold else f
    return max(f, 0.0)


def free_gas(warm, cold, p, ta, alpha, w, v):
    e = cold_zone(warm, cold, 298.0, ta)
    if ta > 170.0:
        w = v = 0.0
    return (e * p * alpha * (1.0 - w) + (cold - e * v)) * (p / K) * K / 760.0


qh_minutes = np.array([0, 30, 90, 200, 480, 1200, 2000, 3000])
qh_pressure = np.array([760.0, 640.0, 0.0, 410.0, 300.0, 190.0, 120.0, 80.0])
qh_quantity = np.array([1.5, 3.25, 4.0, 6.5, 9.0, 12.5, 14.0, 15.75])
qh_ms = np.array([0, 1_000_000, 3_000_000, 5_400_000, 12_000_000, 40_000_000, 80_000_000, 119_000_000,
                  180_000_000, 250_000_000, 4_000_000_000], dtype=np.uint64)
qh_p = np.linspace(5.0, 700.0, qh_ms.size)
qh_dosed = np.linspace(40.0, 180.0, qh_ms.size)
qh_ta, qh_alpha, qh_w, qh_factor, qh_port, qh_mass = 77.35, 6.2e-05, 0.05, 0.9, 0.75, 0.5
qh_entered = (16.0, 45.0)       # warm, cold
qh_zones = (3.0, 4.5)           # warm zone, cold zone of the own tube
m0 = (qh_entered[0] + qh_port, qh_entered[1] + qh_port)
cz = qh_zones[1] * K / qh_ta
wz = qh_zones[0] * K / 298.0
m1 = (cz * qh_ta / 298.0 + wz + qh_port, cz + wz + qh_port)
t = np.minimum(qh_ms // 60000, 65535)
k = np.minimum(np.searchsorted(qh_minutes, t, side="left"), qh_minutes.size - 1)
pt, qt = qh_pressure[k], qh_quantity[k]
a0 = np.array([free_gas(*m0, p, qh_ta, qh_alpha, qh_w, qh_factor) for p in qh_p])
a1 = np.array([free_gas(*m1, p, qh_ta, qh_alpha, qh_w, qh_factor) for p in pt])
below = (pt * qh_alpha + 1.0) * pt
with np.errstate(divide="ignore", invalid="ignore"):
    r = ((qh_p * qh_alpha + 1.0) * qh_p) / below
    amounts = np.where(below == 0.0, 0.0, (qh_dosed - ((qt - a1) * r + a0)) / qh_mass)
array("kQhMinutes", qh_minutes)
array("kQhPressure", qh_pressure)
array("kQhQuantity", qh_quantity)
array("kQhTimesMs", qh_ms)
array("kQhPressures", qh_p)
array("kQhDosed", qh_dosed)
array("kQhAmounts", amounts)

print_header("conditions_reference.py", "condref")
