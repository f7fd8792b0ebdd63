#!/usr/bin/env bash
# Checks an installed tree under the prefix $1 and starts the program from it.
set -euo pipefail
prefix=$1

fail() { echo "FAIL: $*" >&2; exit 1; }

for f in lib/quorv/QUORV64 lib/quorv/MATH.FNC share/applications/quorv.desktop \
         share/metainfo/io.github.quorv.quorv.metainfo.xml \
         share/icons/hicolor/32x32/apps/quorv.png share/icons/hicolor/scalable/apps/quorv.svg \
         share/doc/quorv/copyright share/man/man1/quorv.1; do
    [[ -e "$prefix/$f" ]] || fail "missing $f"
done
man -l "$prefix/share/man/man1/quorv.1" 2>&1 >/dev/null | grep . && fail "the manual page draws warnings"
[[ -L "$prefix/bin/quorv" ]] || fail "bin/quorv is not a symbolic link"
[[ "$(readlink -f "$prefix/bin/quorv")" == "$(readlink -f "$prefix/lib/quorv/QUORV64")" ]] ||
    fail "bin/quorv does not lead to QUORV64"
# Width and height stand big-endian at bytes 16 to 23 of a PNG.
icon_size=$(od -An -tu1 -j16 -N8 "$prefix/share/icons/hicolor/32x32/apps/quorv.png" | tr -s ' ')
[[ "$icon_size" == " 0 0 0 32 0 0 0 32" ]] || fail "the 32x32 icon measures$icon_size"

# Hints count too: two main categories would show the program twice in menus.
hints=$(desktop-file-validate "$prefix/share/applications/quorv.desktop") ||
    fail "the desktop entry is invalid: $hints"
[[ -z "$hints" ]] || fail "the desktop entry draws remarks: $hints"
appstreamcli validate --no-net "$prefix/share/metainfo/io.github.quorv.quorv.metainfo.xml"
grep -qF "<release version=\"$QUORV_VERSION\"" "$prefix/share/metainfo/io.github.quorv.quorv.metainfo.xml" ||
    fail "metainfo lacks version $QUORV_VERSION"

# Start the installed program through its link, with a private X server and a
# fresh home, and wait for its window.
work=$(mktemp -d)
# strace would let the program run on when killed itself, so end both by name.
trap 'pkill -f -- "$prefix/bin/quorv" || true; kill "${xvfb:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
number=$((100 + RANDOM % 800))
display=:$number
Xvfb "$display" -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
for _ in $(seq 100); do [[ -S /tmp/.X11-unix/X$number ]] && break; sleep 0.1; done

env -i PATH=/usr/bin:/bin HOME="$work" DISPLAY="$display" \
    strace -f -qq -e trace=openat -o "$work/trace" "$prefix/bin/quorv" &
DISPLAY=$display timeout 20 xdotool search --sync --onlyvisible --name '^Quorv$' >/dev/null ||
    fail "no window titled Quorv appeared"
grep -q "$(readlink -f "$prefix/lib/quorv")/MATH.FNC" "$work/trace" ||
    fail "the installed program did not read its MATH.FNC"
[[ -d "$work/.local/share/QUORV" ]] || fail "the library folder was not created"
echo "installed program started, found MATH.FNC and showed its window"

# The command line through the same link, with no display at all.
cli() { env -i PATH=/usr/bin:/bin HOME="$work" "$prefix/bin/quorv" "$@"; }
[[ "$(cli --calc '6*7')" == 42 ]] || fail "quorv --calc '6*7' did not print 42"
[[ "$(cli --list MATH.FNC | head -n 1)" == "$(head -n 1 "$prefix/lib/quorv/MATH.FNC" | tr -d '\r')" ]] ||
    fail "quorv --list MATH.FNC did not print the installed list"
echo "the installed program ran from the command line without a display"
