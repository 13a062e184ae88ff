#pragma once

#include <cstdint>

// One run of samples that share one dither type and no noise shaping: no sample depends on
// the one before it except through the HP TPDF draws, so these runs are processed several
// samples at a time.
struct UnshapedRun
{
    float* left;
    float* right;
    int numSamples;            // a positive multiple of the path's group size
    const uint32_t* words;     // the run's random words in drawing order (none when dither is off)
    uint32_t mask;
    int32_t offset;
    uint32_t prevRandom[2];    // in: the draws before the run (HP TPDF); out: the run's last draws
    int32_t error[2];          // out: the error of the run's last sample
};

// The instruction set the bulk parts of the engine use: the generator's refill and the
// unshaped runs. Every path gives the same bits; the widest one the processor supports is
// chosen at run time, since the plug-in is built for the baseline x86-64 instruction set.
struct VectorPath
{
    const char* name;
    int groupSize;   // samples per step of the unshaped kernels
    void (*refill) (uint32_t* state, uint32_t* tempered) noexcept;
    void (*unshapedOff) (UnshapedRun&) noexcept;
    void (*unshapedTpdf) (UnshapedRun&) noexcept;
    void (*unshapedHighPassTpdf) (UnshapedRun&) noexcept;

    static const VectorPath& sse2() noexcept;
    static const VectorPath* avx2() noexcept;   // null where the processor lacks AVX2
    static const VectorPath& best() noexcept;
};
