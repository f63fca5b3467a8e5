% Reference values of the Gaussian monopulse and the aperiodic triangle, from
% octave-signal's gmonopuls and tripuls. Run from this folder:
%   octave --no-gui -q make_pulses.m
pkg load signal;
out = '../../data/signalgen/';

% monopulse.txt: fc amp t value  (value = amp * gmonopuls(t, fc))
f = fopen([out 'monopulse.txt'], 'w');
fprintf(f, '# fc amp t value: amp*gmonopuls(t, fc), octave-signal\n');
for fc = [1, 2.5, 40]
  for amp = [1, -3]
    t = linspace(-1.5 / fc, 1.5 / fc, 41);
    y = amp * gmonopuls(t, fc);
    for i = 1:numel(t)
      fprintf(f, '%.17g %.17g %.17g %.17g\n', fc, amp, t(i), y(i));
    end
  end
end
fclose(f);

% triangle.txt: width asy amp t value  (value = amp * tripuls(t, width, 2 asy - 1))
% Skews of exactly +-1 are left out: tripuls answers NaN at their vertex.
f = fopen([out 'triangle.txt'], 'w');
fprintf(f, '# width asy amp t value: amp*tripuls(t, width, 2*asy-1), octave-signal\n');
for w = [1, 4, 0.3]
  for asy = [0.5, 0.25, 0.9, 0.01]
    amp = 2;
    t = linspace(-0.7 * w, 0.7 * w, 57);
    y = amp * tripuls(t, w, 2 * asy - 1);
    for i = 1:numel(t)
      fprintf(f, '%.17g %.17g %.17g %.17g %.17g\n', w, asy, amp, t(i), y(i));
    end
  end
end
fclose(f);
