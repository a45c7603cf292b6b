#!/usr/bin/python3
"""Reference vectors of the isotherm calculation, computed independently with numpy and scipy.

A synthetic isotherm (Po readings at whole minutes, doses of a Langmuir-like sample, a
desorption branch and the start of a second cycle) goes through the steps the collected data
take: thermal-transpiration correction, relative pressures (Po by numpy.interp over the
readings), quantities adsorbed by the plain and the compressibility formula (no Z data: Z = 1),
the low-pressure smoothing (Akima1DInterpolator resample, numpy.polyfit power law, numpy.convolve
with mirrored ends) and the gas composition of three masses of two species (scipy.optimize.nnls).

Run:  /usr/bin/python3 tools/isotherm_reference.py > sampledocument/tests/IsothermReference.h
"""

import math

import numpy as np
from scipy.interpolate import Akima1DInterpolator
from scipy.optimize import nnls

# ---- the synthetic analysis ----
T_ANALYSIS = 77.35
T_AMBIENT = 298.0
TUBE = 1.0          # tube inside diameter of the report options
MOLECULE = 0.364    # molecular-diameter value of the adsorptive
MASS = 0.25         # g
WARM, COLD, PORT = 30.0, 12.0, 0.5
ALPHA = 6.2e-05     # non-ideality of the adsorptive
PO_MINUTES = [0, 40, 90, 200]
PO_VALUES = [760.0, 762.0, 758.0, 761.0]

ADS = [0.02, 0.05, 0.1, 0.2, 0.4, 0.8, 1.6, 3.2, 6.4, 12.8, 25.6, 51.2, 102.4, 204.8, 409.6, 600.0, 700.0, 740.0]
DES = [700.0, 600.0, 400.0, 250.0, 150.0]
AGAIN = [300.0, 500.0]
PRESSURES = ADS + DES + AGAIN
ADSORPTION_COUNT = len(ADS)
MINUTES = [3 * i + 1 for i in range(len(PRESSURES))]


def amount(p, branch):
    """cm3/g STP of the sample: a Langmuir term and a slow rise; desorption lies a little above."""
    x = p / 760.0
    q = 120.0 * 40.0 * x / (1.0 + 40.0 * x) + 30.0 * x
    return q * (1.04 if branch else 1.0)


DOSES = [amount(p, i >= ADSORPTION_COUNT) * MASS + (COLD + PORT) * p / 760.0
         for i, p in enumerate(PRESSURES)]


def transpiration(pressures, limit=0.99):
    s = math.sqrt(T_ANALYSIS / T_AMBIENT)
    out = []
    correcting = True
    for p in pressures:
        if correcting and p > 0:
            x = MOLECULE * MOLECULE * p * TUBE * 1000.0 / (((T_ANALYSIS + T_AMBIENT) * 0.5) * 2.33)
            f = 1.0 - (1.0 - s) / ((2.5 * x + 1.0) / (2.0 * x + 1.0) + 0.033 * x * x + 0.245 * x)
            correcting = f < limit
            out.append(f * p if correcting else p)
        else:
            correcting = False
            out.append(p)
    return np.array(out)


def relative(corrected):
    po = np.interp(np.array(MINUTES, dtype=float), PO_MINUTES, PO_VALUES)
    return corrected / po


def plain(pressures):
    p = np.array(pressures)
    cold = COLD + PORT
    return (np.array(DOSES) - (1.0 + ALPHA * p) * cold * p / 760.0) / MASS


def compressibility(pressures):
    p = np.array(pressures)
    cold = COLD + PORT
    return (np.array(DOSES) - cold * p / 760.0) / MASS


# ---- smoothing ----
FILTER = np.array([0.0029918, 0.020005, 0.061858, 0.12503, 0.18509, 0.21005,
                   0.18509, 0.12503, 0.061858, 0.020005, 0.0029918])


def akima(xs, ys):
    """Akima1DInterpolator through the points and two more on the line through the last two, as
    the program's curve ends (it also holds each segment within its end values)."""
    xs = np.asarray(xs, dtype=float)
    ys = np.asarray(ys, dtype=float)
    dx = xs[-1] - xs[-2]
    k = (ys[-1] - ys[-2]) / dx
    ex = np.concatenate([xs, [xs[-1] + dx, xs[-1] + 2 * dx]])
    ey = np.concatenate([ys, [ys[-2] + (xs[-1] + dx - xs[-2]) * k, ys[-2] + (xs[-1] + 2 * dx - xs[-2]) * k]])
    return Akima1DInterpolator(ex, ey)


def fit_low_region(res_p, res_q, smallest):
    top = 0.2 * res_q[-1]
    r = 0
    while r < len(res_q) and res_q[r] <= top:
        r += 1
    if r < 5:
        return False, res_p
    x = np.log10(res_q[:r])
    best = (0.0, 0.0, 0.0, 0.0)
    k = 0
    while True:
        c = -0.0999 + k * 0.0001
        if k > 0 and not (abs(c) < 0.1 and c < smallest):
            break
        k += 1
        with np.errstate(invalid='ignore', divide='ignore'):
            y = np.log10(res_p[:r] - c)
        if not np.all(np.isfinite(y)):
            continue
        corr = np.corrcoef(x, y)[0, 1]
        slope, intercept = np.polyfit(x, y, 1, w=res_p[:r])  # numpy squares w: weights p^2
        first = 10 ** (slope * x[0] + intercept) + c
        if corr > best[0] and slope > 0 and first >= 0.00005:
            best = (corr, slope, intercept, c)
    if not best[0] > 0.2:
        return False, res_p
    out = res_p.copy()
    out[:r] = 10 ** (best[1] * x + best[2]) + best[3]
    return True, out


def smooth_filter(p, fitted):
    k = len(p)
    end = [2 * p[-1] - p[k - j] for j in range(2, 7)]
    if fitted:
        ext = np.concatenate([p, end])
        full = np.convolve(ext, FILTER[::-1], mode='valid')  # centred at 5 .. k-1
        out = p.copy()
        out[5:] = full
        return out
    start = [2 * p[0] - p[j] for j in range(5, 0, -1)]
    ext = np.concatenate([start, p, end])
    return np.convolve(ext, FILTER[::-1], mode='valid')


def smooth(po, pressures, quantities):
    p = np.array(pressures, dtype=float)
    q = np.array(quantities, dtype=float)
    n = len(p)
    i = 0
    while i < n and not (p[i] / po > 0.1):
        i += 1
    limit = 0.9 * (q[i - 1] if i > 0 else 0.0)
    m = p[0]
    g = 0
    while g < i:
        if q[g] <= 0:
            return None
        if q[g] > limit:
            break
        m = min(m, p[g])
        g += 1
    a = min(2 * g, 1000)
    if a <= 10:
        return None
    if m <= 0:
        p = p + (0.00005 - m)
        m = 0.00005
    curve = akima(q[:g], p[:g])
    res_q = np.array([q[0] + k * (q[g - 1] - q[0]) / (a - 1) for k in range(a)])
    res_p = curve(res_q)
    fitted, res_p = fit_low_region(res_p, res_q, m)
    res_p = smooth_filter(res_p, fitted)
    curve = akima(res_q, res_p)
    p[:g] = curve(q[:g])
    return p, fitted, g


# ---- gas composition ----
MASSES = [28.0, 32.0, 44.0]
SPECIES = {  # fragment intensities by mass
    'N2': {28.0: 100.0, 14.0: 10.0},
    'CO2': {44.0: 100.0, 28.0: 11.0, 16.0: 9.0},
}
TRUE_MIX = [(0.9 - 0.02 * i, 0.1 + 0.02 * i) for i in range(len(PRESSURES))]


def design():
    a = np.zeros((len(MASSES), len(SPECIES)))
    for i, pattern in enumerate(SPECIES.values()):
        total = sum(pattern.values())
        for j, mass in enumerate(MASSES):
            a[j, i] = pattern.get(mass, 0.0) / total
    return a


def intensities():
    a = design()
    rows = []
    for f, mix in enumerate(TRUE_MIX):
        b = a @ np.array(mix) * 1000.0
        b[1] = 0.5 + 0.1 * f  # mass 32 belongs to neither species: a misfit to measure
        rows.append(b)
    return np.array(rows)


def composition():
    a = design()
    fractions, residuals = [], []
    for b in intensities():
        x, _ = nnls(a, b)
        fit = a @ x
        res = float(np.sum(np.where(b > 0, (fit - b) ** 2 / np.where(b > 0, b, 1), 0.0)))
        x = x * 100.0 / x.sum() if x.sum() != 0 else x
        fractions.append(x)
        residuals.append(res)
    return np.array(fractions), np.array(residuals)


def emit(name, values):
    flat = ', '.join(repr(float(v)) for v in values)
    print(f'inline const std::vector<double> {name} = {{{flat}}};')


def main():
    print('#pragma once')
    print('// Generated by tools/isotherm_reference.py (numpy and scipy); do not edit.')
    print()
    print('#include <vector>')
    print()
    print('namespace isoref {')
    print()
    for name, value in [('kAnalysisT', T_ANALYSIS), ('kAmbientT', T_AMBIENT), ('kTube', TUBE),
                        ('kMolecule', MOLECULE), ('kMass', MASS), ('kWarm', WARM), ('kCold', COLD),
                        ('kPort', PORT), ('kAlpha', ALPHA)]:
        print(f'inline constexpr double {name} = {value!r};')
    print(f'inline constexpr unsigned kAdsorptionCount = {ADSORPTION_COUNT};')
    emit('kPoMinutes', PO_MINUTES)
    emit('kPoValues', PO_VALUES)
    emit('kPressures', PRESSURES)
    emit('kMinutes', MINUTES)
    emit('kDoses', DOSES)
    for t in (False, True):
        corrected = transpiration(PRESSURES) if t else np.array(PRESSURES)
        suffix = 'On' if t else 'Off'
        emit(f'kCorrected{suffix}', corrected)
        emit(f'kRelative{suffix}', relative(corrected))
    emit('kPlain', plain(PRESSURES))
    emit('kCompressibility', compressibility(PRESSURES))
    # Smoothing of the plain quantities against the uncorrected pressures, Po the mean reading.
    po = float(np.mean(PO_VALUES))
    print(f'inline constexpr double kSmoothPo = {po!r};')
    smoothed, fitted, g = smooth(po, PRESSURES, plain(PRESSURES))
    print(f'inline constexpr bool kSmoothFitted = {str(bool(fitted)).lower()};')
    print(f'inline constexpr unsigned kSmoothRegion = {g};')
    emit('kSmoothed', smoothed)
    emit('kMasses', MASSES)
    emit('kIntensities', intensities().ravel())
    fractions, residuals = composition()
    emit('kFractions', fractions.ravel())
    emit('kResiduals', residuals)
    print()
    print('} // namespace isoref')


if __name__ == '__main__':
    main()
