#!/bin/sh
# Runs the demonstration host and checks that each expected text is in its output.
prog=$1; shift
out=$("$prog") || { echo "$out"; echo "demonstration host failed"; exit 1; }
for want in "$@"; do
  printf '%s\n' "$out" | grep -qF -- "$want" || { echo "$out"; echo "missing: $want"; exit 1; }
done
echo "demonstration output as expected"
