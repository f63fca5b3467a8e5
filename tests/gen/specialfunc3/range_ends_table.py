#!/usr/bin/python3
# Reference values at the ends of the double range for the Kelvin functions of
# small argument and Y of real order at small argument, from mpmath. The ker/kei
# series cancel to about 2 n log10(2/x) digits, hence the high working precision.
# Also H_nu(x) with the Bessel modulus for negative orders at large arguments, where the
# asymptotic form holds to rounding.
# Run from the repository root. Values beyond the double range are written as
# inf/-inf, values below 1e-300 in magnitude as 0.
import mpmath as mp

def s(v):
    if abs(v) > mp.mpf('1.7976931348623157e308'):
        return 'inf' if v > 0 else '-inf'
    if abs(v) < mp.mpf('1e-300'):
        return '0'
    return mp.nstr(v, 20, min_fixed=-1, max_fixed=-1)

with open('tests/data/specialfunc3/range_ends.txt', 'w') as f:
    f.write('# kind (0 ker/kei, 1 Y, 2 Y near the top of the range)  order  x  value1  value2\n')
    mp.mp.dps = 900
    for n, x in [(2, 1e-160), (-2, 1e-160), (4, 1e-100), (6, 1e-60), (2, 1e-150)]:
        x = mp.mpf(x)
        z = mp.expjpi(mp.mpf(-abs(n)) / 2) * mp.besselk(abs(n), x * mp.expjpi(mp.mpf(1) / 4))
        f.write('0 %d %s %s %s\n' % (n, mp.nstr(x, 17), s(z.real), s(z.imag)))
    mp.mp.dps = 40
    for nu, x in [(150.3, 0.001), (-150.3, 0.001), (-170.7, 0.5), (199.99, 0.001), (-150.5, 0.001), (-5.5, 1e-300)]:
        y = mp.bessely(mp.mpf(nu), mp.mpf(x))
        f.write('1 %r %r %s 0\n' % (nu, x, s(y)))
    # Above order 200 with the Airy argument past the cut-off of Bi, Y still finite.
    for nu, x in [(400.5, 50.236382347626945), (400.5, 50.1), (1000.5, 375.02615075285836), (1000.5, 374.5),
                  (400.5, 40.0)]:
        y = mp.bessely(mp.mpf(nu), mp.mpf(x))
        f.write('2 %r %r %s 0\n' % (nu, x, s(y)))

with open('tests/data/specialfunc3/struve_negative_orders.txt', 'w') as f:
    f.write('# nu  x  H_nu(x)  sqrt(J_nu(x)^2 + Y_nu(x)^2)\n')
    mp.mp.dps = 40
    for nu, x in [(-30.822906180039734, 388.4291529433012), (-141.9078276210487, 396.24105623994853),
                  (-152.81616904673112, 396.9042688498562), (-75.75811716004334, 392.78641615967837),
                  (-52.74055203212987, 328.3862454083717), (-123.17236623907817, 360.6092526848283),
                  (-5.524044107726802, 42.01882277374718), (-19.0092183378589, 396.68535752435594)]:
        nu = mp.mpf(nu)
        x = mp.mpf(x)
        f.write('%r %r %s %s\n' % (float(nu), float(x), s(mp.struveh(nu, x)), s(mp.hypot(mp.besselj(nu, x), mp.bessely(nu, x)))))
