#!/usr/bin/env bash
# Installs what is missing, builds Quorv and runs every test.
set -euo pipefail
cd "$(dirname "$0")"

tools/deps.sh

echo "Checking formatting"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
