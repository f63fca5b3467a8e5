#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need, where they are missing.
set -euo pipefail
pkgs=(build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev liblapack-dev libblas-dev)
# The fuzz target: clang with libFuzzer and the sanitizer run-times.
pkgs+=(clang libclang-rt-dev)
# Benchmark yardsticks (bench/, built by hand): GSL, FFTW, and scipy for the timing scripts.
pkgs+=(libgsl-dev libfftw3-dev python3-numpy python3-scipy)
# Reference-table generators (tests/gen, run by hand once): mpmath (with gmpy2 for the
# high-precision Bessel rows) and GNU Octave.
pkgs+=(python3-mpmath python3-gmpy2 octave)
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y --no-install-recommends "${missing[@]}"
fi
