"""The random NNLS problems of foundation/tests/NnlsProblems.h, drawn the same way in Python."""
import numpy as np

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
