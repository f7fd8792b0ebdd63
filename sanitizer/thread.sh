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
    # Qt is not built with ThreadSanitizer, and its painting hands fills and
    # image conversions to a pool of its own threads, synchronised by futexes
    # the tool cannot see: every window test would report Qt's own copies
    # and frees. The accesses and locks inside libraries built without the
    # tool are left alone; everything built here is checked as ever.
    ignore_noninstrumented_modules=1
    # Reports inside SpiderMonkey only; see the file.
    "suppressions=$sanitizer_dir/tsan.supp"
    print_suppressions=0
)
export TSAN_OPTIONS=$(IFS=:; echo "${tsan_options[*]}")
