#!/bin/sh
# Runs every fuzz target of build-fuzz for SECONDS each (default 5) on its seed corpus in
# fuzz/corpus/NAME; new inputs go to build-fuzz/corpus/NAME, crashes to build-fuzz/artifacts/.
# The long run: tools/fuzz.sh 600   (ten minutes per target)
set -e
cd "$(dirname "$0")/.."
ROOT=$(pwd)  # absolute paths: the targets change into their own temporary folder
SECONDS_EACH=${1:-5}
mkdir -p build-fuzz/artifacts
status=0
for exe in build-fuzz/fuzz_*; do
  [ -x "$exe" ] || continue
  name=$(basename "$exe" | sed 's/^fuzz_//')
  mkdir -p "build-fuzz/corpus/$name"
  if ! "$exe" -max_total_time="$SECONDS_EACH" -print_final_stats=1 \
       -artifact_prefix="$ROOT/build-fuzz/artifacts/" \
       "$ROOT/build-fuzz/corpus/$name" "$ROOT/fuzz/corpus/$name" \
       >"build-fuzz/$name.log" 2>&1; then
    echo "fuzz $name: FAILED (see build-fuzz/$name.log and build-fuzz/artifacts/)"
    status=1
  else
    runs=$(grep -o 'number_of_executed_units: [0-9]*' "build-fuzz/$name.log" | grep -o '[0-9]*$')
    echo "fuzz $name: $runs runs, no finding"
  fi
done
exit $status
