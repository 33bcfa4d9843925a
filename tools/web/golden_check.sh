#!/bin/sh
# The golden replays played back and verified by the game compiled to wasm, under node: the
# summaries must be the desktop's, byte for byte, and --verify must say ok.
#   tools/web/golden_check.sh [NODE_JS] [GAME_DIR]   (defaults: build-web/tidegate_node.js, build/game)
set -u
cd "$(dirname "$0")/../.."
ROOT=$(pwd)
JS=$(readlink -f "${1:-build-web/tidegate_node.js}")
GAME_DIR=${2:-build/game}
[ -f "$JS" ] || { echo "golden_check: no $JS (tools/web/build.sh makes it)" >&2; exit 2; }
passed=0
failed=0
for g in stage1 stage2 stage3 extra; do
  rpy="$ROOT/tests/golden/$g.rpy"
  got=$(cd "$GAME_DIR" && node --no-experimental-fetch "$JS" --headless --no-draw --replay "$rpy" --frames 4200 --summary)
  if [ "$got" = "$(cat "$ROOT/tests/golden/$g.summary")" ]; then
    passed=$((passed + 1))
  else
    failed=$((failed + 1))
    echo "$g: the wasm summary differs from the desktop's"
    echo "  wasm:    $got"
    echo "  desktop: $(cat "$ROOT/tests/golden/$g.summary")"
  fi
  said=$(cd "$GAME_DIR" && node --no-experimental-fetch "$JS" --verify "$rpy" 2>&1 | head -c 2000)
  case "$said" in
    "ok "*) passed=$((passed + 1)) ;;
    *) failed=$((failed + 1)); echo "$g: --verify as wasm said: $said" ;;
  esac
done
echo "wasm goldens: $passed passed, $failed failed"
[ "$failed" = 0 ]
