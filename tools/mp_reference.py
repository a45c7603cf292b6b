#!/usr/bin/python3
"""Writes the reference values that the MP-method report's tests compare with.

Synthetic micropore isotherms are built on a t-plot: micropores filling with a falling slope up
to a few angstrom and an outer surface after them. For each thickness curve (Halsey and
Harkins-Jura with their default constants) the script computes the thickness of every point,
the upper envelope from the origin by steepest chords (its vertices checked against
scipy.spatial.ConvexHull), the 0.2 A grid, the quantity on the grid with
scipy.interpolate.PchipInterpolator (past the last envelope point along its last chord), the slopes,
the area and volume increments and the totals (Debian's python3-numpy and python3-scipy). Run
from the project folder:

    /usr/bin/python3 tools/mp_reference.py > reporttypes/micropore/tests/MPReferenceData.inc
"""
import math

import numpy as np
import scipy.interpolate
import scipy.spatial
from reference_header import array, scalar, integer, print_header

FACTOR = 0.0015468
STEP = 0.2


def halsey(x):
    return 3.54 * (-5.0 / math.log(x)) ** 0.333


def harkins(x):
    return (13.99 / (0.034 - math.log10(x))) ** 0.5


def pressures():
    lo, hi = math.log(1e-4), math.log(0.75)
    return [math.exp(lo + (hi - lo) * k / 44) for k in range(45)]


def quantity(t):
    # Micropores of 3 to 7 A filling with the film, then an outer surface of slope 15.
    return 160.0 * (1.0 - math.exp(-t / 2.5)) + 15.0 * t


def envelope(T, V):
    c, env = 0, []
    n = len(T) - 1
    while c < n:
        best, bi = -1.0, 0
        for j in range(c + 1, n + 1):
            if not T[j] > T[c]:
                continue
            s = (V[j] - V[c]) / (T[j] - T[c])
            if s > best:
                best, bi = s, j
        if bi == 0 or not best > 0.0:
            break
        env.append(bi)
        c = bi
    return env


def check_hull(T, V, env):
    pts = np.column_stack([T, V])
    hull = scipy.spatial.ConvexHull(pts)
    verts = set(int(v) for v in hull.vertices)
    # The upper hull from the origin to the last envelope point: every envelope point is a hull
    # vertex (the data are strictly concave there, no three on a line).
    assert all(i in verts for i in env), "envelope vertex not on the hull"


def grid(g1, t_last):
    b = STEP * (math.floor(g1 / STEP + 1e-9) + 1.0)
    if t_last < b:
        return [0.0, g1]
    n = int(math.trunc((t_last - g1) / STEP + 3.0))
    assert n <= 1000
    G = [0.0, g1, b]
    while len(G) < n:
        G.append(G[-1] + STEP)
    return G


def run(name, thickness):
    P = pressures()
    T = [0.0] + [thickness(x) for x in P]
    V = [0.0] + [quantity(t) for t in T[1:]]
    env = envelope(T, V)
    check_hull(T, V, env)
    et = np.array([T[i] for i in env])
    ev = np.array([V[i] for i in env])
    G = grid(et[0], et[-1])
    N = len(G)
    pchip = scipy.interpolate.PchipInterpolator(et, ev, extrapolate=False)
    # Past the last envelope point the last chord goes on.
    last = (ev[-1] - ev[-2]) / (et[-1] - et[-2])
    Q = [0.0, ev[0]] + [float(pchip(g)) if g <= et[-1] else ev[-1] + last * (g - et[-1]) for g in G[2:]]
    S = [(Q[i + 1] - Q[i]) * FACTOR * 1e4 / (G[i + 1] - G[i]) for i in range(N - 1)]
    inc = [0.0] + [S[i - 1] - S[i] for i in range(1, N - 1)]
    radius = G[1:]
    avg = [(G[i] + G[i + 1]) * 0.5 for i in range(N - 1)]
    vol = [0.0] + [inc[i] * 1e-4 * avg[i] for i in range(1, N - 1)]
    cum_a = np.cumsum(inc)
    cum_v = np.cumsum(vol)
    dA = [0.0] + [inc[i] / (radius[i] - radius[i - 1]) for i in range(1, N - 1)]
    m = N - 1
    total_a, total_v = cum_a[m - 1], cum_v[m - 1]
    array(f"k{name}Quantities", V[1:])
    integer(f"k{name}Entries", N)
    array(f"k{name}IncrementalArea", inc)
    array(f"k{name}CumulativeVolume", cum_v)
    array(f"k{name}AreaDistribution", dA)
    array(f"k{name}Radius", radius)
    scalar(f"k{name}SurfaceArea", S[0])
    scalar(f"k{name}TotalArea", total_a)
    scalar(f"k{name}TotalVolume", total_v)
    scalar(f"k{name}MeanRadius", total_v * 1e4 / total_a if total_a != 0 else 0.0)


array("kPressures", pressures())
scalar("kFactor", FACTOR)
run("Halsey", halsey)
run("Harkins", harkins)
print_header("mp_reference.py", "mpref")
