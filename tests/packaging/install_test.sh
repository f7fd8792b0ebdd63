#!/usr/bin/env bash
set -euo pipefail
build=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
cmake --install "$build" --prefix "$root/opt/quorv" >/dev/null
"$(dirname "$0")/check_installed.sh" "$root/opt/quorv"
