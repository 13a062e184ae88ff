#pragma once

#include <cstdint>

#include "processor/BulkMersenneTwister.h"
#include "processor/DitherGrid.h"
#include "processor/NoiseShapingCurves.h"
#include "processor/VectorPath.h"

// The parameter values the engine goes by for one sample.
struct SampleControls
{
    bool bypass;
    int32_t ditherType;
    int32_t noiseShaping;

    bool differsFrom (const SampleControls& other) const noexcept
    {
        return bypass != other.bypass || ditherType != other.ditherType || noiseShaping != other.noiseShaping;
    }
};

// The engine proper: the error memory, the random source and the block processing, apart
// from the processor and the timer. `process` reads its parameters through a Controls object:
//   int32_t bitDepth() const                   once, at the start of the block (the grid)
//   int32_t ditherTypeAtBlockStart() const     once, at the start of the block (rounding offset)
//   SampleControls beforeSample (int i) const  before sample i, once for each sample processed
class DitherEngine
{
public:
    DitherEngine (uint32_t seed, const VectorPath& path) noexcept;

    // Switches the instruction set of the bulk kernels; the results stay the same.
    void useVectorPath (const VectorPath& path) noexcept;
    const VectorPath& getVectorPath() const noexcept { return *vectorPath; }

    // Empties the error memory: both errors and delay-line entries 0 to 8. The random source
    // and the last draws are kept, so the sequence continues where it stood.
    void clearState() noexcept;

    // Requantises left[0..n) and right[0..n) in place.
    template <class Controls>
    void process (float* left, float* right, int numSamples, bool bypassedCall, const Controls& controls) noexcept;

    // The state as the quantiser leaves it, channel 0 left and 1 right.
    int32_t getError (int channel) const noexcept           { return state.error[channel]; }
    double getHistory (int channel, int entry) const noexcept { return state.history[entry][channel]; }
    uint32_t getPrevRandom (int channel) const noexcept     { return state.prevRandom[channel]; }

private:
    struct State
    {
        alignas (16) int32_t error[4] {};          // lanes 0 and 1 are used
        alignas (16) uint32_t prevRandom[4] {};    // starts at zero: the first HP TPDF draw subtracts nothing
        alignas (16) double history[NoiseShapingCurves::maxTaps][2] {};   // [entry][channel], newest first
    };

    // Samples are handed to the kernels in stretches that share one set of parameters; the
    // parameters of a stretch are read ahead, before its samples are processed, in sample
    // order. At most this many samples form one stretch.
    static constexpr int maxStretch = 256;
    static_assert (4 * maxStretch <= BulkMersenneTwister::maxTake);

    // Shaped stretches are not read ahead: their loop reads each sample's parameters itself
    // (SampleBySampleKernel.h), and a stretch runs on until they change or the block ends.

    struct Cursor
    {
        int index;
        SampleControls controls;   // those of sample `index`
        SampleControls following;  // those of the sample after the stretch, once read
        bool followingRead;
    };

    // Out of line, so that its loop has the registers to itself.
    template <class Controls>
    __attribute__ ((noinline)) static int readStretch (Cursor&, int numSamples, const Controls&) noexcept;

    template <class Controls>
    int processShapedStretch (float* left, float* right, Cursor&, int numSamples, DitherGrid::Block,
                              const NoiseShapingCurves::Curve&, const Controls&) noexcept;

    template <DitherGrid::DitherKind kind, int taps, class Controls>
    int runShaped (float* left, float* right, Cursor&, int numSamples, DitherGrid::Block,
                   const NoiseShapingCurves::Curve&, const Controls&) noexcept;

    void processUnshapedStretch (float* left, float* right, int numSamples, DitherGrid::Block, SampleControls) noexcept;

    template <DitherGrid::DitherKind kind>
    void processUnshaped (float* left, float* right, int numSamples, DitherGrid::Block) noexcept;

    template <DitherGrid::DitherKind kind>
    void processUnshapedInBulk (float* left, float* right, int numSamples, DitherGrid::Block) noexcept;

    // Processes samples one at a time, with the random words in drawing order, until
    // continueAt (i) says no before sample i; returns the number of samples processed.
    template <DitherGrid::DitherKind kind, int taps, class ContinueAt>
    int runSampleBySample (float* left, float* right, int numSamples, DitherGrid::Block, const double* coefficients,
                           const uint32_t* words, ContinueAt&& continueAt) noexcept;

    State state;
    BulkMersenneTwister random;
    const VectorPath* vectorPath;
};

//==============================================================================
template <class Controls>
void DitherEngine::process (float* left, float* right, int numSamples, bool bypassedCall, const Controls& controls) noexcept
{
    const auto block = DitherGrid::blockOf (controls.bitDepth(), controls.ditherTypeAtBlockStart());

    if (numSamples < 1 || bypassedCall)
        return;

    Cursor cursor { 0, controls.beforeSample (0), {}, false };

    while (! cursor.controls.bypass)
    {
        int length;

        if (const auto* curve = NoiseShapingCurves::forStep (cursor.controls.noiseShaping))
        {
            length = processShapedStretch (left, right, cursor, numSamples, block, *curve, controls);
        }
        else
        {
            length = readStretch (cursor, numSamples, controls);
            processUnshapedStretch (left + cursor.index, right + cursor.index, length, block, cursor.controls);
        }

        cursor.index += length;

        if (cursor.index == numSamples)
            return;

        cursor.controls = cursor.followingRead ? cursor.following : controls.beforeSample (cursor.index);
    }
}

template <class Controls>
int DitherEngine::readStretch (Cursor& cursor, int numSamples, const Controls& controls) noexcept
{
    const int start = cursor.index;
    const SampleControls current = cursor.controls;
    const int limit = numSamples - start < maxStretch ? numSamples : start + maxStretch;

    // The loop keeps the last values read in registers and hands them over once, after it.
    // It runs once per sample, so the test is kept to a few instructions (the stretch began on
    // a processed sample, so its bypass is off).
    SampleControls next = current;
    int i = start + 1;

   #pragma GCC unroll 4
    for (; i < limit; ++i)
    {
        next = controls.beforeSample (i);

        if (__builtin_expect (next.bypass, false))
            break;

        const uint32_t changed = (static_cast<uint32_t> (next.ditherType) ^ static_cast<uint32_t> (current.ditherType))
                               | (static_cast<uint32_t> (next.noiseShaping) ^ static_cast<uint32_t> (current.noiseShaping));
        if (__builtin_expect (changed != 0, false))
            break;
    }

    cursor.following = next;
    cursor.followingRead = i < limit;
    return i - start;
}

#include "processor/SampleBySampleKernel.h"
