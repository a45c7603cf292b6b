#!/usr/bin/python3
"""Writes the reference values that the DFT kernel tests compare with.

Two synthetic kernels and one measured isotherm go through what matching a kernel to an
isotherm decides, computed here with numpy and scipy (Debian's python3-numpy, python3-scipy):

- a pore-size slit kernel of Kelvin-like filling steps: the pore of width w fills around
  p = exp(-20 / w), so that its pore-volume-basis value (kernel / w * 1e8 / 22414 / 1e4 * 2)
  runs from 0.05 to 1 and crosses rhoMin = 0.5 at its step;
- a surface-energy kernel of Langmuir isotherms over adsorption energies.

The measured amount at each kernel pressure comes from scipy's Akima1DInterpolator clamped to
each segment's end values, as the program's spline is. scipy extends the slopes past the last
point linearly where the program repeats the last slope, so amounts are compared only below the
third-last measured point (kAkimaComparable).

The grid helpers' values (logarithmic grid steps, the roughness of a distribution) come from
numpy array arithmetic over the same formulas.

Run from the project folder:

    /usr/bin/python3 tools/dft_reference.py > reporttypes/dft/tests/DFTReference.h
"""
import numpy as np
import scipy.interpolate
import scipy.optimize
from reference_header import array, scalar, integer, integers, print_header

VOLUME_FACTOR = 1e8 / 22414.0 / 1e4 * 2.0  # slit
RHO_MIN = 0.5

# Kernel pressures and grids.
kernel_p = np.geomspace(0.001, 0.99, 40)
widths = np.geomspace(4.0, 1000.0, 24)
energies = np.linspace(2.0, 20.0, 10)

# Kelvin-step kernel: V(p, w) = 0.05 + 0.95 / (1 + exp(-(ln p - ln pc(w)) / 0.1)).
pc = np.exp(-20.0 / widths)
volume = 0.05 + 0.95 / (1.0 + np.exp(-(np.log(kernel_p)[:, None] - np.log(pc)[None, :]) / 0.1))
kelvin = volume * widths[None, :] / VOLUME_FACTOR

# Langmuir kernel: q(p, E) = b p / (1 + b p), b = exp(E / 2) / 1000.
b = np.exp(energies / 2.0) / 1000.0
langmuir = (b[None, :] * kernel_p[:, None]) / (1.0 + b[None, :] * kernel_p[:, None])

# The measured isotherm: 25 points from 0.01 to 0.9.
meas_p = np.geomspace(0.01, 0.9, 25)
meas_q = 200.0 * 20.0 * meas_p / (1.0 + 20.0 * meas_p) + 50.0 * meas_p


def clamped_akima(xs, ys, q):
    spline = scipy.interpolate.Akima1DInterpolator(xs, ys)
    v = spline(np.clip(q, xs[0], xs[-1]))
    k = np.clip(np.searchsorted(xs, q, side="left") - 1, 0, xs.size - 2)
    return np.clip(v, np.minimum(ys[k], ys[k + 1]), np.maximum(ys[k], ys[k + 1]))


inside = (kernel_p >= meas_p[0]) & (kernel_p <= meas_p[-1])
rows = np.nonzero(inside)[0]
amounts = np.where(inside, clamped_akima(meas_p, meas_q, kernel_p), 0.0)
comparable = kernel_p < meas_p[-3]

# Resolvable columns of the Kelvin kernel (first row: pores already filled; last row: pores
# not yet filled end the range), then the mask of columns up to last + 2 and the last one.
first_row, last_row = rows[0], rows[-1]
filled_low = volume[first_row] >= RHO_MIN
empty_high = volume[last_row] < RHO_MIN
stop = int(np.argmax(empty_high)) if empty_high.any() else widths.size
first_col = 0
for j in range(stop + 1 if stop < widths.size else widths.size):
    if filled_low[j]:
        first_col = j + 1
last_col = stop - 1 if stop < widths.size else widths.size - 1
columns = np.arange(widths.size)
mask = (columns <= last_col + 2) | (columns == widths.size - 1)

array("kKernelPressures", kernel_p)
array("kWidths", widths)
array("kKelvinKernel", kelvin)
array("kEnergies", energies)
array("kLangmuirKernel", langmuir)
scalar("kRhoMin", RHO_MIN)
array("kMeasuredP", meas_p)
array("kMeasuredQ", meas_q)
array("kMatchedAmounts", amounts)
integers("kAkimaComparable", comparable)
integers("kRowMask", inside)
integer("kFirstRow", first_row)
integer("kLastRow", last_row)
integer("kFirstColumn", first_col)
integer("kLastColumn", last_col)
integers("kColumnMask", mask)
integer("kUsedColumns", mask.sum())


# Grid helpers over an uneven grid with a distribution on it.
grid = np.array([3.0, 3.5, 4.4, 5.0, 6.5, 8.0, 11.0, 15.0, 16.0, 25.0])
values = np.array([0.0, 0.01, 0.05, 0.02, 0.08, 0.03, 0.0, 0.04, 0.01, 0.02])
n = grid.size
step = np.empty(n)
step[0] = np.log10(grid[1] / grid[0])
step[-1] = np.log10(grid[-1] / grid[-2])
step[1:-1] = 0.5 * np.log10(grid[2:] / grid[:-2])
base = np.log10(grid[-2] / grid[0]) / (n - 2)
d = np.log10(grid[1:-1] / grid[:-2]) / base
e = np.log10(grid[2:] / grid[1:-1]) / base
u = (d + e) / 2.0
second = (values[:-2] / (step[:-2] / base * d * u) - 2.0 * values[1:-1] / (step[1:-1] / base * e * d)
          + values[2:] / (step[2:] / base * e * u))
array("kHelperGrid", grid)
array("kHelperValues", values)
array("kLogGridSteps", step)
scalar("kRoughness", np.sqrt(np.sum(second ** 2) / (n - 2)))


# The fit (CDFTCalc): a small well-conditioned surface-energy kernel (every column used, every
# row measured) whose pressures are the measured ones, so the matched amounts are the measured
# amounts exactly. A and b as the calculation builds them: the kernel rows, then nC - 2
# second-difference rows weighted lambda = r sqrt(q / ((nC - 2) 6)), plain or with the
# logarithmic-grid weights; solved by scipy's NNLS. numpy's least-squares solution is the free
# start the program's solver begins from.
fit_p = np.geomspace(0.002, 0.8, 14)
fit_e = np.array([3.0, 4.5, 6.0, 8.0, 10.5, 13.0, 16.0])
fit_b = np.exp(fit_e / 2.0) / 1000.0
fit_kernel = (fit_b[None, :] * fit_p[:, None]) / (1.0 + fit_b[None, :] * fit_p[:, None])
fit_true = np.array([0.0, 20.0, 60.0, 90.0, 40.0, 10.0, 0.0])
fit_q = fit_kernel @ fit_true + 3.0 * fit_p
FIT_R = 0.01


def log_step(w, i):
    n = w.size
    if i == 0:
        return np.log10(w[1] / w[0])
    if i == n - 1:
        return np.log10(w[n - 1] / w[n - 2])
    return 0.5 * np.log10(w[i + 1] / w[i - 1])


def build_system(kernel, b, w, r, log_weights):
    n_r, n_c = kernel.shape
    lam = r * np.sqrt(np.sum(kernel ** 2) / ((n_c - 2) * 6.0))
    g = np.log10(w[n_c - 2] / w[0]) / (n_c - 2)
    rows = np.zeros((n_c - 2, n_c))
    for j in range(1, n_c - 1):
        cl = cc = cr = 1.0
        if log_weights:
            hl = np.log10(w[j] / w[j - 1]) / g
            hr = np.log10(w[j + 1] / w[j]) / g
            m = (hl + hr) * 0.5
            cl = log_step(w, j - 1) / g * m * hl
            cc = log_step(w, j) / g * hr * hl
            cr = log_step(w, j + 1) / g * m * hr
        rows[j - 1, j - 1:j + 2] = [lam / cl, -2.0 * lam / cc, lam / cr]
    return np.vstack([kernel, rows]), np.concatenate([b, np.zeros(n_c - 2)])


array("kFitPressures", fit_p)
array("kFitEnergies", fit_e)
array("kFitKernel", fit_kernel)
array("kFitAmounts", fit_q)
scalar("kFitSmoothing", FIT_R)
for suffix, log_weights in (("Plain", False), ("Log", True)):
    a, rhs = build_system(fit_kernel, fit_q, fit_e, FIT_R, log_weights)
    x, _ = scipy.optimize.nnls(a, rhs)
    start = np.linalg.lstsq(a, rhs, rcond=None)[0]
    array("kFitA" + suffix, a)
    array("kFitB" + suffix, rhs)
    array("kFitX" + suffix, x)
    array("kFitStart" + suffix, start)
    if not log_weights:
        fitted = fit_kernel @ x
        volume = x / 2.0 * fit_e * 1e-4
        second = x[:-2] - 2.0 * x[1:-1] + x[2:]
        array("kFitCalculated", fitted)
        array("kFitIncVolume", volume)
        array("kFitCumArea", np.cumsum(x))
        array("kFitCumVolume", np.cumsum(volume))
        scalar("kFitRoughness", np.sqrt(np.sum(second ** 2) / (x.size - 2)))

# The loop difference of hysteresis scans: four scans on one grid, scan s reporting grid widths
# 0 .. 14 + 5 s; bin edges halfway to the neighbours (the end bins mirrored), a bin's density its
# volume increase over the previous scan divided by its width and by the step of the scans'
# upper widths. The map holds one row a scan over the distinct upper edges.
loop_grid = np.geomspace(5.0, 500.0, 30)
loop_counts = [15 + 5 * s for s in range(4)]
loop_volumes = [0.001 * (1.0 + 0.5 * np.sin(0.7 * np.arange(n) + s)) * (1.0 + 0.1 * s) for s, n in enumerate(loop_counts)]
upper = np.append((loop_grid[:-1] + loop_grid[1:]) / 2.0, loop_grid[-1] + (loop_grid[-1] - loop_grid[-2]) / 2.0)
lower = np.insert((loop_grid[:-1] + loop_grid[1:]) / 2.0, 0, 1.5 * loop_grid[0] - 0.5 * loop_grid[1])
scan_upper = np.array([upper[n - 1] for n in loop_counts])
density = np.zeros((len(loop_counts), loop_grid.size))
for s in range(1, len(loop_counts)):
    shared = loop_counts[s - 1]
    diff = np.maximum(loop_volumes[s][:shared] - loop_volumes[s - 1], 0.0)
    density[s, :shared] = diff / ((upper - lower)[:shared] * (scan_upper[s] - scan_upper[s - 1]))
array("kLoopGrid", loop_grid)
integers("kLoopCounts", loop_counts)
array("kLoopVolumes", np.concatenate(loop_volumes))
array("kLoopEdges", upper)
array("kLoopScanUpper", scan_upper)
array("kLoopDensity", density.ravel())

print_header("dft_reference.py", "dftref")
