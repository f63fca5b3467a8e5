# References for tests/specialfunc2/HostileArguments.cpp (Debian's /usr/bin/python3, mpmath).
import mpmath
mpmath.mp.dps = 40
print("K0(5e-324) =", mpmath.nstr(mpmath.besselk(0, mpmath.mpf(5e-324)), 17))
print("U(2, -1e16, 2) =", mpmath.nstr(mpmath.hyperu(2, -1e16, 2), 17))
print("U(2, 9e12, 2) =", mpmath.nstr(mpmath.hyperu(2, 9e12, 2), 17), "(beyond the double range)")
