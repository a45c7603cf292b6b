#!/usr/bin/python3
"""Writes the example isotherm: nitrogen at 77.35 K on a model mesoporous material.

    /usr/bin/python3 tools/example_isotherm.py > examples/N2-77K-mesoporous.TXT

Every figure comes from the model below (Debian's python3-numpy); no measured data is used.

The material (per gram):
  - cylindrical pores whose volume follows a log-normal distribution of diameter D:
    dV/dlnD = V_P / (SIGMA sqrt(2 pi)) exp(-(ln(D / D_MEDIAN))^2 / (2 SIGMA^2)),
    V_P = 0.60 cm3/g liquid, D_MEDIAN = 60 A, SIGMA = 0.15, cut at 4 SIGMA; a pore of diameter D
    has 4 V / D of wall (about 404 m2/g of walls in all);
  - 40 m2/g of flat outer surface.
The film: a statistical thickness t(x) on every wall that is not filled, counted per wall area
as t (1 - t / D) (the annulus of a cylinder; the outer surface takes t). t(x) is the BET equation
with C = 100 and a monolayer of T_M = 3.5538 A (0.162 nm2 a molecule, 0.0015468 cm3 of liquid a
cm3 STP) up to x = 0.30, the Harkins-Jura curve sqrt(13.99 / (0.034 - log10 x)) from x = 0.50,
and a smooth blend between.
Condensation: with the Kelvin constant A = 9.53 A, a pore of radius R fills on adsorption when
its core R - t(x) is at most A / (2 (-ln x)) (cylindrical meniscus) and empties on desorption
when the core exceeds A / (-ln x) (hemispherical meniscus); a filled pore holds D / 4 of liquid
per wall area. This gives a loop between about x = 0.5 and 0.85 (a 60 A pore fills at 0.79 and
empties at 0.65). 64 points: 42 on adsorption from 0.01 to 0.99, 22 on desorption down to 0.30.

What the program should compute on it (default settings; the checks are in a test):
  - BET (0.05 to 0.30): 408.5 m2/g with C 144.6, the BET line of this model's points over that
    window (printed in the file's header too); the film on curved walls puts it 8 per cent below
    the geometric 444.5 m2/g and raises C above the film's 100. Tolerance 1 per cent.
  - t-plot (Harkins-Jura, 3.5 to 5 A): no micropores, so a micropore volume near 0 (below 0.02
    cm3/g: the model's film departs a little from Harkins-Jura there).
  - BJH desorption: dV/dlogD largest near 60 A (the log-normal's median), within 15 per cent.
  - The illustrative DFT model (MakeIllustrativeDFTModel in
    reporttypes/dft/models/IllustrativeDFTModel.cpp: the same film and the adsorption meniscus)
    fits the adsorption branch: pore volume V_P and area 444.5 m2/g, each within 5 per cent.
"""
import math

import numpy as np

T_BATH = 77.35
V_P = 0.60  # cm3/g liquid
D_MEDIAN = 60.0  # A
SIGMA = 0.15
A_OUTER = 40.0  # m2/g
BET_C = 100.0
CROSS_SECTION = 0.162  # nm2
LIQUID_FACTOR = 0.0015468  # cm3 liquid per cm3 STP
AVOGADRO = 6.02214076e23
MOLAR_VOLUME = 22414.0  # cm3 STP per mol
# m2 of monolayer per cm3 STP, and the monolayer's liquid thickness (A).
AREA_PER_CM3 = AVOGADRO * CROSS_SECTION * 1e-18 / MOLAR_VOLUME
T_M = LIQUID_FACTOR / AREA_PER_CM3 * 1e4
KELVIN = 9.53  # A
BET_TO, BLEND_TO = 0.30, 0.50
BET_WINDOW = (0.05, 0.30)


def bet_thickness(x):
    return T_M * BET_C * x / ((1.0 - x) * (1.0 - x + BET_C * x))


def harkins_jura(x):
    return math.sqrt(13.99 / (0.034 - math.log10(x)))


def thickness(x):
    if x <= BET_TO:
        return bet_thickness(x)
    if x >= BLEND_TO:
        return harkins_jura(x)
    s = (x - BET_TO) / (BLEND_TO - BET_TO)
    w = s * s * (3.0 - 2.0 * s)
    return (1.0 - w) * bet_thickness(x) + w * harkins_jura(x)


def pores(count=401):
    """Diameters (A), liquid volumes (cm3/g) and wall areas (m2/g) of the distribution's bins."""
    z = np.linspace(-4.0, 4.0, count)
    d = D_MEDIAN * np.exp(SIGMA * z)
    w = np.exp(-0.5 * z * z)
    v = V_P * w / w.sum()
    return d, v, 4.0 * v / (d * 1e-4)


def filled_on_adsorption(x, d):
    core = d / 2.0 - thickness(x)
    return core <= KELVIN / (2.0 * -math.log(x))


def filled_on_desorption(x, d):
    core = d / 2.0 - thickness(x)
    return core <= KELVIN / -math.log(x)


def amount(x, filled, d, v, area):
    """cm3 STP per gram at x with the given pores filled."""
    t = thickness(x)
    liquid = A_OUTER * t * 1e-4
    film = area * t * (1.0 - t / d) * 1e-4
    liquid += np.where(filled, v, film).sum()
    return liquid / LIQUID_FACTOR


ADSORPTION = [0.01, 0.02, 0.03, 0.04, 0.05, 0.075, 0.10, 0.125, 0.15, 0.175, 0.20, 0.225, 0.25,
              0.275, 0.30, 0.35, 0.40, 0.45, 0.50, 0.55, 0.60, 0.625, 0.65, 0.675, 0.70, 0.72,
              0.74, 0.76, 0.77, 0.78, 0.79, 0.80, 0.81, 0.82, 0.83, 0.84, 0.86, 0.88, 0.90, 0.94,
              0.97, 0.99]
DESORPTION = [0.97, 0.94, 0.90, 0.85, 0.80, 0.76, 0.74, 0.72, 0.70, 0.68, 0.66, 0.64, 0.62,
              0.60, 0.58, 0.56, 0.54, 0.50, 0.45, 0.40, 0.35, 0.30]


def isotherm():
    d, v, area = pores()
    points = []
    for x in ADSORPTION:
        points.append((x, amount(x, filled_on_adsorption(x, d), d, v, area)))
    # Independent pores: a pore is filled on the way down while its meniscus holds.
    top = filled_on_adsorption(ADSORPTION[-1], d)
    for x in DESORPTION:
        points.append((x, amount(x, top & filled_on_desorption(x, d), d, v, area)))
    return points, area.sum()


def bet_area(points):
    """The BET line through the adsorption points in the window, as area (m2/g) and C."""
    xs = np.array([x for x, _ in points[:len(ADSORPTION)]])
    qs = np.array([q for _, q in points[:len(ADSORPTION)]])
    keep = (xs >= BET_WINDOW[0]) & (xs <= BET_WINDOW[1])
    x, q = xs[keep], qs[keep]
    slope, intercept = np.polyfit(x, x / (q * (1.0 - x)), 1)
    vm = 1.0 / (slope + intercept)
    return vm * AREA_PER_CM3, slope / intercept + 1.0


def main():
    points, walls = isotherm()
    area, c = bet_area(points)
    print("Example isotherm: nitrogen at %.2f K on a model mesoporous material," % T_BATH)
    print("made by tools/example_isotherm.py (no measured data). Cylindrical pores, log-normal")
    print("volume distribution: median %.0f A, ln-width %.2f, %.2f cm3 liquid a gram;" % (D_MEDIAN, SIGMA, V_P))
    print("%.1f m2 a gram of pore walls and %.0f m2 a gram of outer surface." % (walls, A_OUTER))
    print("BET over 0.05 to 0.30 of these points: %.1f m2 a gram, C %.1f." % (area, c))
    print("Adsorption then desorption; one point a line.")
    print("")
    print("Relative Pressure (P/Po)\tQuantity Adsorbed (cm3/g STP)")
    for x, q in points:
        print("%.4f\t%.4f" % (x, q))


if __name__ == "__main__":
    main()
