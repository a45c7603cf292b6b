#!/usr/bin/python3
"""Writes the reference values that the gas-model tests compare with.

Everything comes from numpy and scipy (Debian's python3-numpy and python3-scipy), so the tests
check our code against an independent implementation. Run from the project folder:

    /usr/bin/python3 tools/gas_reference.py > adsorptive/tests/GasReferenceData.inc
"""
import numpy as np
import scipy
import scipy.interpolate
import scipy.linalg
import scipy.optimize
from reference_header import out, array, integers, print_header


# The default nitrogen points of the saturation-pressure table: (K, mmHg).
n2_t = np.array([75.4, 75.85, 76.35, 76.9, 77.15, 77.35, 77.55, 77.85, 78.35, 78.85])
n2_p = np.array([600.193, 634.512, 674.383, 720.42, 742.119, 759.833, 777.867, 805.525, 853.268, 903.122])


def design(t, k):
    cols = [np.ones_like(t), 1.0 / t, np.log(t), t, t * t]
    return np.column_stack(cols[:k])


def fit(t, p):
    k = min(len(t), 5)
    c, _, _, _ = scipy.linalg.lstsq(design(t, k), np.log(p), lapack_driver="gelsy", cond=1e-20)
    return c


def queries(t):
    """The points' temperatures and the midpoints between them."""
    mids = (t[:-1] + t[1:]) / 2
    return np.concatenate([t, mids])


def log_curve(c, t):
    return design(np.atleast_1d(t), len(c)) @ c


# Curve fits: the first 1 to 4 points, all ten, and a noisy set of eight.
rng = np.random.default_rng(20261214)
noisy_t = np.sort(rng.uniform(70.0, 90.0, 8))
noisy_p = np.exp(15.6 - 700.0 / noisy_t - 0.9 * np.log(noisy_t)) * (1 + rng.normal(0, 2e-4, 8))  # about 0.15 mmHg at 760
sets = [("N2First1", n2_t[:1], n2_p[:1]), ("N2First2", n2_t[:2], n2_p[:2]), ("N2First3", n2_t[:3], n2_p[:3]),
        ("N2First4", n2_t[:4], n2_p[:4]), ("N2All", n2_t, n2_p), ("Noisy8", noisy_t, noisy_p)]
array("kN2T", n2_t)
array("kN2P", n2_p)
array("kNoisyT", noisy_t)
array("kNoisyP", noisy_p)
for name, t, p in sets:
    c = fit(t, p)
    q = queries(t)
    array(f"k{name}Coefficients", c)
    array(f"k{name}Query", q)
    array(f"k{name}LogP", log_curve(c, q))

# Column pivots of the ten-point problem.
_, _, piv = scipy.linalg.qr(design(n2_t, 5), pivoting=True)
integers("kN2AllPivots", piv)

# Exactly rank-deficient problems through the solver: the least-norm solution.
def lstsq_case(name, a, b):
    x, _, rank, _ = scipy.linalg.lstsq(a, b, lapack_driver="gelsy", cond=1e-20)
    array(f"k{name}A", a)  # row by row
    array(f"k{name}B", b)
    array(f"k{name}X", x)
    integers(f"k{name}Shape", [a.shape[0], a.shape[1], rank])


lstsq_case("RankOne", np.array([[3.0, 6.0], [4.0, 8.0]]), np.array([1.0, 2.0]))
lstsq_case("ZeroColumn", np.array([[1.0, 0.0], [2.0, 0.0], [3.0, 0.0], [4.0, 0.0]]), np.array([1.0, 2.0, 2.0, 5.0]))
lstsq_case("Wide", np.array([[1.0, 2.0, 3.0], [2.0, 1.0, 0.5]]), np.array([1.0, -1.0]))

# Temperatures at saturation pressures on the ten-point curve, by root finding.
c = fit(n2_t, n2_p)
targets = np.array([610.0, 674.383, 700.0, 760.0, 800.0, 890.0])
roots, slopes = [], []
for target in targets:
    curve_p = np.exp(log_curve(c, n2_t))
    i = int(np.argmax(curve_p > target))
    root = scipy.optimize.brentq(lambda t: np.exp(log_curve(c, t)[0]) - target, n2_t[i - 1], n2_t[i],
                                 xtol=1e-14, rtol=1e-15)
    d = np.array([0.0, -1.0 / root ** 2, 1.0 / root, 1.0, 2.0 * root])[:len(c)]
    roots.append(root)
    slopes.append(target * (d @ c))
array("kPsatTargets", targets)
array("kPsatRoots", roots)
array("kPsatSlopes", slopes)

# Bilinear Z on a full grid, inside and beyond it.
grid_p = np.array([0.0, 50.0, 200.0, 500.0, 760.0])
grid_t = np.array([77.0, 90.0, 150.0, 298.0])
grid_z = 1.0 - 0.0004 * np.outer(grid_p, 150.0 / grid_t) + rng.uniform(0, 0.01, (5, 4))
grid_z[0, :] = 1.0
rgi = scipy.interpolate.RegularGridInterpolator((grid_p, grid_t), grid_z, method="linear",
                                                bounds_error=False, fill_value=None)
zq = np.column_stack([rng.uniform(0, 760, 12), rng.uniform(77, 298, 12)])
zq = np.vstack([zq, [[900, 100], [-10, 80], [300, 60], [300, 320], [800, 320], [50, 90], [760, 298]]])
array("kGridP", grid_p)
array("kGridT", grid_t)
array("kGridZ", grid_z)
array("kZQuery", zq)
array("kZValue", rgi(zq))

# Liquid molar volume: linear within the run of positive entries.
vl_t = np.array([70.0, 77.0, 85.0, 90.0, 100.0, 120.0])
vl_v = np.array([0.0, 34.6, 35.9, 37.0, 38.9, 0.0])
vq = np.concatenate([vl_t[1:5], rng.uniform(77.0, 100.0, 6)])
array("kVLiquidT", vl_t)
array("kVLiquidV", vl_v)
array("kVLiquidQuery", vq)
array("kVLiquidValue", np.interp(vq, vl_t[1:5], vl_v[1:5]))

# Numbers as gas property files write them.
fmt_values = [1e-06, 273.1499938964844, 1.0 / 3.0, 0.0001, 1e-05, 123456789012345.0, 1e15, 1e16, -2.5, 0.0,
              28.0134, 760.0, 5e-324, 1.7976931348623157e308, 0.1 + 0.2]
array("kFormatValues", fmt_values)
out.append("inline constexpr const char* kFormatTexts[] = {"
           + ", ".join('"%s"' % ("%.15g" % v) for v in fmt_values) + "};")

print_header("gas_reference.py", "gasref")
