# Flags and run-time options of the ThreadSanitizer build. Sourced by test.sh
# before building (test discovery runs the test programs) and testing; source
# it too before running a program of that build by hand.
sanitizer_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# The compile and link flags of that build, handed to cmake as cache values.
export QUORV_TSAN_FLAGS="-fsanitize=thread -fno-omit-frame-pointer"

tsan_options=(
    # Any report fails the run.
    halt_on_error=1
    # Both stacks of a lock-order report, not just one.
    second_deadlock_stack=1
    # Reports inside SpiderMonkey only; see the file.
    "suppressions=$sanitizer_dir/tsan.supp"
    print_suppressions=0
)
export TSAN_OPTIONS=$(IFS=:; echo "${tsan_options[*]}")
