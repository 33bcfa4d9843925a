#!/bin/sh
# The installed game: installs the build into a temporary prefix, starts it from there headless
# for a few frames under temporary home folders, and checks that the player's files appear in
# their data folder, command-line files where the game was started, and nothing in the install.
# Usage: tests/install_test.sh BUILD_DIR
set -eu
build=$(cd "$1" && pwd)
tmp=$(mktemp -d /tmp/tidegate_install_XXXXXX)
trap 'rm -rf "$tmp"' EXIT
fail() {
    echo "FAIL: $*" >&2
    exit 1
}
prefix=$tmp/prefix
cmake --install "$build" --prefix "$prefix" >/dev/null

for f in bin/tidegate share/applications/tidegate.desktop share/man/man6/tidegate.6.gz \
    share/tidegate/data/csv/orderL1.csv share/tidegate/data/img/other/sub01.png \
    share/tidegate/data/ozra_demo01.rpy share/tidegate/data_s/ozra_demo03.rpy; do
    [ -f "$prefix/$f" ] || fail "not installed: $f"
done
for n in 16 32 48 64 128 256; do
    icon=$prefix/share/icons/hicolor/${n}x$n/apps/tidegate.png
    [ -f "$icon" ] || fail "no ${n}x$n icon"
    # The PNG header holds the width and height as big-endian words at bytes 16 and 20.
    size=$(od -An -tu1 -j16 -N8 "$icon" | tr -s ' ' | sed 's/^ //')
    want="0 0 $((n / 256)) $((n % 256))"
    [ "$size" = "$want $want" ] || fail "${n}x$n icon is $size"
done
[ -d "$prefix/share/tidegate/data_s" ] || fail "no data_s folder"
grep -qx 'Exec=tidegate' "$prefix/share/applications/tidegate.desktop" || fail "desktop Exec"
grep -qx 'Icon=tidegate' "$prefix/share/applications/tidegate.desktop" || fail "desktop Icon"

listing() { (cd "$1" && find . -printf '%p %s %m %T@\n' | sort); }
listing "$prefix" >"$tmp/install-before"

# run LABEL PREFIX ENV... : starts the installed game from $tmp/start-LABEL for a few frames.
run() {
    label=$1
    at=$2
    shift 2
    mkdir -p "$tmp/start-$label" "$tmp/home-$label"
    (cd "$tmp/start-$label" && env -u XDG_DATA_HOME HOME="$tmp/home-$label" "$@" \
        timeout 60 "$at/bin/tidegate" --headless --frames 40 --start 0,1,0 --record rec.rpy \
        --shot 30:shot.bmp >"$tmp/out-$label" 2>&1) || {
        cat "$tmp/out-$label" >&2
        fail "$label: the installed game failed"
    }
    [ -s "$tmp/start-$label/rec.rpy" ] || fail "$label: --record not written where started"
    [ -s "$tmp/start-$label/shot.bmp" ] || fail "$label: --shot not written where started"
    [ ! -e "$tmp/start-$label/config.dat" ] || fail "$label: config.dat in the starting folder"
}

# expect_user_dir LABEL DIR: the player's files are in DIR, a private folder.
expect_user_dir() {
    [ -f "$2/config.dat" ] || fail "$1: no config.dat in $2"
    [ "$(stat -c %s "$2/config.dat")" = 48 ] || fail "$1: config.dat is not 48 bytes"
    [ -d "$2/replay" ] || fail "$1: no replay folder in $2"
    [ "$(stat -c %a "$2")" = 700 ] || fail "$1: $2 is not private"
}

# An absolute XDG_DATA_HOME is used (and made, parents too); HOME stays untouched.
run xdg "$prefix" XDG_DATA_HOME="$tmp/xdg/deep"
expect_user_dir xdg "$tmp/xdg/deep/tidegate"
[ -z "$(ls -A "$tmp/home-xdg")" ] || fail "xdg: something written into HOME"

# Without XDG_DATA_HOME, or with a relative one, the files go to ~/.local/share/tidegate.
run default "$prefix"
expect_user_dir default "$tmp/home-default/.local/share/tidegate"
run relative "$prefix" XDG_DATA_HOME=relative/data
expect_user_dir relative "$tmp/home-relative/.local/share/tidegate"
[ ! -e "$tmp/start-relative/relative" ] || fail "relative: a relative XDG_DATA_HOME was used"

# A second start keeps the settings the first one wrote.
cp "$tmp/home-default/.local/share/tidegate/config.dat" "$tmp/config-first"
run default "$prefix"
cmp -s "$tmp/config-first" "$tmp/home-default/.local/share/tidegate/config.dat" ||
    fail "second start: config.dat changed"

listing "$prefix" >"$tmp/install-after"
diff "$tmp/install-before" "$tmp/install-after" >&2 || fail "the install was written to"

# The whole prefix moved elsewhere still finds its data.
mv "$prefix" "$tmp/moved"
run moved "$tmp/moved"
expect_user_dir moved "$tmp/home-moved/.local/share/tidegate"

# A player folder that cannot be made is reported, and the game stops.
mkdir -p "$tmp/start-locked"
: >"$tmp/not-a-folder"
if (cd "$tmp/start-locked" && XDG_DATA_HOME="$tmp/not-a-folder" timeout 60 \
    "$tmp/moved/bin/tidegate" --headless --frames 5 >"$tmp/out-locked" 2>&1); then
    fail "locked: started without a player folder"
fi
grep -q "not-a-folder/tidegate" "$tmp/out-locked" || fail "locked: the folder is not named"
echo "installed game: ok"
