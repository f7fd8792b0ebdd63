#pragma once

#include <cstddef>
#include <fstream>
#include <unistd.h>

// AddressSanitizer holds freed memory back in quarantine, so the process's
// size says nothing about what the engine gave back.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool RESIDENT_SIZE_IS_MEANINGFUL = false;
#else
inline constexpr bool RESIDENT_SIZE_IS_MEANINGFUL = true;
#endif

inline std::size_t ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    std::size_t pages = 0;
    std::size_t resident = 0;
    statm >> pages >> resident;
    return resident * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}
