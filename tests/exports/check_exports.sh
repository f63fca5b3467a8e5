#!/bin/sh
# Every symbol the library defines for the dynamic linker must be a listed entry point.
lib=$1 list=$2
tmp=$(mktemp)
nm -D --defined-only "$lib" | awk '{print $NF}' | grep -v -E '^(_init|_fini|_edata|_end|__bss_start)$' | sort -u > "$tmp"
extra=$(comm -23 "$tmp" "$list")
count=$(comm -12 "$tmp" "$list" | wc -l)
rm -f "$tmp"
echo "exported entry points: $count"
if [ -n "$extra" ]; then
  echo "exported but not entry points:"
  echo "$extra"
  exit 1
fi
