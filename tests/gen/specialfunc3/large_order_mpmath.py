# J_n(x) and Y_n(x) at n = 100001 from mpmath's power series at high working precision
# (Debian's /usr/bin/python3 with python3-gmpy2; about a minute and a half per row, much
# longer further past the turning point), an outside check of the scipy rows of
# large_order.txt near the turning point.
# Arguments are the ones large_order.txt holds, so both tables are read at the same x.
import mpmath

mpmath.mp.dps = 25
print("# n  x  J_n(x)  Y_n(x)   (mpmath, 25 digits)")
n = 100001
for x in (99900.999, 100001.0, 100101.00099999999, 110001.1):
    j = mpmath.besselj(n, x, maxterms=10**7, maxprec=2000000)
    y = mpmath.bessely(n, x, maxterms=10**7, maxprec=2000000)
    print(f"{n} {x!r} {mpmath.nstr(j, 20)} {mpmath.nstr(y, 20)}", flush=True)
