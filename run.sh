#!/usr/bin/env bash
# Installs what building and running need when missing, builds Quorv into
# ./build and starts it. No tests, benchmarks or fuzz targets.
set -euo pipefail
cd "$(dirname "$0")"

tools/deps.sh run

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=OFF -DQUORV_BENCHMARKS=OFF -DQUORV_FUZZ=OFF
cmake --build "$build" --target QUORV64 -j"$(nproc)"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" ]]; then
    echo "run.sh: Quorv is built ($build/bin/QUORV64) but there is no display to show it on:" >&2
    echo "neither DISPLAY nor WAYLAND_DISPLAY is set. Start it from a desktop session," >&2
    echo "or under Xvfb: Xvfb :99 & DISPLAY=:99 ./run.sh" >&2
    exit 1
fi
exec "$build/bin/QUORV64"
