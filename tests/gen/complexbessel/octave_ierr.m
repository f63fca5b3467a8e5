% Status of Octave's complex Bessel functions at the range thresholds: one row
% "func nu zr zi scale ierr" per case, func 0 J, 1 Y, 2 I, 3 K, 4 H1, 5 H2, 10 Ai, 12 Bi.
% Usage: octave --no-gui -q octave_ierr.m > tests/data/complexbessel/octave_ierr.txt
cases = [0 0 40000 0 0; 0 0 40000 0 1; 3 0 1e-306 0 0; 0 0.5 2e9 0 0; 0 0 32700 0 0; 0 0 32800 0 0;
         1 0 40000 0 0; 2 0 0 40000 1; 3 0 40000 0 1; 4 0 40000 0 1; 5 0 1e-306 0 0; 1 0 1e-306 0 0;
         0 40000 1 0 0; 10 0 2000 0 1; 10 0 2e6 0 1; 12 0 2000 0 1; 12 0 2e6 0 1;
         10 0 1000 0 1; 10 0 1030 0 1; 3 0 1e-14 0 0; 0 0 0 0 0; 2 0 -30 0 0; 0 1000 1 1 0];
printf('# func nu zr zi scale ierr\n');
for k = 1:rows(cases)
  c = cases(k, :); z = complex(c(3), c(4)); nu = c(2); o = c(5);
  switch c(1)
    case 0, [f, ierr] = besselj(nu, z, o);
    case 1, [f, ierr] = bessely(nu, z, o);
    case 2, [f, ierr] = besseli(nu, z, o);
    case 3, [f, ierr] = besselk(nu, z, o);
    case 4, [f, ierr] = besselh(nu, 1, z, o);
    case 5, [f, ierr] = besselh(nu, 2, z, o);
    case 10, [f, ierr] = airy(0, z, o);
    case 12, [f, ierr] = airy(2, z, o);
  end
  printf('%d %.17g %.17g %.17g %d %d\n', c(1), nu, c(3), c(4), o, ierr);
end
