#!/usr/bin/env bash
# Installs what is missing, then builds and runs every test twice: a release build,
# and a build under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs="$(nproc)"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

run() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null
  cmake --build "$dir" -j"$jobs"
  ctest --test-dir "$dir" -j"$jobs" --output-on-failure --timeout 600
}

run build/release -DCMAKE_BUILD_TYPE=Release
run build/sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKESTREL_SANITIZE=ON
# The fuzz target over every entry point, about a minute with its build.
bash scripts/fuzz.sh 50
echo "all tests passed (release and sanitizer builds, fuzz run)"
