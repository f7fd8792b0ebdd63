# Run-time options of the AddressSanitizer/UndefinedBehaviorSanitizer build.
# Sourced by test.sh before building (test discovery runs the test programs)
# and testing; source it too before running a program of that build by hand.
sanitizer_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The compile and link flags of that build, handed to cmake as cache values.
export QUORV_SANITIZE_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

asan_options=(
    # Any report fails the run, leaks included.
    halt_on_error=1
    detect_leaks=1
    # SpiderMonkey installs its own SIGSEGV/SIGBUS handler (traps of
    # WebAssembly and asm.js memory) and passes what is not its own on.
    # With 1, ASan's handler comes first at start-up and the engine may still
    # chain its own after it; 2 would take the engine's traps from it.
    handle_segv=1
    handle_sigbus=1
    # The engine measures its native stack quota from the addresses of real
    # stack frames; instrumented frames moved to ASan's fake stack would
    # confuse that measurement, so those frames stay on the real stack.
    detect_stack_use_after_return=0
    # ctest runs two test programs at a time; a quarter of the default
    # quarantine of freed blocks keeps each one's memory modest.
    quarantine_size_mb=64
)
export ASAN_OPTIONS=$(IFS=:; echo "${asan_options[*]}")
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# Leaks inside SpiderMonkey and Qt's own start-up only; see the file.
export LSAN_OPTIONS="suppressions=$sanitizer_dir/lsan.supp:print_suppressions=0"
