#!/usr/bin/env bash
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" >/dev/null)
# The package is numbered by the program's version without its fourth part.
version=${QUORV_VERSION%.*}
deb=$(ls "$work"/quorv_"$version"_*.deb)

fields=$(dpkg-deb --field "$deb" Package Version Depends)
echo "$fields"
grep -q '^Package: quorv$' <<<"$fields"
grep -qxF "Version: $version" <<<"$fields"
for dep in libqt6widgets6 libqt6gui6 libqt6core6 libmozjs-102-0; do
    grep -q "$dep" <<<"$(grep '^Depends:' <<<"$fields")" || { echo "Depends lacks $dep" >&2; exit 1; }
done

dpkg -x "$deb" "$work/root"
file "$work/root/usr/lib/quorv/QUORV64" | grep -q ', stripped' ||
    { echo "the packaged QUORV64 is not stripped" >&2; exit 1; }
"$(dirname "$0")/check_installed.sh" "$work/root/usr"
