#!/usr/bin/env bash
# Installs what is missing, builds the library and runs the demonstration host.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build/release -DCMAKE_BUILD_TYPE=Release -DKESTREL_TESTS=OFF >/dev/null
cmake --build build/release --target kestrel_demo -j"$(nproc)"
./build/release/kestrel_demo
