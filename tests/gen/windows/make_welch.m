% Reference values of the periodic Welch window, from octave-signal's welchwin.
% Run from this folder:  octave --no-gui -q make_welch.m
pkg load signal;
f = fopen('../../data/windows/welch.txt', 'w');
fprintf(f, '# n j value enbw coherentgain: welchwin(n, ''periodic''), octave-signal; constants n*sum(w.^2)/sum(w)^2, mean(w)\n');
for n = [2, 3, 4, 5, 8, 9, 101, 1000]
  w = welchwin(n, 'periodic');
  e = n * sum(w .^ 2) / sum(w) ^ 2;
  g = mean(w);
  for j = 1:n
    fprintf(f, '%d %d %.17g %.17g %.17g\n', n, j - 1, w(j), e, g);
  end
end
fclose(f);
