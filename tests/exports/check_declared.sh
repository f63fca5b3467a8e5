#!/bin/sh
# Every entry point the given public headers declare must be exported by the library.
lib=$1; shift
missing=""
for name in $(sed -n 's/^KESTREL_API[^(]*[ *]\([A-Za-z_0-9]*\) *(.*/\1/p' "$@"); do
  nm -D --defined-only "$lib" | awk '{print $NF}' | grep -qx "$name" || missing="$missing $name"
done
if [ -n "$missing" ]; then
  echo "declared but not exported:$missing"
  exit 1
fi
echo "all declared entry points exported"
