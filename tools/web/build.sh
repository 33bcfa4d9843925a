#!/bin/sh
# Builds the web page and the node command line (build-web/) from the desktop build's data
# (build/: the asset generator and the title demos run natively). Needs `tools/setup.sh web`.
set -e
cd "$(dirname "$0")/../.."
# emscripten's JavaScript tools find Debian's node modules (acorn) there.
export NODE_PATH=${NODE_PATH:-/usr/share/nodejs}
JOBS=$(nproc 2>/dev/null || echo 2)
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$JOBS" --target game_data game_demos
cmake --preset web >/dev/null
cmake --build build-web -j"$JOBS" --target ${1:-tidegate_web tidegate_node}
