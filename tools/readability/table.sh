#!/bin/sh
# The readability table: every boss attack of every stage, played by the autopilot, for each
# heroine on each difficulty asked for (Easy and Lunatic by default) and the Extra stage; one row
# per attack:
#   heroine difficulty stage attack type name samples white% at mean% glare% at mean%
#   tools/readability/table.sh [-j JOBS] [-d "DIFFICULTIES"] [-c "HEROINES"] [BUILD_DIR] [-- TOOL OPTIONS]
# e.g. tools/readability/table.sh -d 3 -c 0 build -- --worst /tmp/worst
# Every sampled frame is drawn offscreen: run it with nice on a shared machine. JOBS games are
# played at once (default 2); the rows come out in the same order whatever JOBS is.
set -u
JOBS=2
DIFFS="0 3"
CHARAS="0 1 2"
BUILD=build
while [ $# -gt 0 ]; do
  case "$1" in
    -j) shift; JOBS=$1 ;;
    -d) shift; DIFFS=$1 ;;
    -c) shift; CHARAS=$1 ;;
    --) shift; break ;;
    *) BUILD=$1 ;;
  esac
  shift
done
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
READ_OPTS="$*"
export BUILD READ_OPTS
OUT=$(mktemp -d "${TMPDIR:-/tmp}/readability.XXXXXX")
export OUT
trap 'rm -rf "$OUT"' EXIT
RUNS=""
for c in $CHARAS; do
  for d in $DIFFS; do for s in 0 1 2; do RUNS="$RUNS $c,$d,$s"; done; done
  RUNS="$RUNS $c,4,3"
done
n=0
for r in $RUNS; do
  n=$((n + 1))
  printf '%03d %s\n' "$n" "$r"
done | xargs -P "$JOBS" -L 1 sh -c '
  c=${1%%,*}; rest=${1#*,}; d=${rest%%,*}; s=${rest#*,}
  # shellcheck disable=SC2086
  exec "$BUILD/readability" --game "$BUILD/game" --chara "$c" $READ_OPTS "$d" "$s" \
    > "$OUT/$0" 2>/dev/null'

printf 'heroine\tdiff\tstage\tattack\ttype\t%-40s\tsamples\twhite\tat\tmean\tglare\tat\tmean\n' name
cat "$OUT"/[0-9][0-9][0-9]
