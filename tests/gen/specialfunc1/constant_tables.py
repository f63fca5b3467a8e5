#!/usr/bin/python3
# The two constant tables of the gamma family that are given by rule: 0! ... 33!
# and zeta(n) - 1 for n = 2 ... 30, each as the double nearest the exact value.
import mpmath as mp

mp.mp.dps = 50
print("RFact:", ", ".join(repr(float(mp.factorial(n))) for n in range(34)))
print("ztatable[2..30]:", ", ".join(repr(float(mp.zeta(n) - 1)) for n in range(2, 31)))
