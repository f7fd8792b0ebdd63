#!/usr/bin/env bash
# Installs on Debian 12 what is missing for one of two purposes:
#   tools/deps.sh run    building and running Quorv
#   tools/deps.sh test   that, and building and running the tests
# Nothing but packages is changed on the system.
set -euo pipefail

run_packages=(cmake make g++ pkg-config qt6-base-dev libmozjs-102-dev
              fonts-liberation fonts-dejavu-core)
test_packages=(libgtest-dev clang-format
               # The definitions the tests' comma-decimal locale is compiled from.
               locales
               # The tests of the installed program and of the Debian package;
               # cpack reads the package's dependencies with dpkg-dev and file.
               dpkg-dev file desktop-file-utils appstream xvfb xauth xdotool strace
               # The manual page is read with man, which checks it for warnings.
               man-db)

case "${1:-}" in
    run) packages=("${run_packages[@]}") ;;
    test) packages=("${run_packages[@]}" "${test_packages[@]}") ;;
    *) echo "usage: $0 run|test" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

as_root() {
    if [[ $(id -u) -eq 0 ]]; then "$@"; else sudo "$@"; fi
}

if ((${#missing[@]})); then
    echo "Installing: ${missing[*]}"
    as_root apt-get update
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
fi
