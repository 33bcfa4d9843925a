#!/bin/sh
# Installs the Debian packages the build needs, once. Idempotent.
# `tools/setup.sh web` also installs what the browser build and its checks need.
set -e
PKGS="build-essential cmake pkg-config git libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev \
libsdl2-ttf-dev libfontconfig-dev fonts-ipafont-gothic fonts-dejavu-core fonts-dejavu-extra fonts-linuxlibertine libcairo2-dev \
libmp3lame-dev libmpg123-dev libavcodec-dev libavformat-dev libswscale-dev libswresample-dev libavutil-dev libgtest-dev libbenchmark-dev xvfb xauth clang libclang-rt-14-dev dpkg-dev"
[ "$1" = web ] && PKGS="$PKGS emscripten nodejs libstb-dev chromium"
# The browser test's driver (puppeteer-core, pinned by tools/web/package-lock.json); npm comes
# with the nodejs package on some machines and is Debian's own package on others.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
web_npm() {
  if ! command -v npm >/dev/null 2>&1; then
    $SUDO apt-get install -y -q --no-install-recommends npm
  fi
  [ -d "$ROOT/tools/web/node_modules/puppeteer-core" ] ||
    (cd "$ROOT/tools/web" && npm ci --no-audit --no-fund --loglevel=error)
}
SUDO=""
[ "$(id -u)" = 0 ] || SUDO="sudo"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -z "$missing" ]; then
  [ "$1" = web ] && web_npm
  exit 0
fi
echo "Installing:$missing"
if [ "$(id -u)" = 0 ]; then
  SUDO=""
elif command -v sudo >/dev/null 2>&1; then
  SUDO="sudo"
else
  echo "Please run as root:  apt-get update && apt-get install -y$missing" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends $missing
[ "$1" = web ] && web_npm
exit 0
