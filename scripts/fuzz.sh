#!/usr/bin/env bash
# Builds the libFuzzer target with clang (AddressSanitizer, UndefinedBehaviorSanitizer)
# and runs it for SECONDS (default 50) on the committed seed corpus plus one fresh
# seed per entry point. Fails on any crash, sanitizer report, contract breach or
# timeout; the failing input is left in build/fuzz/artifacts/.
#   scripts/fuzz.sh            # the short run of scripts/test.sh
#   scripts/fuzz.sh 3600       # a longer run; new inputs go to build/fuzz/corpus/
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-50}
jobs="$(nproc)"; [ "$jobs" -gt 6 ] && jobs=6
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build/fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DKESTREL_FUZZ=ON "${launcher[@]}" >/dev/null
cmake --build build/fuzz -j"$jobs" --target kestrel_fuzz >/dev/null
fuzz=build/fuzz/tests/fuzz/kestrel_fuzz
rm -rf build/fuzz/seeds build/fuzz/artifacts && mkdir -p build/fuzz/seeds build/fuzz/artifacts build/fuzz/corpus
KESTREL_FUZZ_WRITE_SEEDS=build/fuzz/seeds "$fuzz"
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:allocator_may_return_null=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
# -timeout: seconds per input (up to 8 calls); the target itself holds each scalar
# special function to KESTREL_FUZZ_SCALAR_MS (40 ms here, under the sanitizers). A
# valid transform of a large prime length whose Rader chain nests deeply (635339:
# 0.4 s in a release build) takes 11 s under the sanitizers on a loaded machine, so
# the bound per input sits well above that; a loop that never ends still meets it.
"$fuzz" -max_total_time="$seconds" -timeout=60 -rss_limit_mb=4096 -max_len=4096 -seed=1 -print_final_stats=1 \
  -artifact_prefix=build/fuzz/artifacts/ build/fuzz/corpus tests/fuzz/corpus build/fuzz/seeds
echo "fuzz run passed ($seconds s)"
