#!/usr/bin/python3
"""Times a whole DFT calculation against scipy.optimize.nnls on the same A and b, in one run.

Builds the DFT benchmark (Release, build/bench), runs it with DRAVELIN_DFT_SYSTEM naming a file
into which it writes the system it fits (a 200-width by 1,000-pressure synthetic kernel with its
smoothing rows), then solves that system with scipy and prints the time of each and the ratio
ours/scipy (below 1: ours is faster): medians of five repetitions, wall and CPU time, with the
load average before and after. Ours includes reading the model file, matching, building the
system and the distributions; scipy's only the solve. Run from the project folder:

    /usr/bin/python3 tools/dft_benchmark.py [--no-build]

--no-build runs the benchmark already built in build/bench as it stands.
"""
import json
import os
import subprocess
import sys
import tempfile

import numpy as np
import scipy
import scipy.optimize

from nnls_problems import REPETITIONS, time_scipy

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "bench")




def main():
    if "--no-build" not in sys.argv[1:]:
        subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DDRAVELIN_BENCH=ON", "-DDRAVELIN_TESTS=OFF"], check=True, stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", BUILD, "-j3", "--target", "reporttypes_dft_bench"], check=True,
                       stdout=subprocess.DEVNULL)
    load_before = os.getloadavg()[0]
    with tempfile.TemporaryDirectory() as folder:
        system = os.path.join(folder, "system.bin")
        env = dict(os.environ, DRAVELIN_DFT_SYSTEM=system, QT_QPA_PLATFORM="offscreen")
        out = subprocess.run([os.path.join(BUILD, "bin", "reporttypes_dft_bench"),
                              "--benchmark_filter=BM_DFTCalcWhole", "--benchmark_format=json",
                              f"--benchmark_repetitions={REPETITIONS}", "--benchmark_report_aggregates_only=true"],
                             check=True, capture_output=True, text=True, env=env).stdout
        raw = np.fromfile(system, dtype="<u4", count=2)
        rows, cols = int(raw[0]), int(raw[1])
        values = np.fromfile(system, dtype="<f8", offset=8)
        a = values[:rows * cols].reshape(rows, cols)
        b = values[rows * cols:rows * cols + rows]
    bench = next(x for x in json.loads(out)["benchmarks"] if x.get("aggregate_name") == "median")
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[bench["time_unit"]]
    ours, ours_cpu = bench["real_time"] * scale, bench["cpu_time"] * scale
    theirs, theirs_cpu = time_scipy(a, b)
    print(f"numpy {np.__version__}, scipy {scipy.__version__}; medians of {REPETITIONS}")
    print(f"{'problem':<16}{'ours ms':>9}{'scipy ms':>10}{'ratio':>7}{'ours cpu':>10}{'scipy cpu':>11}{'ratio':>7}")
    print(f"{f'dft {rows}x{cols}':<16}{ours * 1e3:>9.2f}{theirs * 1e3:>10.2f}{ours / theirs:>7.2f}"
          f"{ours_cpu * 1e3:>10.2f}{theirs_cpu * 1e3:>11.2f}{ours_cpu / theirs_cpu:>7.2f}")
    print(f"load average {load_before:.1f} before, {os.getloadavg()[0]:.1f} after")


if __name__ == "__main__":
    sys.exit(main())
