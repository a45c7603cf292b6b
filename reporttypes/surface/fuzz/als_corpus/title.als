P/P0 alpha
0.05 0.42
