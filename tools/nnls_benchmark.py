#!/usr/bin/python3
"""Times our NNLS against scipy.optimize.nnls on the same problems, in one run.

Builds the foundation benchmark (Release, build/bench), runs it, then solves the same problems
with scipy and prints the time of each and the ratio ours/scipy (below 1: ours is faster).
Run from the project folder:

    /usr/bin/python3 tools/nnls_benchmark.py

The problems are drawn as in foundation/tests/NnlsProblems.h.
"""
import json
import math
import os
import subprocess
import sys
import time

import numpy as np
import scipy
import scipy.optimize

from nnls_problems import Lcg, random_problem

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
                    "-DDRAVELIN_BENCH=ON", "-DDRAVELIN_TESTS=OFF"], check=True,
                   stdout=subprocess.DEVNULL)
    subprocess.run(["cmake", "--build", BUILD, "--target", "foundation_bench"], check=True,
                   stdout=subprocess.DEVNULL)
    out = subprocess.run([os.path.join(BUILD, "bin", "foundation_bench"),
                          "--benchmark_filter=BM_Nnls", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    ours = {}
    for bench in json.loads(out)["benchmarks"]:
        kind, m, n = bench["name"].split("/")
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[bench["time_unit"]]
        ours[(kind, int(m), int(n))] = bench["real_time"] * scale

    print(f"numpy {np.__version__}, scipy {scipy.__version__}")
    print(f"{'problem':<28}{'ours ms':>10}{'scipy ms':>10}{'ratio':>8}")
    for (kind, m, n), t in sorted(ours.items()):
        a, b = kernel_problem(m, n) if kind == "BM_NnlsKernel" else random_problem(m, n)
        s = time_scipy(a, b)
        label = f"{kind[len('BM_Nnls'):].lower()} {m}x{n}"
        print(f"{label:<28}{t * 1e3:>10.2f}{s * 1e3:>10.2f}{t / s:>8.2f}")


if __name__ == "__main__":
    sys.exit(main())
