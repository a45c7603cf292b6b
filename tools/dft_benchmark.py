#!/usr/bin/python3
"""Times a whole DFT calculation against scipy.optimize.nnls on the same A and b, in one run.

Builds the DFT benchmark (Release, build/bench), runs it with DRAVELIN_DFT_SYSTEM naming a file
into which it writes the system it fits (a 200-width by 1,000-pressure synthetic kernel with its
smoothing rows), then solves that system with scipy and prints the time of each and the ratio
ours/scipy (below 1: ours is faster). Ours includes reading the model file, matching, building
the system and the distributions; scipy's only the solve. Run from the project folder:

    /usr/bin/python3 tools/dft_benchmark.py
"""
import json
import os
import subprocess
import sys
import tempfile
import time

import numpy as np
import scipy
import scipy.optimize

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "bench")


def time_scipy(a, b, min_time=1.0):
    # As Google Benchmark does: repeat until the total time is long enough, report the mean.
    count, total = 0, 0.0
    while total < min_time or count < 3:
        start = time.perf_counter()
        scipy.optimize.nnls(a, b, maxiter=50 * a.shape[1])
        total += time.perf_counter() - start
        count += 1
    return total / count


def main():
    subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                    "-DDRAVELIN_BENCH=ON", "-DDRAVELIN_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "-j3", "--target", "reporttypes_dft_bench"], check=True,
                   stdout=subprocess.DEVNULL)
    with tempfile.TemporaryDirectory() as folder:
        system = os.path.join(folder, "system.bin")
        env = dict(os.environ, DRAVELIN_DFT_SYSTEM=system, QT_QPA_PLATFORM="offscreen")
        out = subprocess.run([os.path.join(BUILD, "bin", "reporttypes_dft_bench"),
                              "--benchmark_filter=BM_DFTCalcWhole", "--benchmark_format=json"],
                             check=True, capture_output=True, text=True, env=env).stdout
        raw = np.fromfile(system, dtype="<u4", count=2)
        rows, cols = int(raw[0]), int(raw[1])
        values = np.fromfile(system, dtype="<f8", offset=8)
        a = values[:rows * cols].reshape(rows, cols)
        b = values[rows * cols:rows * cols + rows]
    bench = json.loads(out)["benchmarks"][0]
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[bench["time_unit"]]
    ours = bench["real_time"] * scale
    theirs = time_scipy(a, b)
    print(f"numpy {np.__version__}, scipy {scipy.__version__}")
    print(f"{'problem':<28}{'ours ms':>10}{'scipy ms':>10}{'ratio':>8}")
    print(f"{f'dft {rows}x{cols}':<28}{ours * 1e3:>10.2f}{theirs * 1e3:>10.2f}{ours / theirs:>8.2f}")


if __name__ == "__main__":
    sys.exit(main())
