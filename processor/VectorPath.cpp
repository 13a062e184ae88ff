/*
 * Picks the widest kernel path the processor can run, asking it only once and falling back to SSE2
 * when AVX2 is missing.
 */
#include "processor/VectorPath.h"

extern const VectorPath avx2VectorPath;   // VectorPathAvx2.cpp

const VectorPath* VectorPath::avx2() noexcept
{
    static const bool supported = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2") != 0;
    }();
    return supported ? &avx2VectorPath : nullptr;
}

const VectorPath& VectorPath::best() noexcept
{
    if (const auto* wide = avx2())
        return *wide;

    return sse2();
}
