#!/usr/bin/env bash
# Installs on Debian 12 what is missing for one of two purposes:
#   tools/deps.sh run    building and running Quorv
#   tools/deps.sh test   that, and building and running the tests
# Nothing but packages is changed on the system; the tests' npm package goes
# into build-deps/ of the source tree, which git ignores.
set -euo pipefail

run_packages=(cmake make g++ pkg-config qt6-base-dev libmozjs-102-dev
              # Saved animations: GIF, and WebP with its animation encoder.
              libgif-dev libwebp-dev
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
    test) packages=("${run_packages[@]}" "${test_packages[@]}")
          # npm installs the parser conformance corpus below; any npm will do.
          command -v npm >/dev/null || packages+=(nodejs npm) ;;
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

# The scripts of the parser conformance corpus, run by the tests, once for all
# builds; tests/core/CMakeLists.txt finds them there.
corpus=test262-parser-tests
corpus_version=0.0.5
corpus_prefix=$(cd "$(dirname "$0")/.." && pwd)/build-deps
if [[ $1 == test ]] &&
    ! grep -qs "\"version\": \"$corpus_version\"" "$corpus_prefix/node_modules/$corpus/package.json"; then
    echo "Installing $corpus $corpus_version"
    npm install --prefix "$corpus_prefix" --no-save --no-package-lock --no-audit --no-fund \
        "$corpus@$corpus_version"
fi
