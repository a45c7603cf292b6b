#!/usr/bin/python3
"""Times our NNLS against scipy.optimize.nnls on the same problems, in one run.

Builds the foundation benchmark (Release, build/bench), runs it, then solves the same problems
with scipy and prints the time of each and the ratio ours/scipy (below 1: ours is faster): the
median of five repetitions, as wall time and as the process's CPU time (steadier on a loaded
machine), with the load average before and after. Run from the project folder:

    /usr/bin/python3 tools/nnls_benchmark.py [--no-build]

--no-build runs the benchmark already built in build/bench as it stands.

The problems are drawn as in foundation/tests/NnlsProblems.h.
"""
import json
import math
import os
import subprocess
import sys

import numpy as np
import scipy
import scipy.optimize

from nnls_problems import REPETITIONS, Lcg, random_problem, time_scipy

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build", "bench")


def kernel_problem(m, n):
    x = [math.exp(-math.pow(((c / (n - 1) if n > 1 else 0.0) - 0.3) / 0.06, 2.0))
         + 0.5 * math.exp(-math.pow(((c / (n - 1) if n > 1 else 0.0) - 0.7) / 0.1, 2.0))
         for c in range(n)]
    a = np.empty((m, n))
    b = np.empty(m)
    for r in range(m):
        p = math.pow(10.0, -6.0 + 6.0 * (r / (m - 1) if m > 1 else 0.0))
        s = 0.0
        for c in range(n):
            k = math.pow(10.0, -1.0 + 9.0 * (c / (n - 1) if n > 1 else 0.0))
            a[r, c] = k * p / (1.0 + k * p)
            s += a[r, c] * x[c]
        b[r] = s
    largest = max(b)
    g = Lcg(99)
    for r in range(m):
        b[r] += 1e-4 * largest * g.symmetric()
    return a, b




def main():
    if "--no-build" not in sys.argv[1:]:
        subprocess.run(["cmake", "-S", ROOT, "-B", BUILD, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release",
                        "-DDRAVELIN_BENCH=ON", "-DDRAVELIN_TESTS=OFF"], check=True,
                       stdout=subprocess.DEVNULL)
        subprocess.run(["cmake", "--build", BUILD, "--target", "foundation_bench"], check=True,
                       stdout=subprocess.DEVNULL)
    load_before = os.getloadavg()[0]
    out = subprocess.run([os.path.join(BUILD, "bin", "foundation_bench"),
                          "--benchmark_filter=BM_Nnls", "--benchmark_format=json",
                          f"--benchmark_repetitions={REPETITIONS}", "--benchmark_report_aggregates_only=true"],
                         check=True, capture_output=True, text=True).stdout
    ours = {}
    for bench in json.loads(out)["benchmarks"]:
        if bench.get("aggregate_name") != "median":
            continue
        kind, m, n = bench["run_name"].split("/")
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[bench["time_unit"]]
        ours[(kind, int(m), int(n))] = (bench["real_time"] * scale, bench["cpu_time"] * scale)

    print(f"numpy {np.__version__}, scipy {scipy.__version__}; medians of {REPETITIONS}")
    print(f"{'problem':<16}{'ours ms':>9}{'scipy ms':>10}{'ratio':>7}{'ours cpu':>10}{'scipy cpu':>11}{'ratio':>7}")
    for (kind, m, n), (t, c) in sorted(ours.items()):
        a, b = kernel_problem(m, n) if kind == "BM_NnlsKernel" else random_problem(m, n)
        s, sc = time_scipy(a, b)
        label = f"{kind[len('BM_Nnls'):].lower()} {m}x{n}"
        print(f"{label:<16}{t * 1e3:>9.2f}{s * 1e3:>10.2f}{t / s:>7.2f}{c * 1e3:>10.2f}{sc * 1e3:>11.2f}{c / sc:>7.2f}")
    print(f"load average {load_before:.1f} before, {os.getloadavg()[0]:.1f} after")


if __name__ == "__main__":
    sys.exit(main())
