#!/usr/bin/env bash
# Installs what is missing, builds Quorv, its tests and benchmarks, and runs
# every test.
set -euo pipefail
cd "$(dirname "$0")"

tools/deps.sh test

echo "Checking formatting"
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r clang-format --dry-run --Werror

build=build
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DBUILD_TESTING=ON -DQUORV_BENCHMARKS=ON -DQUORV_FUZZ=OFF
cmake --build "$build" -j"$(nproc)"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build" --output-on-failure -j"$(nproc)"

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails it. The packaging tests install and package the ordinary
# build and are left out here, and so are the benchmarks.
(
    source sanitizer/options.sh
    asan=build-asan
    cmake -S . -B "$asan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=ON -DQUORV_BENCHMARKS=OFF -DQUORV_FUZZ=OFF \
        -DCMAKE_CXX_FLAGS="$QUORV_SANITIZE_FLAGS" \
        -DCMAKE_EXE_LINKER_FLAGS="$QUORV_SANITIZE_FLAGS" \
        -DCMAKE_SHARED_LINKER_FLAGS="$QUORV_SANITIZE_FLAGS"
    cmake --build "$asan" -j"$(nproc)"
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$asan" --output-on-failure -j"$(nproc)" \
        -LE packaging -E '^(install_layout|debian_package)$'
)

# The evaluation thread's tests and the window tests once more under
# ThreadSanitizer, where the window's thread and the evaluation thread meet,
# and the parser corpus test, whose endless loops the watchdog's thread stops;
# any report fails them. Only those three test programs are built, which keeps
# the run short; the other window tests take the same paths between threads.
(
    source sanitizer/thread.sh
    tsan=build-tsan
    cmake -S . -B "$tsan" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DBUILD_TESTING=ON -DQUORV_BENCHMARKS=OFF -DQUORV_FUZZ=OFF \
        -DCMAKE_CXX_FLAGS="$QUORV_TSAN_FLAGS" \
        -DCMAKE_EXE_LINKER_FLAGS="$QUORV_TSAN_FLAGS" \
        -DCMAKE_SHARED_LINKER_FLAGS="$QUORV_TSAN_FLAGS"
    cmake --build "$tsan" -j"$(nproc)" \
        --target quorv_evaluation_tests quorv_app_tests quorv_core_parser_corpus_tests
    QT_QPA_PLATFORM=offscreen ctest --test-dir "$tsan" --output-on-failure -j"$(nproc)" \
        -R '^(evaluation|app|parser_corpus)\.' -E '^app\.scaled_screen$'
)
