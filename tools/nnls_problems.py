"""The random NNLS problems of foundation/tests/NnlsProblems.h, drawn the same way in Python, and
scipy's solver timed on a problem as the benchmarks time ours."""
import statistics
import time

import numpy as np
import scipy.optimize

MASK = (1 << 64) - 1


class Lcg:
    """64-bit linear congruential generator, the same as NnlsProblems.h."""

    def __init__(self, seed):
        self.state = seed & MASK

    def uniform(self):
        self.state = (self.state * 6364136223846793005 + 1442695040888963407) & MASK
        return (self.state >> 11) * (1.0 / 9007199254740992.0)

    def symmetric(self):
        return 2.0 * self.uniform() - 1.0


def random_problem(m, n, seed=11):
    g = Lcg(seed)
    a = np.array([[g.symmetric() for _ in range(n)] for _ in range(m)])
    b = np.array([g.symmetric() for _ in range(m)])
    return a, b

REPETITIONS = 5


def time_scipy(a, b, min_time=0.5):
    # As Google Benchmark does: repeat until the total time is long enough, take the mean; that
    # REPETITIONS times, and the median of the means.
    walls, cpus = [], []
    for _ in range(REPETITIONS):
        count, wall, cpu = 0, 0.0, 0.0
        while wall < min_time or count < 3:
            start, start_cpu = time.perf_counter(), time.process_time()
            scipy.optimize.nnls(a, b, maxiter=50 * a.shape[1])
            wall += time.perf_counter() - start
            cpu += time.process_time() - start_cpu
            count += 1
        walls.append(wall / count)
        cpus.append(cpu / count)
    return statistics.median(walls), statistics.median(cpus)
