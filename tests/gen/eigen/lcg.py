# The integer generator the eigen tests share with their C++ side: exact dyadic
# entries, so both sides build bit-identical matrices without a stored copy.
def lcg_matrix(n, seed, cx):
    x = seed
    out = []
    for _ in range(n * n):
        x = (1103515245 * x + 12345) % 2147483648
        re = ((x >> 8) % 2001 - 1000) / 256.0
        im = 0.0
        if cx:
            x = (1103515245 * x + 12345) % 2147483648
            im = ((x >> 8) % 2001 - 1000) / 256.0
        out.append(complex(re, im))
    return out
