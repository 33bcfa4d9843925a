#!/bin/sh
# Reference runs: one summary line per headless game of every heroine x difficulty x stage, each
# without input and with the autopilot, and of every golden replay, plus a few screenshots' hashes.
# A change that must keep play identical prints the same lines before and after:
#   tools/reference_runs.sh [--frames N] [GAME_DIR] > before.txt   (then after.txt; diff them)
# GAME_DIR holds tidegate and its data (default build/game). Stages 1-3 are practice games (the
# soak's set-up), the Extra stage an Extra game; --frames caps each run (default 12000).
set -u
FRAMES=12000
GAME_DIR=""
while [ $# -gt 0 ]; do
  case "$1" in
    --frames) shift; FRAMES=$1 ;;
    *) GAME_DIR=$1 ;;
  esac
  shift
done
ROOT="$(cd "$(dirname "$0")/.." && pwd)"
[ -n "$GAME_DIR" ] || GAME_DIR="$ROOT/build/game"
cd "$GAME_DIR" || exit 2
[ -x ./tidegate ] || { echo "reference_runs: no ./tidegate in $GAME_DIR" >&2; exit 2; }
OUT=$(mktemp -d "${TMPDIR:-/tmp}/tidegate-ref.XXXXXX")
trap 'rm -rf "$OUT"' EXIT

RUNS=""
for d in 0 1 2 3; do for s in 0 1 2; do for c in 0 1 2; do RUNS="$RUNS $c,$d,$s"; done; done; done
RUNS="$RUNS 0,4,3 1,4,3 2,4,3"
for r in $RUNS; do
  c=${r%%,*}; rest=${r#*,}; d=${rest%%,*}; s=${rest#*,}
  if [ "$d" = 4 ]; then
    start="$c,4,3"
  else
    power=400; [ "$s" = 0 ] && power=0
    start="$c,$d,$s,$power --practice 0"
  fi
  for bot in "" "--bot"; do
    # shellcheck disable=SC2086
    printf '%s %s\t%s\n' "$start" "$bot" \
      "$(./tidegate --headless --no-draw $bot --start $start --frames "$FRAMES" --summary 2>/dev/null)"
  done
done
for g in "$ROOT"/tests/golden/*.rpy; do
  printf '%s\t%s\n' "$(basename "$g")" \
    "$(./tidegate --headless --no-draw --replay "$g" --frames 4200 --summary 2>/dev/null)"
done
# Screenshots of the offscreen back end: the field early, mid-stage and at a boss, per stage.
for r in "0,1,0" "1,2,1,400" "2,3,2,400" "0,4,3"; do
  ./tidegate --headless --bot --start "$r" --frames 5001 --shot 600:"$OUT/a.bmp" \
    --shot 2500:"$OUT/b.bmp" --shot 5000:"$OUT/c.bmp" >/dev/null 2>&1
  printf 'shots %s\t%s\n' "$r" "$(cat "$OUT/a.bmp" "$OUT/b.bmp" "$OUT/c.bmp" | md5sum | cut -c1-32)"
done
