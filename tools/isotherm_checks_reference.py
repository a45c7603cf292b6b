#!/usr/bin/python3
"""Writes the reference values that the isotherm data checks' tests compare with.

Hysteresis closure: the adsorption quantity at each desorption row's absolute pressure by
numpy.interp on the adsorption branch, less the row's quantity, against the allowance
x * 2b / m + (c + a) / m of feature 1055 (a = c = 0.006, b = 0.026) and a sample mass of
0.25 g. The desorption quantities sit just inside or just outside their allowance, so a wrong
interpolation or allowance flips a verdict. Po stability: each set's mean by numpy.mean and its
largest |v - mean| / mean. Run from the project folder:

    /usr/bin/python3 tools/isotherm_checks_reference.py > reporttypes/isotherm/tests/IsothermChecksReference.inc
"""
import numpy as np
from reference_header import array, scalar, integers, print_header

P0 = 760.0
MASS = 0.25
A, B, C = 0.006, 0.026, 0.006

ads_x = np.array([0.02, 0.05, 0.1, 0.15, 0.2, 0.3, 0.5, 0.7, 0.9])
ads_p = ads_x * P0
ads_q = 50.0 + 40.0 * np.sqrt(ads_x)
des_x = np.array([0.38, 0.33, 0.27, 0.18, 0.12, 0.07, 0.45])
des_p = des_x * P0
allowance = des_x * 2.0 * B / MASS + (C + A) / MASS
# Below (0.999) or above (1.001) the allowance, on either side of the branch.
scale = np.array([0.999, 1.001, -0.999, -1.001, 0.5, -1.5, 3.0])
des_q = np.interp(des_p, ads_p, ads_q) - scale * allowance
difference = np.interp(des_p, ads_p, ads_q) - des_q
fails = (des_x < 0.4) & (np.abs(difference) > allowance)

array("kAdsX", ads_x)
array("kAdsP", ads_p)
array("kAdsQ", ads_q)
array("kDesX", des_x)
array("kDesP", des_p)
array("kDesQ", des_q)
array("kClosureDifference", difference)
integers("kClosureFails", fails)
scalar("kMass", MASS)

# Po readings (mmHg), one set after the other; the counts say where each ends.
po_sets = [[100.0, 100.0, 102.0], [760.0, 761.5, 758.0, 765.0], [750.0, 765.0], [750.0, 765.2]]
array("kPoReadings", np.concatenate(po_sets))
integers("kPoCounts", [len(s) for s in po_sets])
array("kPoMean", [np.mean(s) for s in po_sets])
array("kPoDeviation", [np.max(np.abs(np.array(s) - np.mean(s)) / np.mean(s)) for s in po_sets])
integers("kPoVaries", [np.max(np.abs(np.array(s) - np.mean(s)) / np.mean(s)) > 0.01 for s in po_sets])

print_header("isotherm_checks_reference.py", "isochkref")
