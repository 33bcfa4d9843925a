#!/bin/sh
# Builds tests/web/math_probe.cpp with the game's play math natively and as wasm (emscripten),
# runs both (the wasm under node) and fails unless they print the same bits.
set -e
cd "$(dirname "$0")/../.."
OUT=${1:-build-web/math-check}
mkdir -p "$OUT"
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
M=third_party/musl_math
FLAGS="-O2 -ffp-contract=off -fno-fast-math"
for cc in gcc emcc; do
  objs=""
  for f in $M/src/*.c; do
    o="$OUT/$cc-$(basename "$f" .c).o"
    $cc -std=c99 $FLAGS -w -include $M/src/prelude.h -I$M/src -c "$f" -o "$o"
    objs="$objs $o"
  done
  cxx=g++; [ $cc = emcc ] && cxx=em++
  $cxx -std=c++20 $FLAGS -Isrc -I$M/include -c tests/web/math_probe.cpp -o "$OUT/$cc-probe.o"
  if [ $cc = gcc ]; then
    $cxx "$OUT/$cc-probe.o" $objs -o "$OUT/probe"
  else
    $cxx -O2 "$OUT/$cc-probe.o" $objs -sENVIRONMENT=node -o "$OUT/probe.js"
  fi
done
"$OUT/probe" > "$OUT/native.txt"
node --no-experimental-fetch "$OUT/probe.js" > "$OUT/wasm.txt"
if diff -u "$OUT/native.txt" "$OUT/wasm.txt"; then
  echo "play math: the same bits natively and in wasm ($(wc -l < "$OUT/native.txt") functions)"
else
  echo "play math: native and wasm differ" >&2
  exit 1
fi
