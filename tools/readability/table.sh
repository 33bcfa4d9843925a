#!/bin/sh
# The readability table: every boss attack of every stage on one difficulty (Lunatic by default,
# with the Extra stage), played by the autopilot; one row per attack:
#   difficulty stage attack type name samples worst% at-frame mean%
#   tools/readability/table.sh [BUILD_DIR] [DIFFICULTY] [--worst DIR]
# Run it with nice on a shared machine: every frame is drawn offscreen.
set -u
BUILD=${1:-build}
DIFF=${2:-3}
shift 2 2>/dev/null || shift $#
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
printf 'diff\tstage\tattack\ttype\t%-40s\tsamples\tworst\tat\tmean\n' name
for s in 0 1 2; do
  "$BUILD/readability" --game "$BUILD/game" "$@" "$DIFF" "$s" 2>/dev/null
done
"$BUILD/readability" --game "$BUILD/game" "$@" 4 3 2>/dev/null
