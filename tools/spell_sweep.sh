#!/bin/sh
# Every spell card fought alone: one summary line per heroine x difficulty x card, once without
# input and once with the autopilot (243 + 243 lines). A change that must keep play identical
# prints the same lines before and after:
#   tools/spell_sweep.sh [--frames N] [GAME_DIR] > before.txt   (then after.txt; diff them)
# GAME_DIR holds tidegate and its data (default build/game); --frames caps each fight
# (default 6000, longer than any card's time).
set -u
FRAMES=6000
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
[ -x ./tidegate ] || { echo "spell_sweep: no ./tidegate in $GAME_DIR" >&2; exit 2; }
# The cards a difficulty has: the game refuses --spell for the first one past them.
cards_of() {
  k=0
  while ./tidegate --headless --no-draw --spell "0,$1,$k" --frames 1 >/dev/null 2>&1; do
    k=$((k + 1))
  done
  echo "$k"
}
for d in 0 1 2 3 4; do
  cards=$(cards_of "$d")
  n=0
  while [ "$n" -lt "$cards" ]; do
    for c in 0 1 2; do
      for bot in "" "--bot"; do
        # shellcheck disable=SC2086
        printf '%s,%s,%s %s\t%s\n' "$c" "$d" "$n" "$bot" \
          "$(./tidegate --headless --no-draw $bot --spell "$c,$d,$n" --frames "$FRAMES" --summary 2>/dev/null)"
      done
    done
    n=$((n + 1))
  done
done
