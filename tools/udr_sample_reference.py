#!/usr/bin/python3
"""Writes the input dictionary that a sample's user-defined report hands a script for the
synthetic data sets of udr/tests/CUDRTypeTest.cpp, as repr() prints it, computed here from the
same definitions: the points inside the slot's range (limits in either order, both included)
with the kind's marks, the turning point counted once, free spaces and sample values of a data
set without collected data, scan columns without records, the referenced BET report's stand-in
results and no imported distributions. Run from the project folder:

    /usr/bin/python3 tools/udr_sample_reference.py > udr/tests/SampleInputReference.txt
"""

SCAN_REAL = ["press", "vol", "temp", "port_press", "port_vol", "port_temp", "amb_temp", "anl_temp", "amb_fs", "anl_fs",
             "qdose", "qads", "last_press", "last_qdose", "last_qads", "last_Po"]
SCAN_INT = ["time", "points", "table_index", "last_time"]
SCAN_FLAG = ["active", "port_open"]

# Each data set: rows of (relative pressure, quantity dosed, quantity adsorbed), the adsorption
# and desorption counts, the rows the kind marks.
DATA_SETS = [
    {"rows": [(0.1, 0.0, 100.0), (0.2, 10.0, 101.0), (0.3, 20.0, 102.0), (0.5, 30.0, 103.0), (0.4, 40.0, 104.0),
              (0.2, 50.0, 105.0)], "ads": 4, "des": 3, "marked": [4]},
    {"rows": [(0.05, 1.0, 50.0), (0.15, 2.0, 60.0), (0.45, 3.0, 70.0)], "ads": 3, "des": 0, "marked": []},
]
LOW, HIGH = 0.45, 0.1
ABSOLUTE_PER_RELATIVE = 700.0
ANALYSIS_T, AMBIENT_T = 77.35, 298.0


def selected(data_set):
    lo, hi = min(LOW, HIGH), max(LOW, HIGH)
    rows, taken, ads = data_set["rows"], [], 0
    for r, row in enumerate(rows):
        if r in data_set["marked"] or not lo <= row[0] <= hi:
            continue
        taken.append(row)
        if r < data_set["ads"]:
            ads += 1
    return taken, ads


def isotherm(data_set):
    taken, ads = selected(data_set)
    return [[row[0] for row in taken], [row[0] * ABSOLUTE_PER_RELATIVE for row in taken], [row[2] for row in taken],
            [row[1] for row in taken], [1.0 for _ in taken], ads, 0.0, 0.0, 0.0, ""]


def sample_info():
    numbers = {"ambient temperature": AMBIENT_T, "analysis temperature": ANALYSIS_T, "warm freespace": 0.0,
               "cold freespace": 0.0, "cold part of analysis freespace": 0.0, "warm part of analysis freespace": 0.0,
               "sample mass": 0.0, "sample density": 0.0, "molecular weight": 0.0, "molecular csa": 0.162,
               "hard sphere diameter": 3.54, "density conversion factor": 0.0015468}
    info = {key: numbers[key] for key in sorted(numbers)}
    info.update({"analysis gas": "N2", "sample description": ""})
    return info


def scan():
    columns = {key: [] for key in sorted(SCAN_REAL)}
    columns.update({key: [] for key in sorted(SCAN_INT)})
    columns.update({key: [] for key in sorted(SCAN_FLAG)})
    return columns


def main():
    count = len(DATA_SETS)
    dump = {
        "Isotherm": isotherm(DATA_SETS[0]),
        "Overlay": {i: isotherm(DATA_SETS[i]) for i in range(1, count)},
        "SampleInfo": {i: sample_info() for i in range(count)},
        "ScanData": {i: scan() for i in range(count)},
        "ReportData": {i: {"bet": {"index": float(i)}} for i in range(count)},
        "Import": {},
    }
    print(repr(dump))


if __name__ == "__main__":
    main()
