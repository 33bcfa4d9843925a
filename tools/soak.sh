#!/bin/sh
# Soak run: the autopilot plays every stage x difficulty x heroine headless, each game is saved
# with --record and checked with --verify, and one table line per game is printed.
#   tools/soak.sh [--short | --extra] [--frames N] [--extra-frames N] [GAME_DIR]
# GAME_DIR holds tidegate and its data (default build/game). Stages 1-3 are played as practice
# games (nine lives, the game ends with the stage, power as the practice menu gives it), the
# Extra stage as an Extra game. --frames caps each game of stages 1-3 (default 40000 play
# frames), --extra-frames an Extra game (default 70000: its twenty-one attacks take about 51000
# frames when the boss is beaten by time-outs and shots alike); --short plays only the first
# stage on Normal with each heroine for 3000 frames (the check ./test runs); --extra plays only
# the Extra stage with each heroine.
# Exits 1 when a replay fails its check or a run fails.
set -u
SHORT=0
EXTRA=0
FRAMES=40000
EXTRA_FRAMES=70000
GAME_DIR=""
while [ $# -gt 0 ]; do
  case "$1" in
    --short) SHORT=1; FRAMES=3000 ;;
    --extra) EXTRA=1 ;;
    --frames) shift; FRAMES=$1 ;;
    --extra-frames) shift; EXTRA_FRAMES=$1 ;;
    *) GAME_DIR=$1 ;;
  esac
  shift
done
[ -n "$GAME_DIR" ] || GAME_DIR="$(dirname "$0")/../build/game"
cd "$GAME_DIR" || exit 2
[ -x ./tidegate ] || { echo "soak: no ./tidegate in $GAME_DIR" >&2; exit 2; }
OUT=$(mktemp -d "${TMPDIR:-/tmp}/tidegate-soak.XXXXXX")
trap 'rm -rf "$OUT"' EXIT

# One number from a summary line.
num() { printf '%s\n' "$2" | sed -n "s/.*\"$1\":\([-0-9]*\).*/\1/p"; }
# Fresh presses of bomb in a replay's button codes (from byte 7488, one u16 per frame, base-3
# digits; bomb is the sixth): the autopilot presses only with a bomb in stock, so these are
# the bombs it used.
bombs() {
  od -An -v -tu2 -j 7488 "$1" | awk '{for (i = 1; i <= NF; i++) if (int($i / 243) % 3 == 1) n++}
    END {print n + 0}'
}

if [ "$SHORT" = 1 ]; then
  RUNS="0,1,0 1,1,0 2,1,0"
elif [ "$EXTRA" = 1 ]; then
  RUNS="0,4,3 1,4,3 2,4,3"
else
  RUNS=""
  for d in 0 1 2 3; do for s in 0 1 2; do for c in 0 1 2; do RUNS="$RUNS $c,$d,$s"; done; done; done
  RUNS="$RUNS 0,4,3 1,4,3 2,4,3"
fi

status=0
printf '%-5s %-4s %-5s %7s %5s %4s %5s %-9s %s\n' chara diff stage frames lives lost bombs result verify
for r in $RUNS; do
  c=${r%%,*}; rest=${r#*,}; d=${rest%%,*}; s=${rest#*,}
  cap=$FRAMES
  if [ "$d" = 4 ]; then
    start="$c,4,3"
    cap=$EXTRA_FRAMES
  else
    power=400; [ "$s" = 0 ] && power=0
    start="$c,$d,$s,$power --practice 0"
  fi
  rpy="$OUT/soak_$c$d$s.rpy"
  # The game's lives as it begins, then the game itself.
  first=$(./tidegate --headless --no-draw --start $start --frames 60 --summary 2>/dev/null)
  line=$(./tidegate --headless --no-draw --bot --start $start --frames "$cap" \
         --record "$rpy" --summary 2>/dev/null) || { status=1; echo "soak: $r: run failed" >&2; }
  lives0=$(num life "$first"); lives=$(num life "$line"); frame=$(num frame "$line")
  boss=$(num boss "$line")
  lost=$((lives0 - lives))
  if [ "$lives" -le 0 ]; then
    result="game-over"
  elif [ $((frame + 300)) -lt "$cap" ] && [ "$boss" = 0 ]; then
    result="cleared"
  else
    result="time-cap"
  fi
  said=$(./tidegate --verify "$rpy" 2>&1) || status=1
  case "$said" in ok*) v="ok" ;; *) v="FAIL: $said"; status=1 ;; esac
  printf '%-5s %-4s %-5s %7s %5s %4s %5s %-9s %s\n' "$c" "$d" "$s" "$frame" "$lives0" "$lost" \
    "$(bombs "$rpy")" "$result" "$v"
done
exit $status
