#!/usr/bin/python3
"""Reference values of the companion helium import (sample/tests/CompanionImportTest.cpp),
computed independently in float64 with numpy. Prints C++ initialisers."""
import numpy as np

K = float(np.float32(273.15))
BETA = 0.05  # the analysis gas: Z = 1 - BETA P / T; helium: Z = 1


def kelvin(x, e, extra):
    x = np.array(x, dtype=np.float64)
    e = np.array(e, dtype=np.float64)
    if x[3] < K:
        for i in (3, 5, 7, 9, 11):
            x[i] += K
        if extra:
            e[3] += K
    return x, e


def mm(bar):
    return bar / 0.00133322


def amount(p, v, t, beta):
    z = 1.0 - beta * p / t
    if not z > 0:
        z = 1.0
    return p * v / (z * t) * K / 760.0


def helium_fs(x, e, extra, new, c8, vc, vd):
    use_e = extra and e[2] != 0
    vsel = vd if new else vc
    ta = e[2] if use_e else x[9]
    if x[1] != 0 and x[10] != 0 and new:
        p1 = x[1] - x[4]
        p2 = (e[1] if use_e else x[10]) - x[4]
    else:
        p1 = x[6] - x[2]
        p2 = (e[0] if use_e else x[8]) - x[2]
    p3 = p2 if new else x[10] - x[4]
    return (ta / x[7] * p1 / p3 - p2 / p3 - c8 / vsel) * K * vsel / ta


def dose(x, e, extra, new, c8, vc, vd, beta):
    simple = not (x[1] != 0 and x[10] != 0 and new)
    if not new:
        pa, pb = x[6], x[8]
    elif simple:
        pa, pb = x[6] - x[2], (e[0] if extra else x[8]) - x[2]
    else:
        pa, pb = x[1] - x[4], (e[1] if extra else x[10]) - x[4]
    v = vc if simple else vd
    tb = e[2] if extra else x[9]
    pc = mm(pb) if new else mm(x[10] - x[4])
    return pc, amount(mm(pa), v, x[7], beta) - amount(mm(pb), v, tb, beta), amount(pc, c8, tb, beta), \
        (e[3] if extra else x[11])


# Helium file, V = 7: volumes C 10.0, D 12.0.
he = [([0, 1.2, 0.01, 20.0, 0.02, 21.0, 1.1, 22.0, 0.6, 23.0, 0.5, 24.0, 0], [0.55, 0.45, 296.0, 25.0]),
      ([0, 0, 0.01, 20.0, 0.02, 21.0, 1.5, 22.0, 0.9, 23.0, 0.8, 24.0, 0], [0.85, 0.7, 0.0, 26.0])]
fs = []
for x, e in he:
    x, e = kelvin(x, e, True)
    fs.append(max(0.0, helium_fs(x, e, True, True, 3.5, 10.0, 12.0)))
print("helium free spaces", [repr(v) for v in fs])

# Data file, V = 6: volumes C 20.0, D 25.0; two doses (first two-stage, then simple).
data = [([0, 1.3, 0.02, 20.0, 0.03, 21.0, 1.2, 22.0, 0.7, 23.0, 0.6, 24.0, 0], [0, 0, 0, 0]),
        ([0, 0, 0.02, 20.0, 0.03, 21.0, 1.6, 22.0, 1.0, 23.0, 0.9, 24.0, 0], [0, 0, 0, 0])]
total = 0.0
pressures, amounts, temps = [], [], []
for i, (x, e) in enumerate(data):
    x, e = kelvin(x, e, False)
    pc, dosed, free, t = dose(x, e, False, True, 3.5, 20.0, 25.0, BETA)
    step = dosed - (pressures[-1] * 1.3332237e-5 if i > 0 else 0.0)
    total += step
    pressures.append(pc)
    amounts.append(total - free)
    temps.append(t)
print("pressures", [repr(v) for v in pressures])
print("amounts", [repr(v) for v in amounts])
print("average temperature", repr(float(np.mean(temps))))

# One V = 7 record of the data file form (extra path), volumes C 20.0, D 25.0.
x, e = kelvin([0, 1.2, 0.01, 20.0, 0.02, 21.0, 1.1, 22.0, 0.6, 23.0, 0.5, 24.0, 0], [0.55, 0.45, 290.0, 25.0], True)
print("v7 dose", [repr(v) for v in dose(x, e, True, True, 3.5, 20.0, 25.0, BETA)])
