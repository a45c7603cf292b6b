#pragma once
// What the processor can run, for loops compiled twice: once for any x86-64, once for AVX.

namespace sys {

// True where AVX instructions run (asked once).
inline bool HasAvx() {
#if defined(__x86_64__)
    static const bool has = __builtin_cpu_supports("avx");
    return has;
#else
    return false;
#endif
}

} // namespace sys
